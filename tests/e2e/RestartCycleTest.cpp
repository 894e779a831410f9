#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/Scenes.h"
#include "core/EC.h"
#include "core/EnumClass.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/RectTransform.h"
#include "level/DiamondNeedEat.h"
#include "play/AimOperate.h"
#include "ui/UIEventListener.h"
#include "ui/UIRestart.h"
#include "ui/UIStart.h"

using namespace engine;

namespace {

// The real game scene, headless, driven by a scripted finger.
class GameDriver {
public:
    GameDriver() {
        EngineSettings s;
        s.headless = true;
        s.seed = 99;
        std::string error;
        engine_ = Engine::Create(s, error);
        engine_->inputHook = [this](const FrameInput&) {
            FrameInput in = next_;
            next_.pointerPressed = next_.pointerReleased = false;
            if (releaseNext_) {
                next_.pointerReleased = true;
                next_.pointerHeld = false;
                releaseNext_ = false;
            }
            return in;
        };
        content::OpenFirstScene(*engine_);
    }
    ~GameDriver() { engine_.reset(); }

    template <class T>
    T* Find() {
        return SceneRuntime::Current().FindObjectOfType<T>();
    }
    // Taps a point for one frame (press, then release on the next frame).
    void Tap(Vector2 screen) {
        next_.pointerPosition = screen;
        next_.pointerPressed = true;
        next_.pointerHeld = true;
        releaseNext_ = true;
        Frames(3);
    }
    void TapButton(const UIEventListener* button) {
        ASSERT_NE(button, nullptr);
        Tap(Canvas::CanvasToScreen(button->gameObject().GetComponent<RectTransform>()->CanvasCenter()));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame();
    }
    // Runs frames until the condition holds; false after `limit` frames.
    bool Until(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine_->Frame();
        }
        return done();
    }

private:
    std::unique_ptr<Engine> engine_;
    FrameInput next_;
    bool releaseNext_ = false;
};

float AimDegrees(AimOperate& aim) {
    Vector3 r = aim.AimLine->transform().right();
    return std::atan2(r.y, r.x) * 57.29578f;
}

}  // namespace

// Start, fire the ball into the right border, fail with no score, restart: a hundred times.
// Every run's diamonds are destroyed and the event center has as many listeners after each
// restart as before the first run.
TEST(RestartCycle, HundredRestartsLeaveNoListenersOrDiamondsBehind) {
    LogCapture quiet;
    GameDriver game;
    game.Frames(5);
    size_t listenersOnTitle = EC::TotalListenerCount();
    size_t diamondsInARun = 0;
    for (int cycle = 0; cycle < 100; ++cycle) {
        UIStart* start = game.Find<UIStart>();
        ASSERT_NE(start, nullptr);
        game.TapButton(start->BtnStartListener.Get());
        AimOperate* aim = game.Find<AimOperate>();
        ASSERT_NE(aim, nullptr);
        ASSERT_TRUE(game.Until([&] { return aim->eGameState == EnumClass::e_After_Start; })) << "cycle " << cycle;
        size_t diamonds = SceneRuntime::Current().FindObjectsOfType<DiamondNeedEat>().size();
        if (cycle == 0) diamondsInARun = diamonds;
        ASSERT_GE(diamonds, 12u);
        EXPECT_EQ(diamonds, diamondsInARun) << "cycle " << cycle;
        // Wait for the line to point low to the right, away from every diamond.
        ASSERT_TRUE(game.Until([&] { return AimDegrees(*aim) < 34; }));
        game.Tap({270, 400});
        UIRestart* result = game.Find<UIRestart>();
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(game.Until([&] { return result->eGameState == EnumClass::e_BeforeRestart; })) << "cycle " << cycle;
        game.Frames(120);  // the panel glides in
        game.TapButton(result->BtnReStartListener.Get());
        ASSERT_TRUE(game.Until([&] { return start->eGameState == EnumClass::E_AfterRestart; }));
        game.Frames(2);  // the run's objects are destroyed at the end of the frame
        EXPECT_EQ(EC::TotalListenerCount(), listenersOnTitle) << "after restart " << cycle;
        EXPECT_EQ(SceneRuntime::Current().FindObjectsOfType<DiamondNeedEat>(true).size(), 1u)  // the template
            << "after restart " << cycle;
    }
    EXPECT_EQ(quiet.Count(LogLevel::Error), 0);
}
