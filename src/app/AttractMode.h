#pragma once
// The attract mode of a windowed --autoplay: the autoplayer plays until the player does
// something (a tap or click, a key other than the window's own F11, a gamepad button) and
// then hands the game over. The attract run ends by the game's own roads (a pending video is
// closed, an open offer declined, a run in play failed without an offer, a rebirth under way
// first allowed to settle) and then the result panel's restart, so the title shows with the
// best score, exactly as after a run of the player's own. The input that asked for the game
// and everything until the title shows are swallowed; from then on the window's input is the
// player's.
//
// A frame source at the real pace, but for the frame after its restart (see Next). Owns its
// autoplayer; keeps no pointer into the scene between frames (it looks the screens up each
// frame, as the autoplayer does). Main thread only, from the engine's frame hook.
#include <cstdint>

#include "AutoPlayer.h"
#include "FrameSource.h"
#include "engine/scene/Input.h"

class AttractMode final : public FrameSource {
public:
    explicit AttractMode(uint64_t seed);

    // The frame that is starting: its real delta, and the input given the window's.
    engine::FrameFeed Next(double realDelta, const engine::FrameInput& window) override;
    // The player has the game: the attract run is over and the title showed.
    [[nodiscard]] bool HandedOver() const { return phase_ == Phase::Player; }
    // Whether the window's input of a frame is the player asking for the game.
    [[nodiscard]] static bool PlayerActed(const engine::FrameInput& window);

private:
    enum class Phase { Attract, Ending, Player };
    // One step towards the title; true once it shows.
    bool EndAttractRun();

    AutoPlayer autoplayer_;
    Phase phase_ = Phase::Attract;
    engine::FrameInput last_;  // the input handed to the game last frame
    bool restarted_ = false;   // this frame's step pressed the restart button
};
