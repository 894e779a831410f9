#include "level/SawMove.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace {
constexpr float kStep = 0.02f;       // curve time per physics step
constexpr float kStopSeconds = 3;    // a halt at each whole curve time
constexpr float kAtStop = 0.01f;
}  // namespace

void SawMove::FixedUpdate() {
    if (std::fabs(t__ - index) < kAtStop) {
        stopPeriod -= engine::Time::deltaTime();
        if (stopPeriod < 0) {
            stopPeriod = kStopSeconds;
            index += 1;
            t__ += kStep;
        }
    } else {
        t__ += kStep;
    }
    transform().SetLocalPosition({SpeedAnimationX.Evaluate(t__), SpeedAnimationY.Evaluate(t__), 0});
}
