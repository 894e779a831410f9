#pragma once
// The moves the screens share: the fixed off-screen point, and the glide of a screen element
// towards its resting place (direction and length interpolated, as the reference engine's
// Vector3.Slerp does for points in the canvas plane). Pure functions; any thread.
#include "engine/base/Vector.h"

namespace ScreenSlide {

// Where a hidden panel is parked, in canvas units.
inline constexpr engine::Vector3 kOffScreen{-2000, 5000, 0};

// Turns `from` towards `to` about the canvas origin by t (clamped to 0..1) of the angle between
// them and interpolates the length; z is interpolated linearly.
[[nodiscard]] engine::Vector3 Slerp(engine::Vector3 from, engine::Vector3 to, float t);

// from + (to - from) * clamp(t, 0, 1).
[[nodiscard]] engine::Vector3 Approach(engine::Vector3 from, engine::Vector3 to, float t);

}  // namespace ScreenSlide
