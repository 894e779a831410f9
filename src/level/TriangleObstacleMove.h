#pragma once
// TriangleObstacleMove: one corner of the "breathing" triangle. Every frame it adds 0.02 to t__
// and moves its object, in its own axes, by PosCurve(t__) times the direction of its corner
// (index 0 up, 1 down-left, 2 down-right); any other index moves nothing.
#include <cstdint>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

class TriangleObstacleMove : public engine::Cloneable<TriangleObstacleMove> {
public:
    std::int32_t index = 0;
    engine::Curve PosCurve;
    float t__ = 0;

    void Update() override;
};
