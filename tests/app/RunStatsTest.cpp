// The run summary learns how each rebirth was paid for from the bus alone: a life from the
// word tool is banked until the next failure, which it then pays for; any other rebirth was a
// video's. A rebirth counts when it happens (e_WillReborn), and a restart loses a life not spent.
#include "RunStats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BuffAimData.h"
#include "core/EC.h"
#include "core/ScoreCalculate.h"
#include "e2e/PlayField.h"
#include "engine/base/Log.h"
#include "engine/scene/physics/Collider2D.h"
#include "powerups/BuffLogic.h"
#include "powerups/BulletToolsObject.h"
#include "powerups/PowerToolsObject.h"
#include "powerups/WordToolObject.h"
#include "support/GameDriver.h"

using namespace EnumClass;

namespace {

// One message on the bus: a process state, or (life) the word tool's new life.
struct Msg {
    E_Game_Processs state = e_Before_Start;
    bool life = false;
};
constexpr Msg kLife{e_Before_Start, true};
Msg S(E_Game_Processs s) { return {s, false}; }

void Send(const std::vector<Msg>& road) {
    for (const Msg& m : road) {
        if (m.life) EC::Dispatch(MSG_HAS_A_NEW_LIFE);
        else EC::Dispatch(MSG_GAME_PROCESS_CHANGE, m.state);
    }
}


// A run started in the real game, its field cleared of diamonds and obstacles.
void StartOnAClearField(support::GameDriver& game) {
    game.Frames(5);
    ASSERT_TRUE(game.StartRun());
    game.Frames(30);
    e2e::ClearField();
}

// Statistics that hear the bus for as long as they live.
struct ListeningStats : RunStats {
    ListeningStats() { Attach(); }
    ~ListeningStats() { Detach(); }
};

}  // namespace

TEST(RunStats, EachRebirthIsPaidByABankedLifeOrElseByAVideo) {
    // The roads as the failure logic sends them: a run ended (the result panel comes inside
    // the failure), a rebirth starting with the failure and reborn after the delay.
    const std::vector<Msg> start{S(e_On_StartButtonTransition), S(e_After_Start)};
    const std::vector<Msg> ended{S(e_WillShowRestart), S(e_BeforeRestart), S(e_Failed)};
    const std::vector<Msg> reborn{S(e_Failed), S(e_Failed), S(e_On_Ball_Auto_Move), S(e_WillReborn),
                                  S(e_Ball_Force_Stop)};
    const std::vector<Msg> restart{S(E_OnRestartTransation), S(E_AfterRestart)};
    auto cat = [](std::initializer_list<std::vector<Msg>> parts) {
        std::vector<Msg> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    struct Row {
        const char* name;
        std::vector<Msg> road;
        int life, video, failures;
    };
    const Row rows[] = {
        {"a video rebirth", cat({start, reborn}), 0, 1, 1},
        {"a banked life", cat({start, {kLife}, reborn}), 1, 0, 1},
        {"the life spent, then a video", cat({start, {kLife}, reborn, reborn}), 1, 1, 2},
        {"a life banked during a rebirth's delay pays for the next",
         cat({start, {kLife, S(e_Failed), kLife, S(e_WillReborn), S(e_Ball_Force_Stop)}, reborn}), 2, 0, 2},
        {"a life banked too late for its run is lost at the restart",
         cat({start, ended, {kLife}, restart, start, reborn}), 0, 1, 2},
        {"the program ends before the reborn: not yet counted", cat({start, {kLife, S(e_Failed)}}), 0, 0, 1},
        {"a run that simply ends", cat({start, ended, restart}), 0, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EC::ResetForTests();
        RunStats stats;
        stats.Attach();
        Send(row.road);
        stats.Detach();
        EXPECT_EQ(stats.rebirthsByLife, row.life);
        EXPECT_EQ(stats.rebirthsByVideo, row.video);
        EXPECT_EQ(stats.rebirths, row.life + row.video);
        EXPECT_EQ(stats.failures, row.failures);
        const nlohmann::json summary = stats.Summary(0);
        EXPECT_EQ(summary["rebirths"], (nlohmann::json{{"life", row.life}, {"video", row.video}}));
    }
    EC::ResetForTests();
}

// Every life the word banks is counted, spent or not.
TEST(RunStats, CountsEachLifeTheWordBanks) {
    EC::ResetForTests();
    RunStats stats;
    stats.Attach();
    Send({S(e_After_Start), kLife, S(e_Failed), S(e_WillReborn), kLife});
    stats.Detach();
    EXPECT_EQ(stats.Summary(0)["lives"], 2);
    EC::ResetForTests();
}

// A tool the ball takes counts once under its own name; the stop of a rebirth is no tool hit,
// even with a tool on show.
TEST(RunStats, CountsTheToolsTheBallTakesInTheGame) {
    engine::LogCapture quiet;
    support::GameDriver game;
    ASSERT_NO_FATAL_FAILURE(StartOnAClearField(game));
    ListeningStats stats;
    engine::SceneRuntime& rt = engine::SceneRuntime::Current();
    Ball* ball = rt.FindObjectOfType<Ball>();
    engine::Collider2D& touch = *ball->gameObject().GetComponent<engine::Collider2D>();
    const auto first = []<class T>() {
        const std::vector<T*> copies = e2e::RunCopies<T>();
        return copies.empty() ? nullptr : copies.front();
    };
    auto* power = first.operator()<PowerToolsObject>();
    auto* word = first.operator()<WordToolObject>();
    auto* turret = first.operator()<BulletToolsObject>();
    ASSERT_TRUE(power && word && turret);

    power->Show();
    game.Frames(20);
    power->OnTriggerEnter2D(touch);
    for (Word_Type w : {Word_Type::L, Word_Type::I, Word_Type::F, Word_Type::E}) {
        word->rad = w;
        word->Show();
        game.Frames(10);
        word->listAllSingleWords[static_cast<std::size_t>(w)]->OnTriggerEnter2D(touch);
    }
    ScoreCalculate::Instance().score = 29;
    turret->GameProcessChange(e_OnAfterHitDiamond_Normal);
    ASSERT_EQ(turret->bulletToolState, BulletToolsObject::e_show_but_not_shoot);
    turret->OnTriggerEnter2D(touch);
    EXPECT_EQ(stats.Summary(0)["tools"], (nlohmann::json{{"power", 1}, {"word", 4}, {"bullet", 1}}));
    EXPECT_EQ(stats.Summary(0)["lives"], 1);

    // The banked life brings the ball back while a power target and a turret wait.
    game.Frames(60 * 4);  // the turret has fired and hidden
    power->Show();
    turret->GameProcessChange(e_OnAfterHitDiamond_Normal);
    ASSERT_EQ(turret->bulletToolState, BulletToolsObject::e_show_but_not_shoot);
    ASSERT_TRUE(e2e::FailRun(game));
    ASSERT_TRUE(game.Until([&] { return stats.rebirthsByLife == 1; }, 600));
    game.Frames(30);
    EXPECT_EQ(stats.Summary(0)["tools"], (nlohmann::json{{"power", 1}, {"word", 4}, {"bullet", 1}}));
}

// The aim buff stops the ball too (its long line starts from where the ball is); a power
// target on show meanwhile was not taken.
TEST(RunStats, TheAimBuffsStopIsNoToolHit) {
    engine::LogCapture quiet;
    support::GameDriver game;
    ASSERT_NO_FATAL_FAILURE(StartOnAClearField(game));
    ListeningStats stats;
    const std::vector<PowerToolsObject*> copies = e2e::RunCopies<PowerToolsObject>();
    PowerToolsObject* power = copies.empty() ? nullptr : copies.back();
    ASSERT_NE(power, nullptr);
    power->Show();
    ASSERT_EQ(power->showState, PowerToolsObject::e_show);
    BuffLogic::Instance().eGameState = e_OnAfterHitDiamond_Normal;
    BuffLogic::Instance().AddBuff(std::make_shared<BuffAimData>());
    EXPECT_EQ(stats.aimBuffs, 1);
    EXPECT_EQ(stats.Summary(0)["tools"]["power"], 0);
}
