#include "ui/TimerDestroy.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void TimerDestroy::Update() {
    // One fixed step a frame, whatever the frame time: a toast lasts a fixed number of frames.
    const float step = engine::Time::fixedDeltaTime();
    Timer -= step;
    // A float countdown of 3.5 in steps of 0.02 lands a hair above 0 on its 175th step; the slack
    // (far below one step) ends it on the frame the arithmetic says.
    if (Timer > step * 1e-3f || destroyAsked_) return;
    destroyAsked_ = true;
    engine::GameObject::Destroy(gameObject());
}
