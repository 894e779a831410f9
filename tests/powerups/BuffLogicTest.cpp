// The buff manager: records come on only while the ball is in play, the rocket counts down by
// diamond hits and the aim and bigger buffs by game time, and a failure ends every buff. Each
// off message carries the very record its on message carried.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/BuffAimData.h"
#include "core/BuffBiggerData.h"
#include "core/BuffRocketData.h"
#include "core/EC.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneRuntime.h"
#include "powerups/BuffLogic.h"

using namespace EnumClass;

namespace {

// Which of the two buff messages was heard; the pointer stored beside it identifies the record, so
// tests compare identity and not content.
enum class Said { On, Off };
using Heard = std::vector<std::pair<Said, const BuffBase*>>;

// The fixture drives the manager through state messages and frames, and logs each on and off
// message in the order it arrives.
class BuffLogicTest : public ::testing::Test {
protected:
    // Frames of a quarter second: ten seconds are exactly 40 frames.
    static constexpr double kFrame = 0.25;

    BuffLogicTest() {
        EC::ResetForTests();
        BuffLogic::ResetForTests();
        engine::GameObject::Create("Buffs").AddComponent<BuffLogic>();
        rt.Frame(kFrame);
        EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&BuffLogicTest::OnOn>(this), E_Multi);
        EC::AddListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&BuffLogicTest::OnOff>(this), E_Multi);
    }
    // This body runs before the members are destroyed, so the message hub is reset while the heard
    // list its listeners write to still exists.
    ~BuffLogicTest() override {
        EC::ResetForTests();
        BuffLogic::ResetForTests();
    }
    void OnOn(const ECPayload& o) { heard.emplace_back(Said::On, o.As<BuffBase>()); }
    void OnOff(const ECPayload& o) { heard.emplace_back(Said::Off, o.As<BuffBase>()); }

    static void State(E_Game_Processs s) { EC::Dispatch(MSG_GAME_PROCESS_CHANGE, s); }
    // Hands a new record to the manager and keeps a share of it for the test, so the raw pointers
    // in heard stay valid after the manager lets the record go.
    template <class T>
    std::shared_ptr<T> Add() {
        auto b = std::make_shared<T>();
        logic.AddBuff(b);
        return b;
    }
    // Plays one shot: n diamond hits, then the state that follows them. Only the hits count down a
    // rocket, and the closing state is one in which new records are taken again.
    void Hits(int n) {
        for (int i = 0; i < n; ++i) State(e_OnHitDiamond_Normal);
        State(e_OnAfterHitDiamond_Normal);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kFrame);
    }

    engine::SceneRuntime rt;
    engine::LogCapture log;
    BuffLogic& logic = BuffLogic::Instance();
    Heard heard;
};

}  // namespace

TEST_F(BuffLogicTest, RecordsAreTakenOnlyWhileTheBallIsInPlay) {
    // Two of the seven states accept a record; the diamond hit itself does not, while the state
    // after it does.
    struct Row {
        E_Game_Processs state;
        bool taken;
    } rows[] = {
        {e_On_Ball_Move, true},        {e_OnAfterHitDiamond_Normal, true}, {e_Before_Start, false},
        {e_After_Start, false},        {e_OnHitDiamond_Normal, false},     {e_Failed, false},
        {e_WillReborn, false},
    };
    for (const Row& row : rows) {
        State(e_Failed);  // no record left from the row before
        State(row.state);
        // The failure above may have sent an off message for the previous row's record, so the
        // list is emptied just before the add.
        heard.clear();
        log.Clear();
        auto b = Add<BuffBiggerData>();
        const std::string name = ProcessName(row.state);
        if (row.taken) {
            EXPECT_EQ(heard, (Heard{{Said::On, b.get()}})) << name;
            EXPECT_FALSE(logic.HasNoBuff()) << name;
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << name;
        } else {
            EXPECT_TRUE(heard.empty()) << name;
            EXPECT_TRUE(logic.HasNoBuff()) << name;
            // The refusal is logged as the fixed text followed directly by the state's name, with
            // no space between.
            EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"has failed" + name}) << name;
            EXPECT_EQ(log.Texts(engine::LogLevel::Error, engine::LogTag::NotAnError), log.Texts(engine::LogLevel::Error))
                << name << ": the game's own text, not an error of the run";
        }
    }
    State(e_On_Ball_Move);
    heard.clear();
    logic.AddBuff(nullptr);  // no record, nothing happens
    EXPECT_TRUE(logic.HasNoBuff());
    EXPECT_TRUE(heard.empty());
}

TEST_F(BuffLogicTest, RocketsEndAfterTwentyHitsOneAtATime) {
    State(e_On_Ball_Move);
    auto first = Add<BuffRocketData>();
    auto second = Add<BuffRocketData>();
    EXPECT_EQ(heard, (Heard{{Said::On, first.get()}, {Said::On, second.get()}}));
    heard.clear();

    // A record starts at 20 rounds, so 19 hits leave 1. The state after the hits takes nothing
    // off, or the rocket would already be over.
    Hits(19);
    EXPECT_EQ(first->EatRound, 1);
    EXPECT_EQ(second->EatRound, 20) << "the second rocket waits for the first";
    EXPECT_TRUE(heard.empty());
    Hits(1);
    EXPECT_EQ(heard, (Heard{{Said::Off, first.get()}}));
    // The hit that ends the first rocket is not also charged to the second, which therefore needs
    // 20 more of its own.
    EXPECT_EQ(logic.GetBuff(E_Buff_Type::E_Rocket), (std::vector<std::shared_ptr<BuffBase>>{second}));

    Hits(20);
    EXPECT_EQ(heard, (Heard{{Said::Off, first.get()}, {Said::Off, second.get()}}));
    EXPECT_TRUE(logic.HasNoBuff());
    EXPECT_TRUE(logic.GetBuff(E_Buff_Type::E_Rocket).empty());
}

TEST_F(BuffLogicTest, AimAndBiggerEndAfterTenSecondsOfGameTime) {
    State(e_On_Ball_Move);
    auto rocket = Add<BuffRocketData>();
    auto aim = Add<BuffAimData>();  // under a rocket: runs, but is never announced on
    Frames(4);
    auto bigger = Add<BuffBiggerData>();
    EXPECT_EQ(heard, (Heard{{Said::On, rocket.get()}, {Said::On, bigger.get()}}));
    heard.clear();

    // The aim has now run 4 + 35 = 39 frames, or 9.75 s. The bigger buff has run 35 frames, or
    // 8.75 s.
    Frames(35);  // the aim record has 0.25 s left
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(aim->ShowTime, 0.25f);
    Frames(1);
    // The off message is sent even though this record was never announced on, so a listener must
    // cope with an off that has no matching on.
    EXPECT_EQ(heard, (Heard{{Said::Off, aim.get()}}));
    EXPECT_EQ(logic.GetBuff(E_Buff_Type::E_Aim).size(), 0u);
    // The bigger buff joined four frames after the aim, so it stays silent for three more frames
    // and ends on the fourth, its 40th.
    Frames(3);
    EXPECT_EQ(heard.size(), 1u);
    Frames(1);
    EXPECT_EQ(heard, (Heard{{Said::Off, aim.get()}, {Said::Off, bigger.get()}}));
    EXPECT_EQ(logic.listRunTimeBuff, (std::vector<std::shared_ptr<BuffBase>>{rocket})) << "time never ends a rocket";
}

// Both records start in the same frame and reach zero on the 40th. The off messages follow the
// order of adding, so removing one must not skip or reorder the next.
TEST_F(BuffLogicTest, RecordsRunningOutInOneFrameComeOffInListOrder) {
    State(e_On_Ball_Move);
    auto bigger = Add<BuffBiggerData>();
    auto aim = Add<BuffAimData>();
    heard.clear();
    Frames(40);
    EXPECT_EQ(heard, (Heard{{Said::Off, bigger.get()}, {Said::Off, aim.get()}}));
    EXPECT_TRUE(logic.HasNoBuff());
}

TEST_F(BuffLogicTest, AFailureEndsEveryBuffInListOrder) {
    State(e_On_Ball_Move);
    auto rocket = Add<BuffRocketData>();
    auto aim = Add<BuffAimData>();
    heard.clear();
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, std::int32_t{e_Failed});  // a number is no state
    EXPECT_TRUE(heard.empty());
    State(e_Failed);
    EXPECT_EQ(heard, (Heard{{Said::Off, rocket.get()}, {Said::Off, aim.get()}}));
    EXPECT_TRUE(logic.HasNoBuff());
    // 60 frames are 15 s, and with the 25 hits below this passes both limits, 10 s and 20 hits. A
    // record that survived the failure would show up as a third message.
    Frames(60);
    Hits(25);
    EXPECT_EQ(heard.size(), 2u) << "nothing left to end";
}
