// The failure logic over the real ad road (SDK stand-in, facade, hand-over): the result at once,
// the rebirth offer and its every answer, the banked life, the rebirth's timing and flashes, the
// reset at a restart, and the run that ends by itself when a video never answers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/AdAsyncThreadCallMainThread.h"
#include "ads/AdCore.h"
#include "ads/AdManager.h"
#include "ads/VideoAdBase.h"
#include "content/AdsContent.h"
#include "core/EC.h"
#include "core/SceneObjectBase.h"
#include "core/ScoreCalculate.h"
#include "core/TimeManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/draw/ParticleSystem.h"
#include "engine/scene/physics/Collider2D.h"
#include "engine/scene/ui/Text.h"
#include "flow/ReStartLogic.h"
#include "level/SceneObjectCreator.h"
#include "platform/adsdk/AdSdk.h"
#include "platform/settings/SettingsFile.h"
#include "play/Ball.h"
#include "ui/NotificationView.h"
#include "ui/UILookAD.h"
#include "ui/UINotificationPanel.h"

using namespace EnumClass;
using engine::GameObject;
using engine::Ref;

namespace {

// Runs ReStartLogic in a small scene where failures arrive over the message bus and answers come
// back through the ad classes. World resets the shared singletons, installs the SDK settings,
// builds and wires the scene, starts the ads and lets three frames pass, in that order. A test
// then sets a score, fails the run, perhaps answers the offer, and steps frames by hand. Results
// are read from the recorded states, the ball, the time scale and the toasts. Time moves on only
// with those frames, so delays of up to ninety seconds are simulated rather than waited for.
constexpr double kFrame = 1.0 / 60;
constexpr const char* kClosed = "广告被关闭！";
constexpr const char* kNotReady = "广告没有准备好！";

// Every process state sent, in order.
struct StateLog {
    // Tests clear this between phases, so that a count covers only what was sent since.
    std::vector<E_Game_Processs> seen;
    void On(const ECPayload& o) {
        if (o.IsProcess()) seen.push_back(o.Process());
    }
    int Count(E_Game_Processs s) const { return int(std::count(seen.begin(), seen.end(), s)); }
};

// A play-field thing the creator owns for the run.
class ProbeDiamond : public engine::Cloneable<ProbeDiamond, SceneObjectBase> {};

// Runs both before and after each World, so a test neither inherits singleton state from an
// earlier one nor leaves its own behind.
void ResetSingletons() {
    adsdk::AdSdk::ResetForTests();  // first: its subscribers point at the video wrapper
    VideoAdBase::ResetForTests();
    AdCore::ResetForTests();
    AdManager::ResetForTests();
    AdAsyncThreadCallMainThread::ResetForTests();
    ReStartLogic::ResetForTests();
    ScoreCalculate::ResetForTests();
    TimeManager::ResetForTests();
    SceneObjectCreator::ResetForTests();
    platform::SettingsFile::ResetForTests();
}

// No start or load delay, so the video can be ready within World's first three frames, and a
// one-second video that fits into the short waits of the tests.
adsdk::SdkConfig Quick() {
    adsdk::SdkConfig c;
    c.initDelaySeconds = 0;
    c.loadDelaySeconds = 0;
    c.videoSeconds = 1;
    return c;
}

// A scene with what the failure logic points at, and the ads started as the start-up scene
// starts them, on the SDK stand-in configured by sdk.
class World {
public:
    explicit World(adsdk::SdkConfig sdk = Quick()) {
        EC::ResetForTests();
        ResetSingletons();
        platform::AppSettings settings;
        settings.adsdk = sdk;
        // Has to be in place before the ads are started below, or the SDK would start without this
        // row's or test's configuration.
        platform::SettingsFile::Use(settings);

        GameObject& cam = GameObject::Create("Main Camera");
        cam.AddComponent<engine::Camera>();
        cam.transform().SetPosition({0, 5, -10});

        GameObject& root = GameObject::Create("BallRoot");
        // The root is off the origin so that world and local positions differ: local y 3 is world
        // y 1. A check on the wrong one of the two would show up.
        root.transform().SetPosition({0, -2, 0});
        ballObj = &GameObject::Create("Ball", &root.transform());
        ballObj->transform().SetLocalPosition({0.5f, 3, 0});
        ballObj->AddComponent<engine::CircleCollider2D>();
        ballObj->AddComponent<engine::Rigidbody2D>();
        // The body is a separate child because a failure hides only this part, while the ball's
        // own object keeps its collider and position.
        GameObject& body = GameObject::Create("Body", &ballObj->transform());
        Ball& ball = ballObj->AddComponent<Ball>();
        ball.GSelf = Ref<GameObject>(body);

        GameObject& offer = GameObject::Create("Offer");
        auto& lookAd = offer.AddComponent<UILookAD>();
        offer.SetActive(false);

        GameObject& panelObj = GameObject::Create("Toasts");
        auto& panel = panelObj.AddComponent<UINotificationPanel>();
        GameObject& toast = GameObject::Create("Toast", &panelObj.transform());
        auto& view = toast.AddComponent<NotificationView>();
        view.mTextContent = Ref<engine::Text>(toast.AddComponent<engine::Text>());
        // The toast is the template for the notifications; kept inactive, it is not counted by
        // Toasts().
        toast.SetActive(false);
        panel.NotifyOri = Ref<NotificationView>(view);

        GameObject& logicObj = GameObject::Create("ReStartLogic");
        logic = &logicObj.AddComponent<ReStartLogic>();
        GameObject& effect = GameObject::Create("FailureBurst");
        auto& burst = effect.AddComponent<engine::ParticleSystem>();
        // With no start of its own, the effect can only be found playing because the failure logic
        // played it.
        burst.playOnAwake = false;
        burst.burstCount = 5;
        logic->HitEffect = Ref<engine::ParticleSystem>(burst);
        logic->BallObj = Ref<Ball>(ball);
        logic->LookAdUI = Ref<UILookAD>(lookAd);
        logic->Panel = Ref<UINotificationPanel>(panel);
        content::BuildAdVideoOverlay();

        EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&StateLog::On>(&states), E_Multi);
        // The start-up scene's part: start the SDK, prepare the video when it has started.
        AdCore::Instance().InitAdSdk([](bool ok) {
            if (ok) AdCore::Instance().InitVideoAds();
        });
        Frames(3);  // everything started, the SDK up, the video loaded
    }
    ~World() {
        // The bus holds a pointer to states. The members are still alive while this body runs, so
        // the listener is dropped before its target is destroyed.
        EC::ResetForTests();
        ResetSingletons();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kFrame);
    }
    // Rounds to whole frames, since a quotient just under a whole number would lose a frame if cut
    // off; 2.5 s gives 150 frames.
    void Seconds(double s) { Frames(int(std::lround(s / kFrame))); }
    void Fail() { EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed); }
    // The assertion needs a void function and, on failure, leaves only this helper: the calling
    // test goes on.
    void Answer(bool yes) {
        ASSERT_TRUE(Offer().activeSelf());
        // What the dialog's buttons call.
        if (yes) logic->LookAdUI->OnYes();
        else logic->LookAdUI->OnNo();
    }
    GameObject& Offer() { return logic->LookAdUI->gameObject(); }
    GameObject& Body() { return *logic->BallObj->GSelf.Get(); }
    bool ColliderOn() { return ballObj->GetComponent<engine::CircleCollider2D>()->enabled(); }
    // The toasts showing now.
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (NotificationView* v : rt.FindObjectsOfType<NotificationView>())
            if (engine::Text* t = v->mTextContent.Get()) texts.push_back(t->text);
        return texts;
    }
    adsdk::RewardedVideo& Video() { return adsdk::AdSdk::Shared().rewardedVideo(); }

    // Declared first and so destroyed last, after the log and the states. The raw pointers below
    // borrow objects of its scene and own nothing.
    engine::SceneRuntime rt;
    engine::LogCapture log;
    StateLog states;
    ReStartLogic* logic = nullptr;
    GameObject* ballObj = nullptr;
};

// Gives each test a World with the quick configuration. Tests that need another SDK behaviour are
// plain TESTs that build their own World, since the configuration is fixed when it is constructed.
class ReStartLogicTest : public ::testing::Test, public World {};

}  // namespace

TEST_F(ReStartLogicTest, AFailureEndsTheRunOrOffersTheVideoByScoreAndBankedLife) {
    enum class Then { Result, Offer, Reborn };
    struct Row {
        const char* name;
        int score;
        bool bankedLife;
        Then then;
    };
    // Scores 7 and 8 stand on either side of the offer's threshold. The third score would earn an
    // offer too, which shows that a banked life goes first.
    const Row rows[] = {
        {"score 7: the result at once", 7, false, Then::Result},
        {"score 8: the offer", 8, false, Then::Offer},
        {"a banked life: reborn at once, whatever the score", 30, true, Then::Reborn},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one World, so a restart undoes the previous row's failure; the log is
        // cleared afterwards to leave the restart itself out of the counts.
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, E_AfterRestart);
        Frames(2);
        states.seen.clear();
        ScoreCalculate::Instance().score = row.score;
        if (row.bankedLife) EC::Dispatch(MSG_HAS_A_NEW_LIFE);
        Fail();
        // Obstacles touching the stopped ball during the offer or the rebirth delay change nothing.
        if (row.then != Then::Result) Fail();
        // These checks come before any frame has run: offer, result, slow motion and hidden body
        // must follow from the dispatch itself. Only the offer leaves the time scale at 1.
        EXPECT_EQ(Offer().activeSelf(), row.then == Then::Offer);
        EXPECT_EQ(states.Count(e_WillShowRestart), row.then == Then::Result ? 1 : 0);
        EXPECT_EQ(engine::Time::timeScale(), row.then == Then::Offer ? 1.0f : ReStartLogic::kSlowTimeScale);
        EXPECT_EQ(Body().activeSelf(), row.then != Then::Result);
        EXPECT_EQ(ColliderOn(), row.then != Then::Result);
        // Also holds for the banked life, which is spent at the failure and not at the rebirth two
        // seconds later.
        EXPECT_FALSE(logic->canReborn);
        // Long enough for the two-second rebirth delay. An unanswered offer must still have
        // produced neither a rebirth nor a result.
        Seconds(2.5);
        EXPECT_EQ(states.Count(e_WillReborn), row.then == Then::Reborn ? 1 : 0);
        EXPECT_EQ(states.Count(e_WillShowRestart), row.then == Then::Result ? 1 : 0);
        // Closes the offer, so that it is not still open if another row follows.
        if (row.then == Then::Offer) Answer(false);
    }
}

TEST(ReStartLogic, EveryAnswerToTheOfferAndEveryVideoOutcome) {
    struct Row {
        const char* name;
        bool yes;
        void (*sdk)(adsdk::SdkConfig&);
        bool viewerClosesEarly;
        bool reborn;
        const char* toast;  // null: none
    };
    // Three different causes, no fill, a failed show and a failed start, lead to the same
    // not-ready toast. Closing early has its own text, while declining and watching to the end
    // show none.
    const Row rows[] = {
        {"declined", false, [](adsdk::SdkConfig&) {}, false, false, nullptr},
        {"watched to the end", true, [](adsdk::SdkConfig&) {}, false, true, nullptr},
        {"closed early", true, [](adsdk::SdkConfig&) {}, true, false, kClosed},
        {"no video ready", true, [](adsdk::SdkConfig& c) { c.fill = 0; }, false, false, kNotReady},
        {"the video fails to play", true, [](adsdk::SdkConfig& c) { c.playFails = true; }, false, false, kNotReady},
        {"the SDK did not start", true, [](adsdk::SdkConfig& c) { c.initFails = true; }, false, false, kNotReady},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        adsdk::SdkConfig config = Quick();
        row.sdk(config);
        World w(config);
        ScoreCalculate::Instance().score = 8;
        w.Fail();
        w.Answer(row.yes);
        EXPECT_FALSE(w.Offer().activeSelf());
        // True after every yes, even when no video can be shown: the refusal takes effect only in
        // the frames that follow.
        EXPECT_EQ(w.logic->IsWaitingForVideo(), row.yes);
        std::vector<std::string> toasts;
        // Four seconds hold the one-second video and the two-second rebirth delay, with a second
        // to spare.
        for (int f = 0; f < 4 * 60; ++f) {
            // Frame 10 is about 0.17 s into the one-second video, well before the reward.
            if (row.viewerClosesEarly && f == 10) w.Video().ViewerClosed();
            w.Frames(1);
            // Looks in every frame, because a toast may be gone by the end, and notes each text
            // once however many frames it stays.
            for (const std::string& t : w.Toasts())
                if (std::find(toasts.begin(), toasts.end(), t) == toasts.end()) toasts.push_back(t);
        }
        // The viewer closes the finished video after the reward was given; this must not add a
        // result to the rebirth.
        if (row.reborn) w.Video().ViewerClosed();
        w.Frames(2);
        EXPECT_EQ(w.states.Count(e_WillReborn), row.reborn ? 1 : 0);
        EXPECT_EQ(w.states.Count(e_WillShowRestart), row.reborn ? 0 : 1);
        EXPECT_EQ(w.logic->mHasLookedThisRound, row.reborn);
        EXPECT_FALSE(w.logic->IsWaitingForVideo());
        EXPECT_EQ(toasts, row.toast ? std::vector<std::string>{row.toast} : std::vector<std::string>{});
    }
}

TEST_F(ReStartLogicTest, AWatchedVideoRebornsOnceAndTheNextFailureOfTheRunEndsIt) {
    ScoreCalculate::Instance().score = 12;
    Fail();
    Answer(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // the offer and the video leave the speed alone
    // One second of video plus 0.2 s, or 12 frames, for the reward to be handed over.
    Seconds(1.2);  // the video has played; its reward is handed over
    // Slow motion begins with the reward, while the video has not yet been closed.
    EXPECT_EQ(engine::Time::timeScale(), ReStartLogic::kSlowTimeScale);
    Video().ViewerClosed();
    Seconds(2.5);
    ASSERT_EQ(states.Count(e_WillReborn), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    states.seen.clear();
    // The score is still 12, enough for an offer, so only the video already watched in this run
    // can turn this failure into a result.
    Fail();
    EXPECT_FALSE(Offer().activeSelf());
    EXPECT_EQ(states.Count(e_WillShowRestart), 1);
}

TEST_F(ReStartLogicTest, TheRebirthComesTwoRealSecondsLaterBelowTheCameraAndTheBodyFlashes) {
    EC::Dispatch(MSG_HAS_A_NEW_LIFE);
    // Too low for an offer, so the rebirth can only come from the banked life.
    ScoreCalculate::Instance().score = 3;
    // Moves the camera away from its starting height of 5, so the ball's new height must be worked
    // out from where the camera is at the rebirth.
    engine::Camera::main()->transform().SetPosition({0, 7.5f, -10});
    // Taken before the failure, because the rebirth moves the ball while the effect has to appear
    // where the run failed.
    const engine::Vector3 failedAt = ballObj->transform().position();
    Fail();
    EXPECT_TRUE(logic->HitEffect->isPlaying());
    EXPECT_EQ(logic->HitEffect->transform().position().y, failedAt.y);
    const double start = engine::Time::realtimeSinceStartup();
    double rebornAt = -1;
    std::vector<std::pair<double, bool>> bodyChanges;  // game time, shown
    bool shown = Body().activeSelf();
    EXPECT_TRUE(shown);
    for (int f = 0; f < 4 * 60; ++f) {
        rt.Frame(kFrame);
        if (rebornAt < 0 && states.Count(e_WillReborn) == 1) {
            rebornAt = engine::Time::realtimeSinceStartup() - start;
            // Enters the rebirth as a shown state even though the body did not change, which gives
            // the first gap its starting point.
            bodyChanges.emplace_back(engine::Time::time(), true);
            EXPECT_NEAR(ballObj->transform().position().y, 7.5f - ReStartLogic::kRebornBelowCamera, 1e-4);
            EXPECT_NEAR(ballObj->transform().position().x, 0, 1e-6);
            EXPECT_TRUE(ColliderOn());
            // The stop must be the last state sent in the rebirth, after e_WillReborn.
            EXPECT_EQ(states.seen.back(), e_Ball_Force_Stop);
        }
        if (rebornAt >= 0 && Body().activeSelf() != shown) {
            shown = Body().activeSelf();
            bodyChanges.emplace_back(engine::Time::time(), shown);
        }
    }
    // Measured in real time: slow motion is on during the wait, so a delay counted in game time
    // would not last two real seconds.
    EXPECT_NEAR(rebornAt, 2.0, 2 * kFrame);
    // From the rebirth the body is shown, then (0.2 s apart, the first flash showing it again)
    // hidden, shown, hidden, shown. A wait ends in the first frame at or after its time.
    ASSERT_EQ(bodyChanges.size(), 5u);
    for (std::size_t i = 1; i < bodyChanges.size(); ++i) {
        const double gap = bodyChanges[i].first - bodyChanges[i - 1].first;
        // With 0.2 s flashes the body hides 0.4 s after the rebirth, shows at 0.6, hides at 0.8
        // and shows at 1.0. The first gap spans two waits because the first flash changes nothing
        // visible.
        const double expected = i == 1 ? 2 * ReStartLogic::kFlashInterval : ReStartLogic::kFlashInterval;
        EXPECT_GE(gap, expected - 1e-4) << i;
        // Each wait can end up to a frame late and the first gap holds two of them, hence two
        // frames of slack.
        EXPECT_LE(gap, expected + 2 * kFrame + 1e-4) << i;
        // Entry 0 is the rebirth, shown, so even entries are shown and odd ones hidden.
        EXPECT_EQ(bodyChanges[i].second, i % 2 == 0) << i;
    }
    EXPECT_TRUE(Body().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ReStartLogicTest, ARestartPutsEverythingBackAndForgetsTheBankedLife) {
    GameObject& d = GameObject::Create("Diamond");
    auto& diamond = d.AddComponent<ProbeDiamond>();
    diamond.ObjectType = E_Normal_Diamond_NeedEat;
    SceneObjectCreator::Instance().ListRunTimeDiamond.push_back(Ref<SceneObjectBase>(diamond));
    // A second reference, held outside the creator's list, to tell whether the object itself was
    // destroyed and not merely taken off the list.
    Ref<GameObject> diamondRef(d);

    ScoreCalculate::Instance().score = 5;
    Fail();
    EXPECT_FALSE(Body().activeSelf());
    // Both x and y are moved away from 0, so the check after the restart proves that each is put
    // back while z stays at -10.
    engine::Camera::main()->transform().SetPosition({0.3f, 40, -10});
    EC::Dispatch(MSG_HAS_A_NEW_LIFE);  // banked too late for this run
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, E_AfterRestart);
    // Gives the restart a frame to finish, including the destruction of the diamond.
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Body().activeSelf());
    EXPECT_TRUE(ColliderOn());
    EXPECT_EQ(ballObj->transform().localPosition().x, 0);
    EXPECT_EQ(ballObj->transform().localPosition().y, 0);
    const engine::Vector3 cam = engine::Camera::main()->transform().position();
    EXPECT_EQ(cam.x, 0);
    EXPECT_EQ(cam.y, 0);
    EXPECT_EQ(cam.z, -10);
    EXPECT_FALSE(diamondRef);
    EXPECT_FALSE(logic->canReborn);
    EXPECT_FALSE(logic->mHasLookedThisRound);

    states.seen.clear();
    // Too low for an offer, so only a life left over from the old run could keep the result away.
    ScoreCalculate::Instance().score = 2;
    Fail();
    EXPECT_EQ(states.Count(e_WillShowRestart), 1);  // the old life is gone
}

TEST(ReStartLogic, AVideoThatNeverAnswersEndsTheRunAfterNinetyRealSeconds) {
    adsdk::SdkConfig silent = Quick();
    // The show is requested but reports nothing back, neither reward nor close nor failure.
    silent.silentShow = true;
    World w(silent);
    ScoreCalculate::Instance().score = 9;
    w.Fail();
    w.Answer(true);
    engine::Time::SetTimeScale(0);  // even a frozen game gives up, in real time
    // Stops half a second short of the limit; the next second carries the wait past it, to 90.5 s.
    w.Seconds(89.5);
    EXPECT_TRUE(w.logic->IsWaitingForVideo());
    EXPECT_EQ(w.states.Count(e_WillShowRestart), 0);
    w.Seconds(1);
    EXPECT_FALSE(w.logic->IsWaitingForVideo());
    EXPECT_EQ(w.states.Count(e_WillShowRestart), 1);
    EXPECT_EQ(w.Toasts(), std::vector<std::string>{kNotReady});
    // Giving up also removes the waiting listener, so the late answer below finds nobody to call.
    EXPECT_TRUE(AdAsyncThreadCallMainThread::Instance().mDictAdListener.empty());

    // An answer that turns up after all is dropped: the run stays ended.
    AdAsyncThreadCallMainThread::DispachADAsyncCall(E_AD_PlaceType::E_Reborn, VideoAdBase::E_Success);
    // Frames are needed before the check, since answers are handed over to the main thread and
    // would not show up at once.
    w.Frames(2);
    EXPECT_EQ(w.states.Count(e_WillReborn), 0);
}

TEST(ReStartLogic, TheNinetySecondsCountFromTheShowsLastEvent) {
    adsdk::SdkConfig silent = Quick();
    silent.silentShow = true;
    World w(silent);
    ScoreCalculate::Instance().score = 9;
    w.Fail();
    w.Answer(true);
    w.Seconds(60);
    // An event 60 s into the wait moves the deadline from 90 s to 150 s after the request. The
    // waits that follow reach 149 s and then 150.5 s.
    VideoAdBase::Instance().onAdClick(VideoAdBase::PlacementId(), {});  // the show is alive after all
    w.Seconds(89);
    EXPECT_TRUE(w.logic->IsWaitingForVideo()) << "149 s after the request, 89 s after the event";
    EXPECT_EQ(w.states.Count(e_WillShowRestart), 0);
    w.Seconds(1.5);
    EXPECT_FALSE(w.logic->IsWaitingForVideo());
    EXPECT_EQ(w.states.Count(e_WillShowRestart), 1);
}

TEST_F(ReStartLogicTest, OnceDestroyedItNoLongerHearsTheBus) {
    // After the next frame the logic pointer refers to a destroyed object, so helpers that go
    // through it, such as Offer(), Body() and Answer(), must not be used here.
    GameObject::Destroy(logic->gameObject());
    Frames(1);
    // The count can be zero only for this message. The state log still listens for process
    // changes, so there the proof is that a failure brings no result.
    EXPECT_EQ(EC::ListenerCount(MSG_HAS_A_NEW_LIFE), 0u);
    EC::Dispatch(MSG_HAS_A_NEW_LIFE);
    Fail();  // would reach freed memory if it still listened
    EXPECT_EQ(states.Count(e_WillShowRestart), 0);
}
