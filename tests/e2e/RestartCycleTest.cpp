#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/GameDriver.h"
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

using support::GameDriver;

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
