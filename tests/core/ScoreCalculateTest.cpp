// The run's score: hit records add their points, a new run or a restart clears it, and every
// change is announced as the new total.
#include <gtest/gtest.h>

#include <vector>

#include "core/BuffAimData.h"
#include "core/EC.h"
#include "core/HitType.h"
#include "core/ScoreCalculate.h"
#include "engine/scene/SceneRuntime.h"

using namespace EnumClass;

namespace {

// Drives the score component through messages alone, as the game would. Hit() wraps hit kinds in a
// record and dispatches it, the component adds up the points and sends the new total, and OnScore
// notes that total in `announced`, so a test can compare both the stored score and the sequence of
// announcements. Listeners and the singleton are static state shared between tests, so they are
// reset before and after each one.
class ScoreCalculateTest : public ::testing::Test {
protected:
    ScoreCalculateTest() {
        EC::ResetForTests();
        ScoreCalculate::ResetForTests();
        engine::GameObject::Create("Score").AddComponent<ScoreCalculate>();
        // Runs before OnScore is added, so `announced` starts empty whatever this first frame
        // sends.
        rt.Frame(1.0 / 60);
        EC::AddListener(MSG_GAME_SCORE_CHANGE, ECListener::Bind<&ScoreCalculateTest::OnScore>(this), E_Multi);
    }
    ~ScoreCalculateTest() override {
        EC::ResetForTests();
        ScoreCalculate::ResetForTests();
    }
    // A payload that is not an int is kept as -999 rather than skipped, so it breaks the
    // comparison.
    void OnScore(const ECPayload& o) { announced.push_back(o.IsInt() ? o.Int() : -999); }
    void Hit(std::vector<Hit_Type> list) {
        // The record lives on this stack frame and travels by address, so it is only valid until
        // Dispatch returns.
        HitType h;
        for (Hit_Type e : list) h.AddHitData(e);
        EC::Dispatch(MSG_HIT_DATA, &h);
    }

    engine::SceneRuntime rt;
    std::vector<int> announced;
};

}  // namespace

TEST_F(ScoreCalculateTest, HitsAddTheirPointsAndAnnounceTheTotal) {
    Hit({Hit_Type::E_NORMAL});
    Hit({Hit_Type::E_CONTINOUS, Hit_Type::E_CRILTICAL});
    Hit({});  // nothing added, but the total is still announced
    EXPECT_EQ(ScoreCalculate::Instance().Score(), 13);
    EXPECT_EQ(announced, (std::vector<int>{1, 13, 13}));

    // Payloads that are no hit record add nothing and announce nothing.
    BuffAimData notAHit;
    EC::Dispatch(MSG_HIT_DATA, std::int32_t{5});
    EC::Dispatch(MSG_HIT_DATA, &notAHit);
    EC::Dispatch(MSG_HIT_DATA);
    EXPECT_EQ(ScoreCalculate::Instance().Score(), 13);
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(ScoreCalculateTest, OnlyARunStartOrARestartClearsTheScore) {
    struct Row {
        E_Game_Processs state;
        bool clears;
    } rows[] = {
        {e_After_Start, true},      {E_AfterRestart, true},  {e_Failed, false},
        {e_WillReborn, false},      {e_OnHitDiamond_Normal, false}, {e_BeforeRestart, false},
    };
    for (const Row& row : rows) {
        Hit({Hit_Type::E_CRILTICAL, Hit_Type::E_LONG_HIT});
        // Rows that don't clear leave their points for the next row, so the expected value is read
        // afresh after the hit.
        const int before = ScoreCalculate::Instance().Score();
        // Forgets the hit's own announcement, leaving just what the state change causes.
        announced.clear();
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, row.state);
        EXPECT_EQ(ScoreCalculate::Instance().eGameState, row.state);
        EXPECT_EQ(ScoreCalculate::Instance().Score(), row.clears ? 0 : before) << ProcessName(row.state);
        EXPECT_EQ(announced, row.clears ? std::vector<int>{0} : std::vector<int>{}) << ProcessName(row.state);
    }
    // A start twice in a row announces 0 twice.
    announced.clear();
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_After_Start);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_After_Start);
    EXPECT_EQ(announced, (std::vector<int>{0, 0}));
}

TEST_F(ScoreCalculateTest, StopsListeningWhenDestroyed) {
    // This count includes the fixture's OnScore, which stays. The two that go are the component's
    // own, for hits and for state changes.
    const std::size_t withScore = EC::TotalListenerCount();
    engine::GameObject::Destroy(ScoreCalculate::Instance().gameObject());
    rt.Frame(1.0 / 60);
    EXPECT_EQ(EC::TotalListenerCount(), withScore - 2);
}
