#pragma once
// ShimmerAnimation: the diamond's gentle idle animation (its "animation player"): a slow pulse
// of scale and brightness on its own object, driven by two looping curves set by content. The
// diamond disables it when the run fails and enables it again at the next run's start; while
// disabled it holds its last pose. Owns nothing.
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

class ShimmerAnimation : public engine::Cloneable<ShimmerAnimation> {
public:
    engine::Curve ScaleCurve;  // factor on the captured scale over time
    engine::Curve AlphaCurve;  // alpha of the object's sprite over time; empty leaves it alone
    float timeOffset = 0;      // phase, so neighbouring diamonds do not pulse in step

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 baseScale_{1, 1, 1};
    float time_ = 0;
};
