#include "level/TriangleObstacleMove.h"

#include "engine/scene/GameObject.h"

namespace {
// The corners of the triangle breathe along these directions (local axes, per frame).
constexpr engine::Vector3 kCorner0{0, 0.0086600995f, 0};
constexpr engine::Vector3 kCorner1{-0.015f, -0.0086600995f, 0};
constexpr engine::Vector3 kCorner2{0.015f, -0.0086600995f, 0};
}  // namespace

void TriangleObstacleMove::Update() {
    t__ += 0.02f;
    engine::Vector3 d;
    switch (index) {
        case 0: d = kCorner0; break;
        case 1: d = kCorner1; break;
        case 2: d = kCorner2; break;
        default: return;
    }
    const engine::Vector3 local = d * PosCurve.Evaluate(t__);
    transform().Translate(transform().TransformDirection(local));
}
