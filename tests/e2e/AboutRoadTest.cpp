// The about card on the assembled game scene: brought in from the title's 关于 button, it is
// hidden and sent out when the player presses start from under it, stays away for the run,
// and after a restart glides in again from off-screen.
#include <gtest/gtest.h>

#include "PlayField.h"
#include "engine/base/Log.h"
#include "support/GameDriver.h"
#include "ui/UIAbout.h"
#include "ui/UIRestart.h"
#include "ui/UIStart.h"

using namespace EnumClass;
using support::GameDriver;

namespace {

UIEventListener* Control(const char* name) {
    for (UIEventListener* c : engine::SceneRuntime::Current().FindObjectsOfType<UIEventListener>())
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

}  // namespace

TEST(AboutRoad, StartingARunHidesTheCardAndARestartBringsItBackFromOffScreen) {
    engine::LogCapture quiet;
    GameDriver game;
    game.Frames(5);
    UIStart* start = game.Find<UIStart>();
    UIAbout* about = game.Find<UIAbout>();
    AimOperate* aim = game.Find<AimOperate>();
    ASSERT_TRUE(start && about && aim && about->UIAboutDetail);
    engine::GameObject& card = *about->UIAboutDetail;
    auto x = [&] { return card.transform().position().x; };

    game.TapButton(Control("BtnAbout"));
    game.Frames(30);
    ASSERT_TRUE(card.activeSelf());
    ASSERT_NEAR(x(), UIAbout::kOnX, 0.5f);

    game.TapButton(start->BtnStartListener.Get());
    EXPECT_FALSE(card.activeSelf()) << "the card is hidden as the run starts";
    EXPECT_EQ(about->eAboutShowState, UIAbout::e_off);
    ASSERT_TRUE(game.Until([&] { return aim->eGameState == e_After_Start; }));
    game.Frames(60);
    EXPECT_FALSE(card.activeSelf());
    EXPECT_NEAR(x(), UIAbout::kOffX, 0.5f) << "and out of the way";

    ASSERT_TRUE(e2e::FailRun(game));
    UIRestart* result = game.Find<UIRestart>();
    ASSERT_TRUE(game.Until([&] { return result->eGameState == e_BeforeRestart; }, 600));
    game.Frames(120);
    game.TapButton(result->BtnReStartListener.Get());
    ASSERT_TRUE(game.Until([&] { return start->eGameState == E_AfterRestart; }, 10));

    // The title's button is back with the artwork; the card comes in from the right again.
    game.TapButton(Control("BtnAbout"), /*settle*/ 0);
    game.Frames(1);  // the release: the click and the frame's own step
    EXPECT_TRUE(card.activeSelf());
    EXPECT_EQ(about->eAboutShowState, UIAbout::e_on);
    EXPECT_GT(x(), 3000) << "it starts from off-screen, not where it was hidden";
    game.Frames(30);
    EXPECT_NEAR(x(), UIAbout::kOnX, 0.5f);
}
