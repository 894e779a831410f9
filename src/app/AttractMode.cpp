#include "AttractMode.h"

#include "core/EC.h"
#include "core/EnumClass.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "flow/ReStartLogic.h"
#include "platform/adsdk/VideoOverlay.h"
#include "ui/UILookAD.h"
#include "ui/UIRestart.h"
#include "ui/UIStart.h"

using namespace engine;

namespace {

bool OnTitle(std::int32_t state) { return state == EnumClass::e_Before_Start || state == EnumClass::E_AfterRestart; }

bool InPlay(std::int32_t state) {
    return state >= EnumClass::e_On_StartButtonTransition && state <= EnumClass::e_Ball_Force_Stop;
}

}  // namespace

AttractMode::AttractMode(uint64_t seed) : autoplayer_(seed) {}

bool AttractMode::PlayerActed(const FrameInput& window) {
    // F11 is the window's: fullscreen while watching is no wish to play.
    const uint32_t keys = window.keysPressed & ~(1u << unsigned(KeyCode::F11));
    return window.pointerPressed || keys != 0;
}

FrameFeed AttractMode::Next(double realDelta, const FrameInput& window) {
    if (phase_ == Phase::Player) return {realDelta, last_ = window};
    if (phase_ == Phase::Attract && PlayerActed(window)) phase_ = Phase::Ending;
    if (phase_ == Phase::Attract) return {realDelta, last_ = autoplayer_.Next(window)};

    // Ending: the game sees no press until the title shows. A press of the autoplayer's is let
    // go off the view, where it clicks nothing.
    FrameInput in;
    in.quit = window.quit;
    if (last_.pointerHeld) {
        in.pointerReleased = true;
        in.pointerPosition = {-1, -1};
    }
    restarted_ = false;
    if (EndAttractRun()) phase_ = Phase::Player;
    // These steps come before the frame; a player's click comes in the middle of one, after
    // its fixed steps, so that a whole update (the camera and its borders set back) runs
    // before the next step. So the frame after the restart here gets no time: no step runs
    // before the game has caught up with the restart.
    return {restarted_ ? 0.0 : realDelta, last_ = in};
}

bool AttractMode::EndAttractRun() {
    SceneRuntime& rt = SceneRuntime::Current();
    UIStart* start = rt.FindObjectOfType<UIStart>();
    UIRestart* result = rt.FindObjectOfType<UIRestart>();
    ReStartLogic* failure = rt.FindObjectOfType<ReStartLogic>();
    // Still loading: the title comes first anyway.
    if (!start || !result || !failure) return true;

    // A video plays: the viewer closes it. The restart below stops the wait for its result.
    if (auto* video = rt.FindObjectOfType<adsdk::VideoOverlay>(); video && video->Cover && video->Cover->activeInHierarchy())
        video->OnCloseClicked();
    // The rebirth offer is open: declined, which ends the run on the result panel.
    if (UILookAD* offer = rt.FindObjectOfType<UILookAD>()) offer->OnNo();

    const std::int32_t state = failure->eGameState;
    if (OnTitle(start->eGameState) && OnTitle(state)) return true;
    if ((state == EnumClass::e_Failed && !failure->IsWaitingForVideo()) || state == EnumClass::e_WillReborn) {
        // A rebirth is under way: its routine still moves the ball and sets the time scale. It
        // settles within two seconds, and the run then ends as one in play.
        return false;
    }
    if (InPlay(state)) {
        // A failure without an offer or a banked life: the game's own end of a run.
        failure->canReborn = false;
        failure->mHasLookedThisRound = true;
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_Failed);
    }
    // On the result panel now (or failed, waiting for a video): the restart button's road.
    result->OnClickReStartBtn();
    restarted_ = true;
    return OnTitle(start->eGameState);
}
