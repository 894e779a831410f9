#pragma once
// DelayActiveFalse: hides its element DelayTimer seconds (scaled time) after each showing. It
// hides the element when it is created, so put it on an element that is active when the scene
// or the copy is made: on an element first activated later, that first activation is the
// creation and hides it at once. Talks to nobody. Main thread only.
#include "engine/scene/Component.h"

class DelayActiveFalse : public engine::Cloneable<DelayActiveFalse> {
public:
    float DelayTimer = 0.3f;
    float mDelayTimer = 0.3f;
    bool mHasOperated = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
