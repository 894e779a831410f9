/*
 * Passes placement and speed requests on to the SwingMove cached in Awake; without one, both calls
 * do nothing.
 */
#include "level/DoorObstacle.h"

#include "engine/math/Random.h"

void DoorObstacle::Awake() { moveLogic = engine::Ref<SwingMove>(GetComponent<SwingMove>()); }

void DoorObstacle::SetDiamondCenterPos(engine::Vector3 v) {
    if (moveLogic) moveLogic->SetCenterPosition(v);
}

void DoorObstacle::ReRandomSpeed() {
    if (moveLogic) moveLogic->SetSpeed(engine::Random::Range(4.0f, 5.0f));
}
