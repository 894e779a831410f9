// The result card of the assembled game: the new-record marker shows exactly when the run's
// score beats the best score held before the run, although the HUD's best label has already
// saved the new best by the time the card hears the score.
#include <gtest/gtest.h>

#include <string>

#include "PlayField.h"
#include "core/SaveFile.h"
#include "engine/base/Log.h"
#include "engine/scene/PlayerPrefs.h"
#include "support/GameDriver.h"
#include "ui/UIRestart.h"

using namespace EnumClass;
using support::GameDriver;

TEST(ResultCard, TheNewRecordMarkerComparesWithTheBestBeforeTheRun) {
    struct Row {
        int bestBefore;
        bool marker;
    } rows[] = {{0, true}, {1, true}, {2, false}, {5, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE("best before the run " + std::to_string(row.bestBefore));
        engine::LogCapture quiet;
        GameDriver game({.beforeScene = [&] { engine::PlayerPrefs::SetInt(SaveFile::kBestScoreKey, row.bestBefore); }});
        game.Frames(5);
        ASSERT_TRUE(game.StartRun());
        game.Frames(60);

        // One hit straight at a diamond's centre: 2 points.
        e2e::ClearField();
        Ball* ball = game.Find<Ball>();
        AimOperate* aim = game.Find<AimOperate>();
        ASSERT_NE(e2e::PlaceDiamond(ball->transform().position() + engine::Vector3{0, 2.5f, 0}), nullptr);
        e2e::FixAim(*aim, 90);
        game.Frames(2);
        game.Tap(e2e::FieldPoint(), 0);
        ASSERT_TRUE(game.Until([&] { return aim->eGameState == e_OnAfterHitDiamond_Normal; }, 120));
        game.Frames(5);

        ASSERT_TRUE(e2e::FailRun(game));
        UIRestart* card = game.Find<UIRestart>();
        ASSERT_TRUE(game.Until([&] { return card->eGameState == e_BeforeRestart; }, 300));
        EXPECT_EQ(card->TextCore->text, "分数:2");
        EXPECT_EQ(card->NewHigh->activeSelf(), row.marker);
        EXPECT_EQ(SaveFile::Instance().BESTSCORE(), std::max(row.bestBefore, 2)) << "the best is saved as before";
    }
}
