#pragma once
// Scalar and 2D-vector helpers with the reference engine's exact rules (clamping, rounding
// halves to even, angle wrapping, zero-length vectors). Pure functions; any thread.
// Angles are in degrees; positive turns counter-clockwise (from +x toward +y).
#include <concepts>
#include <limits>

#include "engine/base/Vector.h"

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (a denormal), as the reference engine defines it.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// NaN passes through both clamps unchanged; Clamp does not check min <= max.
constexpr float Clamp01(float v) { return v < 0 ? 0.0f : v > 1 ? 1.0f : v; }
constexpr float Clamp(float v, float min, float max) { return v < min ? min : v > max ? max : v; }
// Only for all-int arguments, so Clamp(someFloat, 0, 1) picks the float version.
template <std::same_as<int> Int>
constexpr int Clamp(Int v, Int min, Int max) { return v < min ? min : v > max ? max : v; }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where v lies between a and b, clamped to [0,1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t)}; }
constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t)};
}
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
constexpr Color Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t), LerpUnclamped(a.a, b.a, t)};
}

// Rounding works on the value widened to double, halves go to the even neighbour
// (0.5 -> 0, 1.5 -> 2, -2.5 -> -2). The int versions saturate out-of-range values to
// INT_MIN / INT_MAX and map NaN to 0, where a raw cast would be undefined.
float Round(float f);
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);
// What a plain (int)f does: toward zero (-3.9 -> -3), guarded like the others.
int TruncToInt(float f);

// +1 for 0 and -0 (the test is f >= 0); NaN gives -1.
constexpr float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }
// Equal within a relative 1e-6, or within 8 * Epsilon near zero.
bool Approximately(float a, float b);

// t wrapped into [0, length]; also for negative t (Repeat(-1, 3) = 2).
float Repeat(float t, float length);
// t bouncing between 0 and length: 0 -> 0, length -> length, 2 * length -> 0.
float PingPong(float t, float length);
// Hermite ease from `from` to `to`; t is clamped first.
float SmoothStep(float from, float to, float t);

// Shortest signed difference target - current, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp along the shortest way round; t is clamped.
float LerpAngle(float a, float b, float t);
// Steps from current toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);

// Unsigned angle between two directions in [0, 180]; 0 when either is (nearly) zero length.
float Angle(Vector2 from, Vector2 to);
float Angle(Vector3 from, Vector3 to);
// Angle(from, to) with the sign of the turn: positive is counter-clockwise. Parallel
// vectors give +0 and exactly opposite ones +180.
float SignedAngle(Vector2 from, Vector2 to);

// Turns the direction from a toward b by t * SignedAngle(a, b) and lerps the length.
// Zero-length or parallel inputs interpolate linearly (there is no direction to turn);
// exactly opposite ones turn counter-clockwise, so the result never leaves the plane.
// Slerp clamps t to [0, 1]; SlerpUnclamped turns and stretches past the ends.
Vector2 Slerp(Vector2 a, Vector2 b, float t);
Vector2 SlerpUnclamped(Vector2 a, Vector2 b, float t);

// v rotated about the z axis through the origin; z is kept.
Vector3 RotateZ(Vector3 v, float degrees);
// The z rotation that turns the direction `from` onto `to`: SignedAngle(from, to), so
// opposite directions give +180 and a zero-length vector gives 0.
float FromToRotationZ(Vector2 from, Vector2 to);

}  // namespace engine::Mathf
