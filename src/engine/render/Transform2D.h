#pragma once
// The placement a shape is drawn with: scale first, then rotation, then translation.
// Shapes are described in local coordinates with y down like the view, so with a
// positive scale a positive rotation turns counter-clockwise as seen on screen. A caller
// holding y-up local coordinates passes a negative scale.y.
#include <cmath>

#include "engine/base/Vector.h"

namespace engine {

struct Transform2D {
    Vector2 position{0, 0};
    float rotationDegrees = 0;
    Vector2 scale{1, 1};

    // The largest stretch the transform applies; shapes pick their detail from it.
    float MaxScale() const { return std::fmax(std::fabs(scale.x), std::fabs(scale.y)); }
};

}  // namespace engine
