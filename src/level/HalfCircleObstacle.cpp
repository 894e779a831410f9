/*
 * Forwards the centre point to the RotateMove found in Awake and overwrites its Speed directly; a
 * piece without one ignores both calls.
 */
#include "level/HalfCircleObstacle.h"

#include "engine/math/Random.h"

void HalfCircleObstacle::Awake() { moveLogic = engine::Ref<RotateMove>(GetComponent<RotateMove>()); }

void HalfCircleObstacle::SetDiamondCenterPos(engine::Vector3 v) {
    if (moveLogic) moveLogic->SetCenterPosition(v);
}

void HalfCircleObstacle::ReRandomSpeed() {
    if (moveLogic) moveLogic->Speed = engine::Random::Range(0.2f, 1.5f);
}
