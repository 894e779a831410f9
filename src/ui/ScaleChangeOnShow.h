#pragma once
// ScaleChangeOnShow: plays a scale curve each time its element is shown: the element's own
// local scale (taken at creation) times the curve at the seconds since it was shown. It runs on
// unscaled time, so it animates on paused screens too. Talks to nobody. Main thread only.
#include "engine/base/Vector.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

class ScaleChangeOnShow : public engine::Cloneable<ScaleChangeOnShow> {
public:
    engine::Curve ScaleChangeAnimation;
    float mInterval = 0;
    engine::Vector3 mScaleOri{1, 1, 1};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Restart();
};
