// The player's road through every screen of the assembled game: whatever button is tapped, as a
// click within one frame or as a held press, the ball stays where it is; only a tap on the
// play field fires it. And the touch test of the aiming code over every overlay of the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayField.h"
#include "core/GameMain.h"
#include "core/ScoreCalculate.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/ui/Text.h"
#include "flow/ReStartLogic.h"
#include "platform/adsdk/VideoOverlay.h"
#include "support/GameDriver.h"
#include "ui/UIAbout.h"
#include "ui/UIJumpTapTap.h"
#include "ui/UILookAD.h"
#include "ui/UINotificationPanel.h"
#include "ui/UIPause.h"
#include "ui/UIRestart.h"
#include "ui/UIStart.h"

using namespace EnumClass;
using engine::GameObject;
using engine::Vector2;
using support::GameDriver;

namespace {

enum class Manner { Quick, Held };

const char* NameOf(Manner m) { return m == Manner::Quick ? "a click within one frame" : "a held press"; }

class Road {
public:
    Road() { game.Frames(5); }

    // Taps the button and checks the ball neither flew nor changed its state meanwhile.
    void TapButton(const GameObject* button, Manner manner, const std::string& what) {
        ASSERT_NE(button, nullptr) << what;
        ASSERT_TRUE(button->activeInHierarchy()) << what << " is not showing";
        Ball* ball = game.Find<Ball>();
        ASSERT_NE(ball, nullptr);
        const int flights = probe.flights;
        const E_Ball_State state = ball->Ball_State();
        const Vector2 at = GameDriver::ScreenCenterOf(*button);
        if (manner == Manner::Quick) game.QuickTap(at);
        else game.HeldTap(at, 10);
        EXPECT_EQ(probe.flights, flights) << what << ", tapped with " << NameOf(manner) << ", fired the ball";
        EXPECT_EQ(ball->Ball_State(), state) << what << ", tapped with " << NameOf(manner);
    }
    void TapButton(const UIEventListener* button, Manner manner, const std::string& what) {
        TapButton(button ? &button->gameObject() : nullptr, manner, what);
    }

    // A failure with a score that earns the rebirth offer.
    void FailWithOffer() {
        ScoreCalculate::Instance().score = ReStartLogic::kRebornScoreNeed;
        const int flights = probe.flights;
        ASSERT_TRUE(e2e::FailRun(game));
        EXPECT_GT(probe.flights, flights) << "a tap on the play field fires the ball";
        ASSERT_TRUE(game.Until([&] { return Offer().gameObject().activeSelf(); }, 60));
    }
    void WaitForResult() {
        ASSERT_TRUE(game.Until([&] { return Result().eGameState == e_BeforeRestart; }, 600));
        game.Frames(120);  // the card glides in
    }
    void WaitForVideo() {
        ASSERT_TRUE(game.Until([&] { return Video().Cover && Video().Cover->activeInHierarchy(); }, 120));
    }
    // The title is away and the ball may be fired.
    void WaitInRun() {
        ASSERT_TRUE(game.Until([&] { return Aim().eGameState == e_After_Start; }, 60));
        game.Frames(60);
    }

    UIStart& Start() { return *game.Find<UIStart>(); }
    UIPause& Pause() { return *game.Find<UIPause>(true); }
    UIRestart& Result() { return *game.Find<UIRestart>(); }
    UILookAD& Offer() { return *game.Find<UILookAD>(true); }
    adsdk::VideoOverlay& Video() { return *game.Find<adsdk::VideoOverlay>(); }
    AimOperate& Aim() { return *game.Find<AimOperate>(); }
    UIAbout& About() { return *game.Find<UIAbout>(); }
    UIEventListener* Control(const char* name) {
        for (UIEventListener* c : engine::SceneRuntime::Current().FindObjectsOfType<UIEventListener>())
            if (c->gameObject().name() == name) return c;
        return nullptr;
    }
    std::vector<GameObject*> Toggles() {
        std::vector<GameObject*> out;
        for (UIEventListener* c : engine::SceneRuntime::Current().FindObjectsOfType<UIEventListener>())
            for (const char* name : {"音乐", "音效", "振动"})
                if (c->gameObject().name() == name) out.push_back(&c->gameObject());
        return out;
    }

    engine::LogCapture quiet;
    GameDriver game;
    e2e::FlightProbe probe;
};

}  // namespace

TEST(PlayersRoad, NoButtonOfAnyScreenFiresTheBall) {
    Road road;
    ASSERT_TRUE(road.game.Find<UIStart>() && road.game.Find<AimOperate>() && road.game.Find<adsdk::VideoOverlay>());

    // The title's guide and about card, both ways: the guide opened and closed, the card brought
    // in, the guide opened from it and closed, the card sent out.
    for (Manner m : {Manner::Quick, Manner::Held}) {
        UIAbout& about = road.About();
        ASSERT_NO_FATAL_FAILURE(road.TapButton(about.BtnUIGuide.Get(), m, "玩法"));
        ASSERT_TRUE(about.UIGuide->activeSelf());
        ASSERT_NO_FATAL_FAILURE(road.TapButton(about.BtnUIGuideClose.Get(), m, "the guide's 关闭"));
        ASSERT_FALSE(about.UIGuide->activeSelf());
        ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Control("BtnAbout"), m, "关于"));
        road.game.Frames(30);  // the card glides in
        ASSERT_NO_FATAL_FAILURE(road.TapButton(about.BtnUIAboutListener.Get(), m, "the about card's 玩法"));
        ASSERT_TRUE(about.UIGuide->activeSelf());
        ASSERT_NO_FATAL_FAILURE(road.TapButton(about.BtnUIGuideClose.Get(), m, "the guide's 关闭 over the card"));
        ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Control("BtnAboutClose"), m, "the about card's 关闭"));
        ASSERT_EQ(about.eAboutShowState, UIAbout::e_off);
        road.game.Frames(30);
    }

    // Run 1: started, paused and resumed both ways, the offer declined, restarted.
    ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Start().BtnStartListener.Get(), Manner::Quick, "开始游戏"));
    ASSERT_NO_FATAL_FAILURE(road.WaitInRun());
    for (Manner m : {Manner::Quick, Manner::Held}) {
        ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Start().BtnPause.Get(), m, "the pause button"));
        ASSERT_TRUE(road.Pause().gameObject().activeSelf());
        ASSERT_EQ(engine::Time::timeScale(), 0);
        road.game.Frames(30);  // the card flies in
        ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Pause().BtnStartListener.Get(), m, "继续"));
        ASSERT_FALSE(road.Pause().gameObject().activeSelf());
        ASSERT_EQ(engine::Time::timeScale(), 1);
        road.game.Frames(5);
    }
    ASSERT_NO_FATAL_FAILURE(road.FailWithOffer());
    ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Offer().No.Get(), Manner::Quick, "放弃"));
    ASSERT_NO_FATAL_FAILURE(road.WaitForResult());
    ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Result().BtnReStartListener.Get(), Manner::Quick, "重新开始"));
    ASSERT_TRUE(road.game.Until([&] { return road.Start().eGameState == E_AfterRestart; }, 10));

    // The title again: the three switches, each tapped twice both ways (so each ends as it was).
    const std::vector<GameObject*> toggles = road.Toggles();
    ASSERT_EQ(toggles.size(), 3u);
    for (GameObject* toggle : toggles)
        for (Manner m : {Manner::Quick, Manner::Quick, Manner::Held, Manner::Held})
            ASSERT_NO_FATAL_FAILURE(road.TapButton(toggle, m, toggle->name()));

    // The store panel, opened from the title and closed again, each way; its store buttons ask
    // for a page without a word to the ball.
    for (Manner m : {Manner::Quick, Manner::Held}) {
        ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Start().BtnTapTapUI.Get(), m, "商店"));
        UIJumpTapTap& store = *road.Start().UIJumpTap;
        ASSERT_TRUE(store.gameObject().activeSelf());
        ASSERT_NO_FATAL_FAILURE(road.TapButton(store.GOTapShop.Get(), m, "本游戏"));
        ASSERT_NO_FATAL_FAILURE(road.TapButton(store.GOTapOther.Get(), m, "其他游戏"));
        ASSERT_NO_FATAL_FAILURE(road.TapButton(store.BtnClose.Get(), m, "关闭"));
        ASSERT_FALSE(store.gameObject().activeSelf());
    }
    EXPECT_EQ(road.game.OpenedUrls().size(), 4u);

    // Run 2: started with a held press, the offer declined with one, restarted with one.
    ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Start().BtnStartListener.Get(), Manner::Held, "开始游戏"));
    ASSERT_NO_FATAL_FAILURE(road.WaitInRun());
    ASSERT_NO_FATAL_FAILURE(road.FailWithOffer());
    ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Offer().No.Get(), Manner::Held, "放弃"));
    ASSERT_NO_FATAL_FAILURE(road.WaitForResult());
    ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Result().BtnReStartListener.Get(), Manner::Held, "重新开始"));
    ASSERT_TRUE(road.game.Until([&] { return road.Start().eGameState == E_AfterRestart; }, 10));

    // Run 3: the video accepted, then closed before its end: the run ends.
    ASSERT_TRUE(road.game.StartRun());
    ASSERT_NO_FATAL_FAILURE(road.WaitInRun());
    ASSERT_NO_FATAL_FAILURE(road.FailWithOffer());
    ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Offer().Yes.Get(), Manner::Quick, "观看"));
    ASSERT_NO_FATAL_FAILURE(road.WaitForVideo());
    ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Video().CloseButton.Get(), Manner::Quick, "the video's close button"));
    ASSERT_NO_FATAL_FAILURE(road.WaitForResult());
    road.game.TapButton(road.Result().BtnReStartListener.Get());
    ASSERT_TRUE(road.game.Until([&] { return road.Start().eGameState == E_AfterRestart; }, 10));

    // Run 4: the video accepted with a held press, watched to its end and closed with one: the
    // ball is reborn and rests until the player fires it.
    ASSERT_TRUE(road.game.StartRun());
    ASSERT_NO_FATAL_FAILURE(road.WaitInRun());
    ASSERT_NO_FATAL_FAILURE(road.FailWithOffer());
    ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Offer().Yes.Get(), Manner::Held, "观看"));
    ASSERT_NO_FATAL_FAILURE(road.WaitForVideo());
    ASSERT_TRUE(road.game.Until([&] { return road.Video().CloseLabel->text == "关闭"; }, 60 * 30));
    ASSERT_NO_FATAL_FAILURE(road.TapButton(road.Video().CloseButton.Get(), Manner::Held, "the video's close button"));
    const int flights = road.probe.flights;
    ASSERT_TRUE(road.game.Until([&] { return road.Aim().eGameState == e_Ball_Force_Stop; }, 600)) << "reborn";
    road.game.Frames(30);
    EXPECT_EQ(road.probe.flights, flights);
    EXPECT_EQ(road.game.Find<Ball>()->Ball_State(), E_Ball_State::E_Stop);
}

// Over each screen of the scene: a point of every showing overlay reads as the user interface,
// the play field reads as the field once nothing covers it, and hidden overlays (the video's
// cover above all) never stand in for what shows.
TEST(PlayersRoad, TheTouchTestSeesEveryShowingOverlayAndNoHiddenOne) {
    Road road;
    GameMain& main = GameMain::Instance();
    const Vector2 field = e2e::FieldPoint();
    const Vector2 corner = engine::Canvas::CanvasToScreen({60, 60});
    auto on = [&](const GameObject* o) { return GameDriver::ScreenCenterOf(*o); };
    auto expect = [&](const char* screen, const char* what, Vector2 at, bool ui) {
        EXPECT_EQ(main.IsTouchedUI(at), ui) << screen << ": " << what;
    };

    expect("title", "the field under the title's veil", field, true);
    expect("title", "开始游戏", on(&road.Start().BtnStartListener->gameObject()), true);
    for (GameObject* toggle : road.Toggles()) expect("title", toggle->name().c_str(), on(toggle), true);
    expect("title", "玩法", on(&road.About().BtnUIGuide->gameObject()), true);
    expect("title", "关于", on(&road.Control("BtnAbout")->gameObject()), true);
    expect("title", "商店", on(&road.Start().BtnTapTapUI->gameObject()), true);
    road.game.TapButton(road.Start().BtnTapTapUI.Get());
    UIJumpTapTap& store = *road.Start().UIJumpTap;
    expect("store", "the field under its veil", field, true);
    for (const UIEventListener* b : {store.GOTapShop.Get(), store.GOTapOther.Get(), store.BtnClose.Get()})
        expect("store", b->gameObject().name().c_str(), on(&b->gameObject()), true);
    road.game.TapButton(store.BtnClose.Get());

    ASSERT_TRUE(road.game.StartRun());
    ASSERT_NO_FATAL_FAILURE(road.WaitInRun());
    expect("run", "the field", field, false);
    expect("run", "a corner", corner, false);
    expect("run", "the pause button", on(&road.Start().BtnPause->gameObject()), true);
    auto* toasts = road.game.Find<UINotificationPanel>();
    ASSERT_NE(toasts, nullptr);
    toasts->ShowANoatifaction("广告被关闭！", {});
    road.game.Frames(1);
    expect("run", "a toast, which takes no taps", engine::Canvas::CanvasToScreen({540, 1200}), false);

    road.game.TapButton(road.Start().BtnPause.Get());
    road.game.Frames(30);
    expect("pause", "the field under the veil", field, true);
    expect("pause", "继续", on(&road.Pause().BtnStartListener->gameObject()), true);
    road.game.TapButton(road.Pause().BtnStartListener.Get());
    expect("run again", "the field", field, false);

    ASSERT_NO_FATAL_FAILURE(road.FailWithOffer());
    expect("offer", "the field under the veil", field, true);
    expect("offer", "观看", on(&road.Offer().Yes->gameObject()), true);
    expect("offer", "放弃", on(&road.Offer().No->gameObject()), true);
    road.game.TapButton(road.Offer().Yes.Get());
    ASSERT_NO_FATAL_FAILURE(road.WaitForVideo());
    expect("video", "the field under the video", field, true);
    expect("video", "its close button", on(road.Video().CloseButton.Get()), true);
    road.game.Tap(on(road.Video().CloseButton.Get()));

    ASSERT_NO_FATAL_FAILURE(road.WaitForResult());
    expect("result", "the card", on(&road.Result().gameObject()), true);
    expect("result", "重新开始", on(&road.Result().BtnReStartListener->gameObject()), true);
    expect("result", "a corner beside the card", corner, false);
}

// On a fresh launch the aim line already points where its swing begins, not along the x axis
// into the side border.
TEST(PlayersRoad, TheAimLineRestsWhereItsSwingBegins) {
    Road road;
    AimOperate& aim = road.Aim();
    const engine::Vector3 r = aim.AimLine->transform().right();
    const float degrees = std::atan2(r.y, r.x) * 57.29578f;
    EXPECT_NEAR(degrees, aim.AimTowards.Evaluate(aim.t), 0.01f);
    EXPECT_GT(degrees, 10.0f);
}
