// The windowed --autoplay is an attract mode: a tap, a key or a gamepad button hands the game
// to the player, wherever the attract run is (flying, resting, the rebirth offer, a video, a
// rebirth, the result panel), and the title then shows and stays until the player
// starts a run of their own, which plays as any run does. The real game scene runs headless;
// the "window" input is scripted and goes through the same hook as a window's.
#include <gtest/gtest.h>

#include <functional>

#include "AttractMode.h"
#include "core/EnumClass.h"
#include "core/ScoreCalculate.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "flow/ReStartLogic.h"
#include "level/DiamondNeedEat.h"
#include "platform/adsdk/VideoOverlay.h"
#include "play/AimOperate.h"
#include "play/Ball.h"
#include "powerups/BuffLogic.h"
#include "support/GameDriver.h"
#include "ui/NotificationView.h"
#include "ui/UILookAD.h"
#include "ui/UIRestart.h"
#include "ui/UIStart.h"

using namespace engine;

namespace {

using support::GameDriver;

// The game with an attract mode on its frame hook. The "window" is the driver's scripted
// finger and keys (a gamepad's A arrives as a press of the pointer, as from a window).
class Attract {
public:
    Attract(GameDriver& game, uint64_t seed) : game_(game), mode_(seed), window_(game.engine().frameHook) {
        game_.engine().frameHook = [this](double realDelta, const FrameInput& in) {
            const FrameFeed window = window_(realDelta, in);
            return mode_.Next(window.delta, window.input);
        };
    }
    ~Attract() { game_.engine().frameHook = window_; }
    Attract(const Attract&) = delete;
    Attract& operator=(const Attract&) = delete;
    AttractMode& mode() { return mode_; }

private:
    GameDriver& game_;
    AttractMode mode_;
    std::function<FrameFeed(double, const FrameInput&)> window_;
};

struct Moment {
    const char* name;
    std::function<bool(GameDriver&)> reached;
};

bool Video(GameDriver& g) {
    auto* v = g.Find<adsdk::VideoOverlay>();
    return v && v->Cover && v->Cover->activeInHierarchy();
}

std::int32_t FailureState(GameDriver& g) {
    auto* f = g.Find<ReStartLogic>();
    return f ? f->eGameState : -1;
}

}  // namespace

TEST(AttractMode, InputOnlyFromThePlayerHandsOver) {
    FrameInput in;
    EXPECT_FALSE(AttractMode::PlayerActed(in));
    in.pointerPosition = {100, 100};  // a mouse moving over the window
    in.pointerHeld = true;            // a finger still down from before
    in.focusLost = true;
    EXPECT_FALSE(AttractMode::PlayerActed(in));
    in.PressKey(KeyCode::F11);  // fullscreen while watching
    EXPECT_FALSE(AttractMode::PlayerActed(in));
    for (KeyCode k : {KeyCode::Space, KeyCode::Escape, KeyCode::Return, KeyCode::Left}) {
        FrameInput key;
        key.PressKey(k);
        EXPECT_TRUE(AttractMode::PlayerActed(key)) << int(k);
    }
    FrameInput tap;  // a click, a touch, and gamepad A, which presses the pointer
    tap.pointerPressed = tap.pointerHeld = true;
    EXPECT_TRUE(AttractMode::PlayerActed(tap));
}

TEST(AttractMode, ThePlayerGetsTheTitleFromAnyMomentOfTheAttractRun) {
    LogCapture quiet;
    GameDriver game({.seed = 7});
    const Moment moments[] = {
        {"the title, before the first run", [](GameDriver& g) { return g.engine().frameCount() > g.loadingFrames() + 30; }},
        {"the ball in flight", [](GameDriver& g) { auto* a = g.Find<AimOperate>(); return a && a->eGameState == EnumClass::e_On_Ball_Move; }},
        {"the ball resting on a diamond",
         [](GameDriver& g) { auto* a = g.Find<AimOperate>(); return a && a->eGameState == EnumClass::e_OnAfterHitDiamond_Normal; }},
        {"the rebirth offer", [](GameDriver& g) { return g.Find<UILookAD>() != nullptr; }},
        {"a video playing", Video},
        {"a rebirth under way",
         [](GameDriver& g) {
             auto* f = g.Find<ReStartLogic>();
             return f && f->eGameState == EnumClass::e_Failed && !f->IsWaitingForVideo() && !g.Find<UILookAD>() &&
                    Time::timeScale() < 1;
         }},
        {"the result panel", [](GameDriver& g) { auto* r = g.Find<UIRestart>(); return r && r->eGameState == EnumClass::e_BeforeRestart; }},
    };
    struct Press {
        const char* name;
        std::function<void(GameDriver&)> press;
    } presses[] = {
        {"a tap", [](GameDriver& g) { g.Tap({270, 500}, 0); }},
        {"a key", [](GameDriver& g) { g.PressKey(KeyCode::Return, 0); }},
        {"a gamepad button", [](GameDriver& g) { g.QuickTap({0, 0}, 0); }},
    };

    int row = 0;
    for (const Moment& moment : moments) {
        const Press& press = presses[row++ % std::size(presses)];
        SCOPED_TRACE(std::string(moment.name) + ", " + press.name);
        Attract attract(game, 1000 + row);
        ASSERT_TRUE(game.Until([&] { return moment.reached(game); }, 60000)) << "the attract run never got there";

        press.press(game);
        // A rebirth settles first (two seconds); everything else ends at once.
        ASSERT_TRUE(game.Until([&] { return attract.mode().HandedOver(); }, 200));

        // The title, and it stays: the attract run is over and nothing plays by itself. No
        // notice tells of a video closed or not ready: the player closed nothing.
        UIStart* start = game.Find<UIStart>();
        ASSERT_NE(start, nullptr);
        game.Frames(10);
        EXPECT_TRUE(SceneRuntime::Current().FindObjectsOfType<NotificationView>().empty());
        game.Frames(230);
        EXPECT_EQ(start->eGameState, EnumClass::E_AfterRestart);
        EXPECT_EQ(FailureState(game), EnumClass::E_AfterRestart);
        EXPECT_EQ(start->BtnStartListener->transform().position(), start->posTextStart);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(game.Find<UILookAD>(), nullptr);
        EXPECT_FALSE(Video(game));
        EXPECT_TRUE(SceneRuntime::Current().FindObjectsOfType<DiamondNeedEat>().empty());
        EXPECT_TRUE(game.Find<BuffLogic>() == nullptr || game.Find<BuffLogic>()->HasNoBuff());
        EXPECT_EQ(ScoreCalculate::Instance().Score(), 0);
        Ball* ball = game.Find<Ball>();
        ASSERT_NE(ball, nullptr);
        EXPECT_FALSE(ball->IsInvinsible);
        EXPECT_TRUE(ball->GSelf->activeSelf());

        // The player's own run starts and plays: the ball flies.
        game.Tap(GameDriver::ScreenCenterOf(start->BtnStartListener->gameObject()));
        AimOperate* aim = game.Find<AimOperate>();
        ASSERT_TRUE(game.Until([&] { return aim->eGameState == EnumClass::e_After_Start; }, 600));
        game.Tap({270, 400});
        EXPECT_TRUE(game.Until([&] { return aim->eGameState == EnumClass::e_On_Ball_Move; }, 30));
        // The next row's attract mode takes this run over where it is.
    }
}
