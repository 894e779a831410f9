#include "level/SwingMove.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace {
// The hinge sits a little above the point it is centred on.
constexpr float kHingeLift = 0.15f;
}  // namespace

void SwingMove::SetCenterPosition(engine::Vector3 v) {
    centerPos = v;
    transform().SetPosition({v.x, v.y + kHingeLift, 0});
}

void SwingMove::Update() { transform().SetEulerZ(InitZ + SwingMoveZ.Evaluate(engine::Time::time()) * speed); }
