#pragma once
// SwingMove: swings its object back and forth. Every frame its world rotation becomes
// InitZ + SwingMoveZ(game time) x speed degrees. SetCenterPosition also moves the object to
// (v.x, v.y + 0.15, 0).
#include "engine/math/Curve.h"
#include "level/AnimationLogicBase.h"

class SwingMove : public engine::Cloneable<SwingMove, AnimationLogicBase> {
public:
    engine::Curve SwingMoveZ;
    float InitZ = 0;  // degrees

    void SetCenterPosition(engine::Vector3 v) override;
    void Update() override;
};
