#pragma once
// Plays the game by itself through the same input a player gives: it looks at what is on
// screen (the aim line, the diamonds and obstacles in view, the screens and their buttons)
// and presses the pointer. It is a fair player: it aims by eye with a seeded hand, so it
// misses now and then, and it loses. It answers the rebirth offer by a seeded choice and
// restarts after each result panel.
#include <cstdint>

#include "engine/base/Vector.h"
#include "engine/math/Random.h"
#include "engine/scene/Input.h"

namespace engine {
class GameObject;
}

class AutoPlayer {
public:
    explicit AutoPlayer(uint64_t seed);
    // The input of the frame that is starting; `window` is the real input (quit and focus
    // are kept from it).
    engine::FrameInput Next(const engine::FrameInput& window);

private:
    enum class Hand { Idle, Holding, Releasing };
    bool ClickButton(const engine::GameObject* button);
    bool PlayField();
    void Press(engine::Vector2 screen, int holdFrames);

    engine::RandomStream random_;
    engine::FrameInput out_;
    Hand hand_ = Hand::Idle;
    int holdLeft_ = 0;
    int waitFrames_ = 0;      // reaction time before acting on what it sees
    int restingFrames_ = 0;   // how long the ball has been ready to fire
    float skill_ = 0.8f;      // chance that a shot waits for a clear line
    bool decided_ = false;    // this shot's manner has been chosen
    bool careful_ = true;     // this shot waits for a clear line
    bool offerDecision_ = false;
    bool offerDecided_ = false;
};
