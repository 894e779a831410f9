#pragma once
// LeftRightMove: slides its object across the field. Every frame the world x becomes
// centre.x + PositionCurveX(speedRatio x game time x speed); the height is kept (so a parent that
// moves the group carries the piece along) and z is forced to 0.
#include "engine/math/Curve.h"
#include "level/AnimationLogicBase.h"

class LeftRightMove : public engine::Cloneable<LeftRightMove, AnimationLogicBase> {
public:
    engine::Curve PositionCurveX;
    float speedRatio = 2;

    void RefreshRandom(float f) { speedRatio = f; }
    void Update() override;
};
