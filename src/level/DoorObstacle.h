#pragma once
// DoorObstacle: a swinging bar driven by the SwingMove on its own object (found when the
// component is created). SetDiamondCenterPos moves it 0.15 above the point; ReRandomSpeed draws a
// swing speed factor of 4 to 5.
#include "engine/scene/Ref.h"
#include "level/Obstacle.h"
#include "level/SwingMove.h"

class DoorObstacle : public engine::Cloneable<DoorObstacle, Obstacle> {
public:
    bool IsUsed = false;  // not used
    engine::Ref<SwingMove> moveLogic;

    void Awake() override;
    void SetDiamondCenterPos(engine::Vector3 v) override;
    void ReRandomSpeed() override;
};
