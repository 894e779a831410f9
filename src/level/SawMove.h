#pragma once
// SawMove: moves its object along the path (SpeedAnimationX(t), SpeedAnimationY(t)) in local
// coordinates, advancing t by 0.02 every physics step and halting for stopPeriod seconds of frame
// time each time t reaches the next whole number (index).
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

class SawMove : public engine::Cloneable<SawMove> {
public:
    engine::Curve SpeedAnimationX;
    engine::Curve SpeedAnimationY;
    float t__ = 0;
    float stopPeriod = 3;  // seconds
    float index = 1;       // the next stop

    void FixedUpdate() override;

private:
    void addTime() { t__ += 0.02f; }
};
