#pragma once
// The maths of a 2D orthographic camera looking down +z: conversions between world units,
// viewport units (0,0 bottom-left to 1,1 top-right of the camera's view) and screen pixels
// (origin bottom-left, y up, as pointer positions arrive). A plain value; copy it freely.
// z passes through every conversion as the distance from the camera along the view.
#include "engine/base/Vector.h"

namespace engine {

// A rectangle in screen pixels, origin bottom-left.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

struct OrthoCamera {
    Vector3 position{0, 0, -10};
    float orthographicSize = 5;                // half the visible height, in world units
    PixelRect pixelRect{0, 0, 1080, 1920};     // where the camera draws on the screen
    float rotation = 0;                        // roll about z in degrees, counter-clockwise

    // pixelRect width / height; a collapsed rect reads as 1 so conversions stay finite.
    [[nodiscard]] float aspect() const;
    [[nodiscard]] float VisibleHeight() const { return 2 * orthographicSize; }
    [[nodiscard]] float VisibleWidth() const { return 2 * orthographicSize * aspect(); }

    // World points are taken relative to the camera and turned back by its roll first, so
    // a rolled camera sees the world turned the other way.
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // A degenerate rect (or size) maps to 0 on that axis instead of dividing by zero.
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewport) const;
};

}  // namespace engine
