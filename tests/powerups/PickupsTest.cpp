// The power bar and its two pick-ups on a small field: a ball, a camera, the buff manager, the
// rocket and the aim pick-up, and the bar pointing at both. Contacts are handed to the pick-ups
// directly, as the physics step would.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/BuffAimData.h"
#include "core/BuffRocketData.h"
#include "core/EC.h"
#include "core/GameMain.h"
#include "core/HitType.h"
#include "core/ToolObjectData.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/physics/Collider2D.h"
#include "play/Ball.h"
#include "powerups/BuffAim.h"
#include "powerups/BuffLogic.h"
#include "powerups/BuffRocket.h"
#include "powerups/PowerbarLogic.h"

using namespace EnumClass;
using engine::GameObject;

namespace {

// The bar, both pick-ups and the buff manager are wired to each other as in play. Tests feed in
// hit messages, move the ball and step frames, then read the progress, the pick-up states and the
// records granted.
class PickupsTest : public ::testing::Test {
protected:
    // Quarter-second frames: exact in binary, so heights and times add up exactly.
    static constexpr double kFrame = 0.25;

    // The share decides which pick-up the bar draws: 0 gives the rocket, 1 the aim.
    explicit PickupsTest(float aimShare = 0) {
        EC::ResetForTests();
        BuffLogic::ResetForTests();
        PowerbarLogic::ResetForTests();
        GameMain::ResetForTests();
        // 1080 / 1920 is 0.5625, so with the orthographic size of 8 set below the visible half
        // width is 4.5.
        engine::Screen::SetSize({1080, 1920});
        // A fixed seed makes the random positions the same on every run.
        engine::Random::InitState(11);
        camera.orthographicSize = 8;

        ballObj.AddComponent<engine::Rigidbody2D>();
        ballCollider = &ballObj.AddComponent<engine::CircleCollider2D>();
        ball = &ballObj.AddComponent<Ball>();
        GameObject::Create("GameMain").AddComponent<GameMain>().MainBall = ball;
        GameObject::Create("BuffLogic").AddComponent<BuffLogic>();

        GameObject& r = GameObject::Create("BuffRocket", &root.transform());
        rocket = &r.AddComponent<BuffRocket>();
        rocket->AnimationMove1 = engine::Curve::Linear(0, 0, 100, 50);  // x = t / 2
        r.SetActive(false);
        GameObject& a = GameObject::Create("BuffAim", &root.transform());
        a.transform().SetPosition({BuffAim::POSX, 0, 0});
        aim = &a.AddComponent<BuffAim>();
        a.SetActive(false);

        bar = &GameObject::Create("PowerbarLogic").AddComponent<PowerbarLogic>();
        // The share has to be set before the first frame, since the bar makes its first draw when
        // it starts.
        bar->aimShare = aimShare;
        bar->RocketBuff = rocket;
        bar->AimtBuff = aim;
        bar->AddProgressBarChangeListener([this](const PowerbarLogic::PowerbarData& d) { told.push_back(d.ProgressValue()); });
        BuffLogic::Instance().RocketBuff = rocket;
        BuffLogic::Instance().AimtBuff = aim;

        EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&PickupsTest::OnBuffOn>(this), E_Multi);
        rt.Frame(kFrame);  // Start: listeners, callbacks, the first draw
        State(e_After_Start);
        // The buff manager takes records only while the ball is in play, so without this state a
        // contact would grant nothing.
        State(e_On_Ball_Move);
        // Drops whatever the bar reported during set-up, so tests count only their own
        // notifications.
        told.clear();
    }
    // Listeners and callbacks hold this fixture, so the shared objects are reset before its
    // members go away.
    ~PickupsTest() override {
        EC::ResetForTests();
        BuffLogic::ResetForTests();
        PowerbarLogic::ResetForTests();
        GameMain::ResetForTests();
    }
    void OnBuffOn(const ECPayload& o) { granted.push_back(o.As<BuffBase>()); }

    static void State(E_Game_Processs s) { EC::Dispatch(MSG_GAME_PROCESS_CHANGE, s); }
    // Sends one hit record holding all the given kinds. The record lives on the stack and is good
    // only while Dispatch runs, so a listener must not keep its address.
    static void Hit(std::initializer_list<Hit_Type> kinds) {
        HitType h;
        for (Hit_Type k : kinds) h.AddHitData(k);
        EC::Dispatch(MSG_HIT_DATA, &h);
    }
    static void Criticals(int n) {
        for (int i = 0; i < n; ++i) Hit({Hit_Type::E_CRILTICAL});
    }
    // Adds f to the bar as a fraction of a full one, so 0.25 is a quarter.
    static void ToolHit(float f) {
        PowerToolData d;
        d.SetPowerValue(f);
        EC::Dispatch(MSG_HIT_TOOLS, &d);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kFrame);
    }
    void PlaceBall(float x, float y) { ballObj.transform().SetPosition({x, y, 0}); }
    float Progress() const { return bar->CurrentPowerProgress(); }

    engine::SceneRuntime rt;
    engine::LogCapture log;
    GameObject& cameraObj = GameObject::Create("Main Camera");
    engine::Camera& camera = cameraObj.AddComponent<engine::Camera>();
    GameObject& ballObj = GameObject::Create("Ball");
    GameObject& root = GameObject::Create("Buffs");
    engine::CircleCollider2D* ballCollider = nullptr;
    Ball* ball = nullptr;
    BuffRocket* rocket = nullptr;
    BuffAim* aim = nullptr;
    PowerbarLogic* bar = nullptr;
    std::vector<float> told;
    std::vector<const BuffBase*> granted;
};

// A share of 1 makes every draw the aim, so filling the bar launches that pick-up instead of the
// rocket.
class AimPickupsTest : public PickupsTest {
protected:
    AimPickupsTest() : PickupsTest(1) {}
};

}  // namespace

TEST_F(PickupsTest, TenCriticalHitsFillTheBarOnTheTenthAndLaunchTheRocket) {
    ASSERT_EQ(bar->pData.BuffType(), E_Buff_Type::E_Rocket);
    PlaceBall(0, 3.7f);
    Criticals(9);
    EXPECT_LT(Progress(), 1);
    EXPECT_EQ(rocket->GetRocketState(), E_Buff_Rocket_State::E_Move_Out);
    Criticals(1);
    // The value must be exactly 1. Ten plain float additions of 0.1f end slightly above it, so the
    // fill has to be capped.
    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(rocket->GetRocketState(), E_Buff_Rocket_State::E_Move_Normal);
    EXPECT_TRUE(rocket->gameObject().activeSelf());
    // Launch height from the ball at 3.7: five above is 8.7, cut to the whole even number 8.
    EXPECT_EQ(rocket->t, 8);
    EXPECT_EQ(told.size(), 10u);
}

TEST_F(PickupsTest, ACriticalHitCountsOnceAndOnlyWithNoBuffAndNoPickUpInTheField) {
    // Two critical entries in one record still add a single tenth.
    Hit({Hit_Type::E_CRILTICAL, Hit_Type::E_LONG_HIT, Hit_Type::E_CRILTICAL});
    EXPECT_FLOAT_EQ(Progress(), 0.1f);
    Hit({Hit_Type::E_LONG_HIT, Hit_Type::E_NORMAL});
    EXPECT_FLOAT_EQ(Progress(), 0.1f);

    // A buff on restarts the fill and holds critical hits off until it is off again.
    BuffAimData on;
    // The message is sent without giving BuffLogic a record, so the message alone is enough to
    // make the bar empty itself and hold off critical hits.
    EC::Dispatch(MSG_GAME_BUFF_ON, &on);
    EXPECT_EQ(Progress(), 0);
    told.clear();
    Criticals(3);
    EXPECT_EQ(Progress(), 0);
    EXPECT_TRUE(told.empty());
    EC::Dispatch(MSG_GAME_BUFF_OFF, &on);
    EXPECT_EQ(Progress(), 0);  // an off leaves the fill alone
    Criticals(1);
    EXPECT_FLOAT_EQ(Progress(), 0.1f);

    // A pick-up in the field holds them off too; a tool hit still adds.
    aim->SetStartY();
    // The bar has drawn the rocket here, yet an aim that is still moving out blocks critical hits
    // as well: both pick-ups are checked, not just the drawn one.
    aim->SetState(E_Buff_Aim_State::E_Move_Out);
    told.clear();
    Criticals(2);
    EXPECT_FLOAT_EQ(Progress(), 0.1f);
    // A critical hit that is held off does not even notify the listeners.
    EXPECT_TRUE(told.empty());
    ToolHit(0.25f);
    EXPECT_FLOAT_EQ(Progress(), 0.35f);
}

TEST_F(PickupsTest, AToolHitFillsExactlyAndRelaunchesThePickUpFromTheBall) {
    bar->pData.ProgressValue(0.7f);
    PlaceBall(0, -2);
    // 0.7 + 0.35 would be 1.05; the bar stops at 1 and launches. From the ball at -2, five above
    // is 3, cut to the even 2.
    ToolHit(0.35f);
    EXPECT_EQ(Progress(), 1);
    ASSERT_EQ(rocket->GetRocketState(), E_Buff_Rocket_State::E_Move_Normal);
    EXPECT_EQ(rocket->t, 2);

    Frames(8);
    EXPECT_GT(rocket->t, 2);
    PlaceBall(0, 3.7f);
    told.clear();
    // The bar is already full, so its value cannot change, but the hit still notifies once and
    // restarts the climb from the ball's new height.
    ToolHit(0.5f);
    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(rocket->t, 8);
    EXPECT_EQ(rocket->cacheOriT, 8);
    EXPECT_EQ(rocket->GetRocketState(), E_Buff_Rocket_State::E_Move_Normal);

    // A tool hit while a buff runs adds too.
    BuffRocketData on;
    EC::Dispatch(MSG_GAME_BUFF_ON, &on);
    ToolHit(0.25f);
    // The buff going on emptied the bar first, so only the 0.25 of this hit is left.
    EXPECT_FLOAT_EQ(Progress(), 0.25f);
}

TEST_F(PickupsTest, HitsBeforeTheFirstDrawOnlyNotify) {
    PowerbarLogic fresh;  // never started: no draw yet
    int calls = 0;
    fresh.AddProgressBarChangeListener([&](const PowerbarLogic::PowerbarData&) { ++calls; });
    // With no kind drawn yet the amount is not added, but the listener is still called.
    fresh.OnPlusPowerData(0.5f);
    EXPECT_EQ(fresh.CurrentPowerProgress(), 0);
    EXPECT_EQ(fresh.pData.BuffType(), E_Buff_Type::E_NONE);
    EXPECT_EQ(calls, 1);
}

TEST_F(PickupsTest, TheRocketClimbsSixteenSecondsAndFlyingOutUntouchedEmptiesTheBar) {
    PlaceBall(0, 3.7f);
    Criticals(10);
    ASSERT_EQ(rocket->t, 8);
    // 63 frames are 15.75 s, one frame short of the full climb of 4 units.
    Frames(63);  // the climb's first frame is the one after the launch
    EXPECT_EQ(rocket->GetRocketState(), E_Buff_Rocket_State::E_Move_Normal);
    Frames(1);
    EXPECT_EQ(rocket->t, 12);  // 16 s at 0.25 a second
    EXPECT_EQ(Progress(), 1);
    // It points where it climbs: x = t / 2, so a step up is a step right at half the rate.
    EXPECT_NEAR(rocket->transform().eulerZ(), -std::atan2(0.5f, 1.0f) * 57.2957795f, 1e-3);
    // Reaching the top and leaving are separate steps: the rocket stands at 12 for one frame, and
    // the next one hides it and empties the bar.
    Frames(1);
    EXPECT_EQ(rocket->GetRocketState(), E_Buff_Rocket_State::E_Move_Out);
    EXPECT_FALSE(rocket->gameObject().activeSelf());
    EXPECT_EQ(Progress(), 0);

    // A contact that arrives after the rocket has gone out must not grant a buff.
    rocket->OnTriggerEnter2D(*ballCollider);
    EXPECT_TRUE(granted.empty());
}

TEST_F(PickupsTest, OneContactWithTheRocketGrantsOneRecordAndEmptiesTheBar) {
    Criticals(10);
    rocket->OnTriggerEnter2D(*ballCollider);
    // The first contact already moved the rocket out, and that state is what makes the second one
    // do nothing.
    rocket->OnTriggerEnter2D(*ballCollider);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0]->E_BuffState, E_Buff_Type::E_Rocket);
    EXPECT_EQ(rocket->GetRocketState(), E_Buff_Rocket_State::E_Move_Out);
    EXPECT_EQ(Progress(), 0);
    EXPECT_EQ(BuffLogic::Instance().GetBuff(E_Buff_Type::E_Rocket).size(), 1u);
}

TEST_F(PickupsTest, TheRocketStartsAtAWholeEvenHeightFiveAboveTheBall) {
    // Fractions are cut toward zero and odd numbers drop to the even one nearer zero: 4.2 + 5 =
    // 9.2 gives 9, then 8, while -7.5 + 5 = -2.5 gives -2.
    for (auto [y, start] : {std::pair{3.7f, 8.0f}, {4.2f, 8.0f}, {-7.5f, -2.0f}, {-2.0f, 2.0f}}) {
        rocket->SetStartY(y);
        EXPECT_EQ(rocket->t, start) << y;
        EXPECT_EQ(rocket->cacheOriT, start) << y;
    }
}

TEST_F(PickupsTest, EveryStateChangeIsReported) {
    int rocketCalls = 0, aimCalls = 0;
    rocket->OnAddBuffStateChange([&](BuffObject& b) { rocketCalls += &b == rocket; });
    aim->OnAddBuffStateChange([&](BuffObject& b) { aimCalls += &b == aim; });
    rocket->SetState(E_Buff_Rocket_State::E_Move_Out);
    // Setting the state it already has is reported too, so a callback cannot assume that the state
    // differs from the last one.
    rocket->SetState(E_Buff_Rocket_State::E_Move_Out);
    aim->SetState(E_Buff_Aim_State::E_Move_Out_Over);
    aim->SetState(E_Buff_Aim_State::E_Move_Out_Over);
    aim->SetState(E_Buff_Aim_State::E_Move_Normal);
    EXPECT_EQ(rocketCalls, 2);
    EXPECT_EQ(aimCalls, 3);
}

// With a share of 0.5 the aim begins at exactly 0.5. The ends matter as well: a draw of 1 with no
// share stays a rocket, and a draw of 0 with a full share is an aim.
TEST_F(PickupsTest, TheDrawGivesTheRocketUnlessTheAimHasAShare) {
    struct Row {
        float r, share;
        E_Buff_Type kind;
    } rows[] = {
        {0, 0, E_Buff_Type::E_Rocket},   {1, 0, E_Buff_Type::E_Rocket},   {0.49f, 0.5f, E_Buff_Type::E_Rocket},
        {0.5f, 0.5f, E_Buff_Type::E_Aim}, {1, 0.5f, E_Buff_Type::E_Aim},   {0, 1, E_Buff_Type::E_Aim},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PowerbarLogic::DrawBuffType(row.r, row.share), row.kind) << row.r << " " << row.share;
}

TEST_F(AimPickupsTest, TheAimWandersInTheVisibleWidthInTheBandAndClearOfTheBall) {
    ASSERT_EQ(bar->pData.BuffType(), E_Buff_Type::E_Aim);
    PlaceBall(1, -2);
    Criticals(10);
    ASSERT_EQ(aim->GetAimState(), E_Buff_Aim_State::E_Move_Normal);
    // Half the visible width: 8 × 0.5625 = 4.5 to each side of the camera at 0.
    EXPECT_FLOAT_EQ(aim->leftDown.x, -4.5f);
    EXPECT_FLOAT_EQ(aim->rightUp.x, 4.5f);
    EXPECT_FLOAT_EQ(aim->rightUp.y, 8);
    EXPECT_FLOAT_EQ(aim->needPosY, 0.2f);
    EXPECT_FLOAT_EQ(aim->transform().position().x, BuffAim::POSX);  // in from the side
    EXPECT_FLOAT_EQ(aim->transform().position().y, 0.2f);
    // The ball is moved before every pick, so the distance rule is tried against many places and
    // not just one.
    for (int i = 0; i < 500; ++i) {
        PlaceBall(engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(-2.0f, 6.0f));
        aim->RandomPos();
        const engine::Vector3 b = ballObj.transform().position();
        EXPECT_GE(aim->target.x, -4.5f);
        EXPECT_LE(aim->target.x, 4.5f);
        EXPECT_GE(aim->target.y, 0.2f);
        // The band is 8 high and starts at needPosY: 0.2 + 8 = 8.2.
        EXPECT_LE(aim->target.y, 8.2f);
        // A target closer than 2 to the ball would put the pick-up almost in its path, so such a
        // position must not be chosen.
        EXPECT_GE(std::hypot(aim->target.x - b.x, aim->target.y - b.y), 2.0f);
    }
}

TEST_F(AimPickupsTest, AfterTwentySecondsTheAimDriftsOutUntouchableAndHides) {
    PlaceBall(0, -2);
    Criticals(10);
    ASSERT_EQ(aim->GetAimState(), E_Buff_Aim_State::E_Move_Normal);
    // 79 frames are 19.75 s; the next one completes the 20 s.
    Frames(79);
    EXPECT_EQ(aim->GetAimState(), E_Buff_Aim_State::E_Move_Normal);
    Frames(1);
    ASSERT_EQ(aim->GetAimState(), E_Buff_Aim_State::E_Move_Out);
    // The aim leaves by the side it is on when the drift starts, so the side is noted before it
    // moves further; an x of exactly 0 counts as left.
    const float side = aim->transform().position().x > 0 ? BuffAim::POSX : -BuffAim::POSX;
    aim->OnTriggerEnter2D(*ballCollider);
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(Progress(), 1);  // still in the field
    told.clear();
    // A drifting aim can no longer be caught, but it still counts as in the field, so this hit is
    // ignored.
    Criticals(1);
    EXPECT_TRUE(told.empty());

    // The cap of 200 frames, or 50 s, turns a drift that never ends into a failed check instead of
    // a hang.
    for (int i = 0; i < 200 && aim->GetAimState() == E_Buff_Aim_State::E_Move_Out; ++i) Frames(1);
    EXPECT_EQ(aim->GetAimState(), E_Buff_Aim_State::E_Move_Out_Over);
    EXPECT_FALSE(aim->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(aim->transform().position().x, side);
    // The wander time is back at its full value, ready for the next launch.
    EXPECT_EQ(aim->period, BuffAim::T);
    // The bar is emptied only once the drift is over, not when it begins.
    EXPECT_EQ(Progress(), 0);
}

TEST_F(AimPickupsTest, TouchingTheWanderingAimGrantsTheAimBuff) {
    Criticals(10);
    aim->OnTriggerEnter2D(*ballCollider);
    // The second contact finds the aim already taken, so a single record is granted.
    aim->OnTriggerEnter2D(*ballCollider);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0]->E_BuffState, E_Buff_Type::E_Aim);
    EXPECT_FALSE(aim->gameObject().activeSelf());
    EXPECT_EQ(Progress(), 0);
}
