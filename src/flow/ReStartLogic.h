#pragma once
// ReStartLogic decides what happens when the run fails (e_Failed): a banked life from the word
// tool brings the ball straight back; otherwise, once per run and from a score of 8, the
// player is offered a rebirth for watching a rewarded video; otherwise the run ends and the
// result screen takes over. It also carries out the rebirth (slow motion, the ball put back
// below the camera, a short flashing) and the reset of ball, camera and play field on
// E_AfterRestart.
//
// A ComponentSingleton placed in the game scene. Listens to MSG_GAME_PROCESS_CHANGE and
// MSG_HAS_A_NEW_LIFE from Start; it lives as long as the program, and only if its object is
// destroyed all the same does it take the listeners back, so the bus never calls a dead one.
// Points at (never owns) the hit effect, the ball, the offer dialog and the toast panel, all
// set in the scene; a missing one makes the steps that need it do nothing.
//
// A video result comes back through AdAsyncThreadCallMainThread, on the main thread. So that a
// show that never answers cannot leave the run failed for ever, the run ends as for a failed
// video once 90 s of real time have passed with no video on screen and no event of the show;
// a long video keeps the request alive for as long as it plays.
#include <any>
#include <cstdint>
#include <memory>

#include "ads/VideoAdBase.h"
#include "core/ComponentSingleton.h"
#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/base/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class ParticleSystem;
}
class Ball;
class UILookAD;
class UINotificationPanel;

class ReStartLogic : public ComponentSingleton<ReStartLogic> {
public:
    static constexpr int kRebornScoreNeed = 8;          // an offer needs this score or more
    static constexpr float kSlowTimeScale = 0.2f;
    static constexpr float kRebornDelay = 0.4f;         // game seconds before e_WillReborn
    static constexpr float kFlashInterval = 0.2f;       // game seconds between body flashes
    static constexpr float kRebornBelowCamera = 1.807f; // world units under the camera centre
    static constexpr engine::Vector3 kCameraResetPos{0, 0, -10};
    static constexpr double kVideoAnswerTimeout = 90;   // real seconds without a sign of the show
    static constexpr const char* kTextVideoClosed = "广告被关闭！";
    static constexpr const char* kTextVideoNotReady = "广告没有准备好！";

    engine::Ref<engine::ParticleSystem> HitEffect;
    engine::Ref<Ball> BallObj;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    bool canReborn = false;
    engine::Ref<UILookAD> LookAdUI;
    bool mHasLookedThisRound = false;
    engine::Ref<UINotificationPanel> Panel;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GameProcessChange(const ECPayload& o);
    void GetANewLife(const ECPayload& o);
    void OnReborn();
    void OnReset();
    void SuccessLoodAd();

    // Whether a video was asked for and its result has not come yet.
    [[nodiscard]] bool IsWaitingForVideo() const { return mVideoQuietSince >= 0; }

protected:
    virtual void OnFailed();
    engine::Routine onFlashBall();

private:
    // The offer dialog's answer: true for yes.
    void OnLookAdDecision(bool yes);
    // The video's result, delivered on the main thread.
    void OnVideoResult(const std::any& o);
    void EndRunWithNotice(const char* text);
    // The burst where the ball fails or is reborn.
    void PlayHitEffectAt(engine::Vector3 position);
    void ShowBody(bool show);
    void EnableCollider(bool enable);

    // One shared receiver of the video's result, made on first use: it only parks the result
    // for the main thread, so it may run on the SDK's thread.
    std::shared_ptr<const VideoAdBase::RewardCall> mRewardStateCall;
    // Real time of the last sign of the pending show (the request, a frame with its video on
    // screen, an event of it); negative when no request is pending.
    double mVideoQuietSince = -1;
    // The SDK's count of show events when it was last looked at.
    std::uint64_t mVideoEventsSeen = 0;
};
