#include "ui/ScaleChangeOnShow.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

void ScaleChangeOnShow::Awake() { mScaleOri = transform().localScale(); }

void ScaleChangeOnShow::OnEnable() { Restart(); }

// Hiding resets too, so the element never flashes its last scale when it is shown again.
void ScaleChangeOnShow::OnDisable() { Restart(); }

void ScaleChangeOnShow::Update() {
    // Unscaled, so the animation plays on paused screens.
    mInterval += engine::Time::unscaledDeltaTime();
    transform().SetLocalScale(mScaleOri * ScaleChangeAnimation.Evaluate(mInterval));
}

void ScaleChangeOnShow::Restart() {
    mInterval = 0;
    transform().SetLocalScale(mScaleOri * ScaleChangeAnimation.Evaluate(0));
}
