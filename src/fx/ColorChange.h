#pragma once
// ColorChange: a two-colour oscillator, a plain object its owner keeps and asks once a frame.
// In ping-pong mode the colour swings smoothly from ColorA to ColorB and back, one way in
// 1 / speedParm seconds of game time, on a smoothstep curve made at the first call. In the
// other modes it runs once from A to B at that pace and then calls the completion callback
// once. Owns its curve; holds no reference to any object. Main thread only.
#include <functional>

#include "engine/base/Vector.h"
#include "engine/math/Curve.h"

class ColorChange {
public:
    // Sets both colours, the completion callback (or none) and the wrap mode, and evaluates
    // the colour once (the first call builds the curve).
    void SetColorParm(engine::Color a, engine::Color b, std::function<void()> callBack, engine::WrapMode mode);
    void SetSpeedParm(float s) { speedParm = s; }
    // The current colour; ColorA on the first call.
    engine::Color CUpdate();

    engine::Color ColorA{1, 1, 1, 1};
    engine::Color ColorB{0, 0, 0, 1};
    bool isSetCurveParm = false;
    engine::Curve aCurve;
    float speedParm = 1;
    engine::WrapMode eWrapMode = engine::WrapMode::PingPong;
    float t = 0;  // progress of a one-way run (the modes other than ping-pong)
    std::function<void()> cacheCallBack;
};
