#pragma once
// RotateMove: spins its object about its own z axis by Speed degrees every physics step (0 keeps
// the orientation, a negative value spins the other way). Its Speed is its own field, separate
// from the base's speed factor (read that one as AnimationLogicBase::Speed()).
// SetCenterPosition also moves the object to that world position.
#include "level/AnimationLogicBase.h"

class RotateMove : public engine::Cloneable<RotateMove, AnimationLogicBase> {
public:
    float Speed = 4;  // degrees per physics step

    void SetCenterPosition(engine::Vector3 v) override;
    void FixedUpdate() override;
};
