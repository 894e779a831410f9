// The result panel: the end of a run turns into e_BeforeRestart and a glide in; the score,
// record marker and meter texts; the restart button brings the title back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SoundContent.h"
#include "core/EC.h"
#include "core/SaveFile.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "ui/ScreenSlide.h"
#include "ui/ScreensWorld.h"
#include "ui/UIRestart.h"
#include "ui/UIStart.h"

using namespace EnumClass;
using engine::GameObject;

namespace {

class UIRestartTest : public screens_test::ScreensWorld {
protected:
    UIRestartTest() { Build(); }
    UIRestart& panel() { return *screens.restart; }
    engine::Vector3 Pos() { return panel().transform().position(); }
};

}  // namespace

TEST_F(UIRestartTest, TheEndOfARunBringsThePanelInAndRestartSendsItAwayAndTheTitleBack) {
    EXPECT_EQ(Pos(), ScreenSlide::kOffScreen) << "parked from the start";
    EXPECT_TRUE(panel().gameObject().activeSelf());
    EXPECT_EQ(panel().oriV, (engine::Vector3{540, 960, 0}));

    screens_test::StateLog log;
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_On_StartButtonTransition);
    engine::Time::SetTimeScale(0.2f);  // the failure's slow motion
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_WillShowRestart);
    // Dispatches nest: a listener registered after the panel hears 23 inside the dispatch of 21.
    EXPECT_EQ(log.states, (std::vector<E_Game_Processs>{e_On_StartButtonTransition, e_BeforeRestart, e_WillShowRestart}));
    EXPECT_EQ(panel().eGameState, e_BeforeRestart);
    Frames(60);
    EXPECT_LT(engine::Vector3::Distance(Pos(), panel().oriV), 1);

    engine::LogCapture lines;
    audio().ClearPlayRequests();
    log.states.clear();
    TapObject(panel().BtnReStartListener->gameObject());
    EXPECT_TRUE(lines.Contains("Restart"));
    EXPECT_EQ(Pos(), ScreenSlide::kOffScreen);
    EXPECT_EQ(log.states, std::vector<E_Game_Processs>{E_AfterRestart});
    ASSERT_EQ(audio().PlayRequests().size(), 1u);
    EXPECT_EQ(audio().PlayRequests()[0].buffer, content::GameSoundClips().click1->Buffer());
    EXPECT_EQ(screens.start->eGameState, E_AfterRestart);
    Frames(5);
    EXPECT_EQ(Pos(), ScreenSlide::kOffScreen) << "stays parked until the next run ends";
}

TEST_F(UIRestartTest, ScoreTextAndRecordMarkerCompareWithTheBestSavedBeforeTheRun) {
    SaveFile::Instance().SaveBestScore(10);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_After_Start);  // a run begins
    struct Row {
        std::int32_t score;
        const char* text;
        bool record;
    } rows[] = {{9, "分数:9", false}, {10, "分数:10", false}, {11, "分数:11", true}, {0, "分数:0", false}};
    for (const Row& row : rows) {
        EC::Dispatch(MSG_GAME_SCORE_CHANGE, row.score);
        EXPECT_EQ(panel().Score, row.score);
        EXPECT_EQ(panel().TextCore->text, row.text);
        EXPECT_EQ(panel().NewHigh->activeSelf(), row.record) << row.score;
    }

    // The best-score label saves every new best from the score message, possibly before the
    // panel hears it: the marker still compares with the best of before the run.
    SaveFile::Instance().SaveBestScore(12);
    EC::Dispatch(MSG_GAME_SCORE_CHANGE, std::int32_t{12});
    EXPECT_TRUE(panel().NewHigh->activeSelf());
    // The same score again changes nothing.
    SaveFile::Instance().SaveBestScore(5);
    EC::Dispatch(MSG_GAME_SCORE_CHANGE, std::int32_t{12});
    EXPECT_TRUE(panel().NewHigh->activeSelf());
    EC::Dispatch(MSG_GAME_SCORE_CHANGE, e_Failed);  // a state, not a score
    EC::Dispatch(MSG_GAME_SCORE_CHANGE);
    EXPECT_EQ(panel().Score, 12);

    // The next run compares with what the last one left saved.
    SaveFile::Instance().SaveBestScore(12);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_After_Start);
    EC::Dispatch(MSG_GAME_SCORE_CHANGE, std::int32_t{0});
    EC::Dispatch(MSG_GAME_SCORE_CHANGE, std::int32_t{12});
    EXPECT_FALSE(panel().NewHigh->activeSelf()) << "equal is no record";
    EC::Dispatch(MSG_GAME_SCORE_CHANGE, std::int32_t{13});
    EXPECT_TRUE(panel().NewHigh->activeSelf());
}

TEST_F(UIRestartTest, TheMeterShowsItsDigitsAndAnM) {
    EC::Dispatch(MSG_GAME_METER_CHANGE, std::int32_t{37});
    EXPECT_EQ(panel().TextMexter->text, "37M");
    EXPECT_EQ(panel().Meter, 37);
}

TEST_F(UIRestartTest, ListensFromItsCreationUntilItIsDestroyed) {
    EXPECT_EQ(EC::ListenerCount(MSG_GAME_SCORE_CHANGE), 1u);
    EXPECT_EQ(EC::ListenerCount(MSG_GAME_METER_CHANGE), 1u);
    const std::size_t before = EC::TotalListenerCount();
    GameObject::Destroy(panel().gameObject());
    Frames(1);
    EXPECT_EQ(EC::TotalListenerCount(), before - 3);
    EXPECT_EQ(EC::ListenerCount(MSG_GAME_SCORE_CHANGE), 0u);
}
