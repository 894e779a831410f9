#pragma once
// TimerDestroy: destroys its element's object when Timer runs out. The countdown takes one fixed
// physics step per rendered frame (not the frame time), so it also runs while the game is
// paused. Talks to nobody. Main thread only.
#include "engine/scene/Component.h"

class TimerDestroy : public engine::Cloneable<TimerDestroy> {
public:
    float Timer = 2;

    void Update() override;

private:
    bool destroyAsked_ = false;
};
