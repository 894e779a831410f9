#pragma once
// HalfCircleObstacle: a spinning half-ring driven by the RotateMove on its own object (found when
// the component is created). SetDiamondCenterPos moves it there; ReRandomSpeed draws a spin of
// 0.2 to 1.5 degrees per physics step.
#include "engine/scene/Ref.h"
#include "level/Obstacle.h"
#include "level/RotateMove.h"

class HalfCircleObstacle : public engine::Cloneable<HalfCircleObstacle, Obstacle> {
public:
    bool IsUsed = false;  // not used
    engine::Ref<RotateMove> moveLogic;

    void Awake() override;
    void SetDiamondCenterPos(engine::Vector3 v) override;
    void ReRandomSpeed() override;
};
