/*
 * Blends ColorA towards ColorB by a curve value, timed by the game clock in ping-pong mode and by
 * the object's own t otherwise.
 */
#include "fx/ColorChange.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Time.h"

void ColorChange::SetColorParm(engine::Color a, engine::Color b, std::function<void()> callBack,
                               engine::WrapMode mode) {
    ColorA = a;
    ColorB = b;
    cacheCallBack = std::move(callBack);
    eWrapMode = mode;
    CUpdate();
}

engine::Color ColorChange::CUpdate() {
    if (!isSetCurveParm) {
        // Flat keys at 0 and 1: 3u^2 - 2u^3 between them, mirrored back after the end.
        aCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
        aCurve.postWrapMode = engine::WrapMode::PingPong;
        isSetCurveParm = true;
        t = 0;
        return ColorA;
    }
    float u = 0;
    if (eWrapMode == engine::WrapMode::PingPong) {
        u = std::clamp(aCurve.Evaluate(engine::Time::time() * speedParm), 0.0f, 1.0f);
    } else {
        // Capped at 1, so a finished run holds ColorB.
        t = std::min(1.0f, t + engine::Time::deltaTime() * speedParm);
        u = std::clamp(aCurve.Evaluate(t), 0.0f, 1.0f);
        // Emptied before the call, so the callback runs once even if it re-enters CUpdate.
        if (t >= 1 && cacheCallBack) std::exchange(cacheCallBack, nullptr)();
    }
    // At t 0.25 the curve gives about 0.156, so a channel going from 1 to 0 reads 0.844.
    return ColorA + (ColorB + ColorA * -1.0f) * u;
}
