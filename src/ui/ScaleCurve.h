#pragma once
// ScaleCurve: sets its element's local scale every frame to (1, 1, 1) times the curve at the
// game time (scaled). Talks to nobody. Main thread only.
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

class ScaleCurve : public engine::Cloneable<ScaleCurve> {
public:
    engine::Curve AnimationScaleAll;

    void Update() override;
};
