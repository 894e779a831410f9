/*
 * Steers a failed run to a rebirth or to its end. GameProcessChange picks the way; a yes in the
 * dialog leads through OnLookAdDecision to a video request, which OnVideoResult, a restart or the
 * time-out in Update closes. These share mVideoQuietSince, which is set to -1 before the outcome
 * is acted on, so one request cannot be settled twice. A rebirth runs through OnReborn and its
 * coroutine, a lost run through OnFailed, and both announce the next state on the bus this class
 * itself listens to.
 */
#include "flow/ReStartLogic.h"

#include "ads/AdAsyncThreadCallMainThread.h"
#include "ads/AdCore.h"
#include "ads/E_AD_PlaceType.h"
#include "core/EC.h"
#include "core/ScoreCalculate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/draw/ParticleSystem.h"
#include "engine/scene/physics/Collider2D.h"
#include "level/SceneObjectCreator.h"
#include "play/Ball.h"
#include "ui/UILookAD.h"
#include "ui/UINotificationPanel.h"

using namespace EnumClass;

namespace {

// The toast's colour is passed on and never used.
constexpr engine::Color kNoticeColor{0, 0, 0, 0};

void SendProcess(E_Game_Processs state) { EC::Dispatch(MSG_GAME_PROCESS_CHANGE, ECPayload(state)); }

}  // namespace

void ReStartLogic::Start() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&ReStartLogic::GameProcessChange>(this), E_Multi);
    EC::AddListener(MSG_HAS_A_NEW_LIFE, ECListener::Bind<&ReStartLogic::GetANewLife>(this), E_Multi);
}

void ReStartLogic::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&ReStartLogic::GameProcessChange>(this));
    EC::RemoveListener(MSG_HAS_A_NEW_LIFE, ECListener::Bind<&ReStartLogic::GetANewLife>(this));
}

void ReStartLogic::Update() {
    if (!IsWaitingForVideo()) return;
    const double now = engine::Time::realtimeSinceStartup();
    const VideoAdBase& video = VideoAdBase::Instance();
    const std::uint64_t events = video.ShowEventCount();
    // Each sign of life restarts the quiet period, so the time-out measures silence and not the
    // length of the show.
    if (events != mVideoEventsSeen || video.IsShowingVideo()) {
        // The show is alive: a video plays (it may be long) or the SDK just told us something.
        mVideoEventsSeen = events;
        mVideoQuietSince = now;
        return;
    }
    if (now - mVideoQuietSince < kVideoAnswerTimeout) return;
    // The show never answered: give up on it, so a late answer cannot reborn a finished run,
    // and end the run as for a video that was not ready.
    mVideoQuietSince = -1;
    AdAsyncThreadCallMainThread::Instance().RemoveADListener(E_AD_PlaceType::E_Reborn);
    EndRunWithNotice(kTextVideoNotReady);
}

void ReStartLogic::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    const E_Game_Processs state = o.Process();
    // A failure is handled once; obstacles touching the stopped ball change nothing.
    if (state == e_Failed && eGameState == e_Failed) return;
    // Letting this state overwrite e_Failed would make the next e_Failed look like a new failure
    // and handle it twice.
    if (state == e_On_Ball_Auto_Move && eGameState == e_Failed) return;
    eGameState = state;

    if (state == E_AfterRestart) {
        OnReset();
        canReborn = false;
        mHasLookedThisRound = false;
        // A request still open belongs to the old run; dropping its listener keeps a late result
        // from reviving the ball in the new one.
        if (IsWaitingForVideo()) {
            mVideoQuietSince = -1;
            AdAsyncThreadCallMainThread::Instance().RemoveADListener(E_AD_PlaceType::E_Reborn);
        }
        return;
    }
    if (state != e_Failed) return;

    // A banked life goes before the score check, so it works at a score of 3 as well. It leaves
    // mHasLookedThisRound alone, so the video offer remains open for a later failure in the same
    // run.
    if (canReborn) {
        OnReborn();
        return;
    }
    // A score of 7 ends the run, 8 brings the offer.
    if (mHasLookedThisRound || ScoreCalculate::Instance().Score() < kRebornScoreNeed) {
        OnFailed();
        return;
    }
    UILookAD* dialog = LookAdUI.Get();
    if (!dialog) {
        // Without the dialog nobody could answer the offer: the run would never end.
        OnFailed();
        return;
    }
    dialog->gameObject().SetActive(true);
    // The answer comes later, so the callback holds a Ref and checks it instead of relying on
    // this.
    engine::Ref<ReStartLogic> self(this);
    dialog->AddActionEvent([self](bool yes) {
        if (ReStartLogic* logic = self.Get()) logic->OnLookAdDecision(yes);
    });
}

void ReStartLogic::GetANewLife(const ECPayload& /*o*/) { canReborn = true; }

void ReStartLogic::OnLookAdDecision(bool yes) {
    if (UILookAD* dialog = LookAdUI.Get()) dialog->gameObject().SetActive(false);
    if (!yes) {
        OnFailed();
        return;
    }
    engine::Ref<ReStartLogic> self(this);
    // Registered before the show is asked for, so that even a quick answer finds its listener.
    AdAsyncThreadCallMainThread::Instance().AddADListener(E_AD_PlaceType::E_Reborn, [self](const std::any& o) {
        if (ReStartLogic* logic = self.Get()) logic->OnVideoResult(o);
    });
    if (!mRewardStateCall) {
        // Captures nothing: the SDK may call it on its own thread, where only parking is safe.
        mRewardStateCall = std::make_shared<const VideoAdBase::RewardCall>([](VideoAdBase::E_Ad_Watch_Result r) {
            AdAsyncThreadCallMainThread::DispachADAsyncCall(E_AD_PlaceType::E_Reborn, r);
        });
    }
    // Both marks are set before ShowAd: OnVideoResult drops results while no request is open, and
    // events of this show must differ from the count taken here.
    mVideoQuietSince = engine::Time::realtimeSinceStartup();
    mVideoEventsSeen = VideoAdBase::Instance().ShowEventCount();
    AdCore::Instance().ShowAd(E_AD_PlaceType::E_Reborn, *mRewardStateCall);
}

void ReStartLogic::OnVideoResult(const std::any& o) {
    const auto* result = std::any_cast<VideoAdBase::E_Ad_Watch_Result>(&o);
    // A payload of another type, or a result after the request was closed, is dropped.
    if (!result || !IsWaitingForVideo()) return;
    mVideoQuietSince = -1;
    switch (*result) {
        case VideoAdBase::E_Success:
            mHasLookedThisRound = true;
            OnReborn();
            break;
        case VideoAdBase::E_ClientClose: EndRunWithNotice(kTextVideoClosed); break;
        case VideoAdBase::E_Fail: EndRunWithNotice(kTextVideoNotReady); break;
        default: break;
    }
}

void ReStartLogic::EndRunWithNotice(const char* text) {
    OnFailed();
    if (UINotificationPanel* panel = Panel.Get()) panel->ShowANoatifaction(text, kNoticeColor);
}

void ReStartLogic::SuccessLoodAd() {
    mHasLookedThisRound = true;
    OnReborn();
}

void ReStartLogic::ShowBody(bool show) {
    Ball* ball = BallObj.Get();
    if (!ball) return;
    if (engine::GameObject* body = ball->GSelf.Get()) body->SetActive(show);
}

void ReStartLogic::EnableCollider(bool enable) {
    Ball* ball = BallObj.Get();
    if (!ball) return;
    auto* collider = ball->gameObject().GetComponent<engine::CircleCollider2D>();
    if (!collider) collider = ball->gameObject().GetComponentInChildren<engine::CircleCollider2D>(true);
    if (collider) collider->SetEnabled(enable);
}

void ReStartLogic::PlayHitEffectAt(engine::Vector3 position) {
    engine::ParticleSystem* effect = HitEffect.Get();
    if (!effect) return;
    if (!effect->gameObject().activeSelf()) effect->gameObject().SetActive(true);
    effect->Play();
    effect->transform().SetPosition(position);
}

void ReStartLogic::OnFailed() {
    Ball* ball = BallObj.Get();
    if (!ball) return;
    PlayHitEffectAt(ball->transform().position());
    // Slow motion lasts until OnReset or the rebirth coroutine sets the scale back to 1.
    engine::Time::SetTimeScale(kSlowTimeScale);
    // Switched off so the failed ball touches nothing more; OnReset or the rebirth coroutine
    // switches it on again.
    EnableCollider(false);
    ShowBody(false);
    SendProcess(e_WillShowRestart);
}

void ReStartLogic::OnReborn() {
    Ball* ball = BallObj.Get();
    if (!ball) return;
    engine::Time::SetTimeScale(kSlowTimeScale);
    // The ball has not been moved yet, so the burst appears where it failed.
    PlayHitEffectAt(ball->transform().position());
    ShowBody(true);
    StartCoroutine(onFlashBall());
    // The banked life is spent here; a rebirth earned by a video clears the flag too.
    canReborn = false;
}

engine::Routine ReStartLogic::onFlashBall() {
    // Game time runs at 0.2 here, so 0.4 game seconds last about 2 real seconds.
    co_await engine::WaitSeconds{kRebornDelay};
    // Our own listener receives this too and moves eGameState off e_Failed, without which the next
    // failure would be ignored.
    SendProcess(e_WillReborn);
    if (Ball* ball = BallObj.Get()) {
        engine::Camera* camera = engine::Camera::main();
        const float cameraY = camera ? camera->transform().position().y : 0.0f;
        // With the camera at y 20 the ball lands at 18.193; without a camera, at -1.807.
        ball->transform().SetPosition({0, cameraY - kRebornBelowCamera, 0});
        // The ball was placed by hand, so the body has to jump along instead of sweeping across
        // what lies between.
        if (auto* body = ball->GetComponent<engine::Rigidbody2D>()) body->Warp();
    }
    // Only now, with the ball away from the place of the failure, may it touch things again.
    EnableCollider(true);
    SendProcess(e_Ball_Force_Stop);
    engine::Time::SetTimeScale(1);
    // Shown, hidden, shown, hidden, shown: the body blinks while the rebirth settles.
    for (int flash = 0; flash < 5; ++flash) {
        // The scale is 1 again, so the five waits take about one second together.
        co_await engine::WaitSeconds{kFlashInterval};
        ShowBody(flash % 2 == 0);
    }
}

void ReStartLogic::OnReset() {
    Ball* ball = BallObj.Get();
    if (!ball) return;
    engine::Time::SetTimeScale(1);
    ShowBody(true);
    EnableCollider(true);
    ball->transform().SetLocalPosition({0, 0, 0});
    // Back to the start is a jump, not a flight: nothing on the way may be touched.
    if (auto* body = ball->GetComponent<engine::Rigidbody2D>()) body->Warp();
    if (engine::Camera* camera = engine::Camera::main()) camera->transform().SetPosition(kCameraResetPos);
    SceneObjectCreator::Instance().ClearSceneThings();
}
