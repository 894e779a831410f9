// The ball: straight flight at the speed its curves give, the process message of every step
// in which it moves, its answers to the three buffs, and the four seconds of invincibility
// after a rebirth or a rocket.
#include <gtest/gtest.h>

#include <vector>

#include "core/BuffAimData.h"
#include "core/BuffBiggerData.h"
#include "core/BuffRocketData.h"
#include "core/EC.h"
#include "core/GameMain.h"
#include "core/HitType.h"
#include "core/TimeManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "engine/scene/ui/Text.h"
#include "fx/InvincibleColorTransition.h"
#include "fx/InvincibleHUD.h"
#include "level/SceneObjectCreator.h"
#include "play/AutoGaming.h"
#include "play/Ball.h"

using namespace EnumClass;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Quarter-second frames: ten units a second is 2.5 a frame, four seconds are 16 frames.
constexpr double kFrame = 0.25;

// The runtime is the first member, so it exists before the initialisers below create objects, and
// it is destroyed after the other members. Each new object must be declared after the objects it
// refers to: the trail needs ballObject, for example.
class BallTest : public ::testing::Test {
protected:
    // The body runs after the member initialisers, so the Ball component already exists when the
    // shared services are reset. Its listeners must survive these resets, because they are
    // expected to answer from the first test message on.
    BallTest() {
        EC::ResetForTests();
        TimeManager::ResetForTests();
        GameMain::ResetForTests();
        SceneObjectCreator::ResetForTests();
        // Only a bare Camera is attached, without CameraMoveLogic, so a change of its position in
        // these tests comes from the ball.
        camera.AddComponent<engine::Camera>();
        camera.transform().SetLocalPosition({0, 2.2f, -10});
        GameObject::Create("Game").AddComponent<GameMain>().MainBall = &ball;
        ball.ObjectType = E_Main_Ball;
        // Both curves stay at 1, so the table of steps can use plain speeds: 10 units a second in
        // flight and 9 in auto-move. Tests of the curves replace them.
        ball.SpeedRatio = engine::Curve::Constant(0, 1, 1);
        ball.AutoGameSpeedRatio = engine::Curve::Constant(0, 1, 1);
        ball.transform().SetLocalScale(Ball::kNormalScale);
        ball.GPartEfx = &trail;
        GameObject& glowObject = GameObject::Create("Glow", &ballObject.transform());
        glowObject.AddComponent<engine::SpriteRenderer>();
        ball.ColorTrans = &glowObject.AddComponent<InvincibleColorTransition>();
        GameObject& word = GameObject::Create("Word");
        text = &word.AddComponent<engine::Text>();
        ball.InvincibleHUDTrans = &word.AddComponent<InvincibleHUD>();
        // This frame runs before the recorder below is added, so messages sent while the
        // components start don't reach states.
        rt.Frame(kFrame);
        EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&BallTest::OnState>(this), E_Multi);
    }
    // The destructor body runs before the members are destroyed, so the services are reset while
    // the scene objects still exist.
    ~BallTest() override {
        EC::ResetForTests();
        TimeManager::ResetForTests();
        GameMain::ResetForTests();
        SceneObjectCreator::ResetForTests();
    }
    // Keeps the messages in order of arrival. Tests clear the list after their setup, so that it
    // holds only what the step under test said.
    void OnState(const ECPayload& o) { states.push_back(o.Process()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kFrame);
    }
    bool GlowShown() const { return ball.ColorTrans->gameObject().activeSelf(); }

    engine::SceneRuntime rt;
    GameObject& camera = GameObject::Create("Main Camera");
    GameObject& ballObject = GameObject::Create("Ball");
    Ball& ball = ballObject.AddComponent<Ball>();
    GameObject& trail = GameObject::Create("Trail", &ballObject.transform());
    engine::Text* text = nullptr;
    std::vector<E_Game_Processs> states;
};

}  // namespace

// The direction is normalised, so its length doesn't change the speed: {3, 4} becomes {0.6, 0.8},
// and 2.5 units a frame give {1.5, 2}. In auto-move, 9 units a second for 0.25 s give 2.25 down.
// Each row covers two steps, one made by the launch and one by the frame.
TEST_F(BallTest, FliesStraightAndAnnouncesEveryStepInWhichItMoves) {
    struct Row {
        const char* what;
        E_Ball_State state;
        Vector2 direction;
        Vector3 perStep;
        std::vector<E_Game_Processs> said;  // over the two steps
        bool trail;
    } rows[] = {
        {"flying, any length of direction", E_Ball_State::E_Move, {3, 4}, {1.5f, 2, 0}, {e_On_Ball_Move, e_On_Ball_Move}, true},
        {"flying with no direction", E_Ball_State::E_Move, {0, 0}, {}, {e_On_Ball_Move, e_On_Ball_Move}, true},
        {"auto-moving at nine units a second", E_Ball_State::E_Auto_Move, {0, -2}, {0, -2.25f, 0},
         {e_On_Ball_Auto_Move, e_On_Ball_Auto_Move}, true},
        {"stopped", E_Ball_State::E_Stop, {1, 0}, {}, {}, false},
    };
    for (const Row& row : rows) {
        // Written straight to the field because SetBallState makes a step of its own. Were the
        // ball still in the state of the row before, SetSpeedVector would move it and add a
        // message before this launch.
        ball.e_Ball_State = E_Ball_State::E_Stop;
        ball.transform().SetPosition({0, 0, 0});
        states.clear();
        // As a launch does it: the direction (a step at rest), then the state (a step in it).
        ball.SetSpeedVector(row.direction);
        ball.SetBallState(row.state);
        EXPECT_EQ(ball.transform().position(), row.perStep) << row.what << ": the launch moves at once";
        Frames(1);
        // The launch made the first step and this single frame the second, so the distance is
        // twice perStep.
        EXPECT_EQ(ball.transform().position(), row.perStep * 2) << row.what;
        EXPECT_EQ(states, row.said) << row.what;
        EXPECT_EQ(trail.activeSelf(), row.trail) << row.what;
        EXPECT_EQ(ball.Ball_State(), row.state) << row.what;
        // t gains the frame time in each moving step: 2 × 0.25 = 0.5. At a stop it stays 0.
        EXPECT_FLOAT_EQ(ball.t, row.state == E_Ball_State::E_Stop ? 0.f : 0.5f) << row.what;
    }
}

TEST_F(BallTest, SpeedFollowsTheCurveFromEachNewDirectionAndAChargingRocketShakesTheCamera) {
    // The ratio falls from 2 to 1 within a second. The two steps therefore cover 2.5 × 2 = 5 and
    // 2.5 × 1.75 = 4.375 units, 9.375 in all, and the step after the new direction adds another 5.
    ball.SpeedRatio = engine::Curve::Linear(0, 2, 1, 1);
    ball.SetSpeedVector({0, 1});
    ball.SetBallState(E_Ball_State::E_Move);  // curve at 0: 2
    Frames(1);                                // curve at 0.25: 1.75
    EXPECT_FLOAT_EQ(ball.transform().position().y, 2.5f * 2 + 2.5f * 1.75f);
    ball.SetSpeedVector({0, 1});  // t back to 0: the next step is fast again
    EXPECT_FLOAT_EQ(ball.transform().position().y, 2.5f * 3.75f + 2.5f * 2);

    // Auto-move below 0.22 of its speed trembles the camera, above it does not.
    ball.AutoGameSpeedRatio = engine::Curve::Linear(0, 0.1f, 1, 1.1f);
    const Vector3 rest = camera.transform().localPosition();
    ball.SetSpeedVector({1, 0});
    ball.SetBallState(E_Ball_State::E_Auto_Move);
    const Vector3 shaken = camera.transform().localPosition();
    // The ball adds its shake to the camera's position and keeps the last offset in deltaShakePos,
    // so both can be compared without knowing the random values.
    EXPECT_EQ(shaken, rest + ball.deltaShakePos);
    EXPECT_LE(ball.deltaShakePos.Magnitude(), 1.0f / 15 + 1e-6f);
    // A shake with a z part would change the camera's depth of -10.
    EXPECT_EQ(ball.deltaShakePos.z, 0);
    Frames(1);  // curve at 0.25: 0.35
    // At 0.35 the ratio is over 0.22, so no new offset is added. The old one isn't taken back
    // either: the camera stays where the tremble left it.
    EXPECT_EQ(camera.transform().localPosition(), shaken);
}

TEST_F(BallTest, AnswersTheAimAndBiggerBuffs) {
    BuffAimData aim;
    BuffBiggerData bigger;
    ball.SetSpeedVector({0, 1});
    ball.SetBallState(E_Ball_State::E_Move);
    // Drops the move message of the launch, so the check below sees only the forced stop.
    states.clear();
    EC::Dispatch(MSG_GAME_BUFF_ON, &aim);
    EXPECT_EQ(states, std::vector<E_Game_Processs>{e_Ball_Force_Stop});
    EXPECT_EQ(ball.Ball_State(), E_Ball_State::E_Stop);
    EXPECT_FALSE(trail.activeSelf());
    EC::Dispatch(MSG_GAME_BUFF_OFF, &aim);
    EXPECT_EQ(ball.Ball_State(), E_Ball_State::E_Stop) << "the player fires again";

    ball.transform().SetLocalScale({0.8f, 0.8f, 1});
    EC::Dispatch(MSG_GAME_BUFF_ON, &bigger);
    // On and off each write a fixed scale, kBiggerScale and then kNormalScale. The 0.8 set by hand
    // above is not what comes back.
    EXPECT_EQ(ball.transform().localScale(), Ball::kBiggerScale);
    // The aim record is gone after its off message, so only this one is listed. The list holds
    // pointers, so a buff record must live as long as its entry.
    EXPECT_EQ(ball.listBallWillHandleBuff, std::vector<const BuffBase*>{&bigger});
    EC::Dispatch(MSG_GAME_BUFF_OFF, &bigger);
    EXPECT_EQ(ball.transform().localScale(), Ball::kNormalScale);
    EXPECT_TRUE(ball.listBallWillHandleBuff.empty());

    // Payloads that are no buff record change nothing.
    HitType notABuff;
    // The three payloads are a pointer to another type, a number and nothing at all. The ball has
    // to check the kind of payload before it reads it as a buff.
    EC::Dispatch(MSG_GAME_BUFF_ON, &notABuff);
    EC::Dispatch(MSG_GAME_BUFF_ON, std::int32_t{1});
    EC::Dispatch(MSG_GAME_BUFF_OFF);
    EXPECT_TRUE(ball.listBallWillHandleBuff.empty());
}

TEST_F(BallTest, ARocketFliesTheBallInvincibleUntilFourSecondsAfterItEnds) {
    BuffRocketData rocket, second;
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_WillReborn);  // a rebirth's timer is pending
    // Two of the rebirth's four seconds pass. If its timer survived the rocket, it would fire
    // eight frames into the flight and end the invincibility there.
    Frames(8);
    EC::Dispatch(MSG_GAME_BUFF_ON, &rocket);
    EXPECT_NE(ball.GetComponent<AutoGaming>(), nullptr);
    EXPECT_TRUE(ball.IsInvinsible);
    // The word shown means "invincible", in red. A rebirth shows a green "reborn" in the same text
    // object, so the colour is part of the state too.
    EXPECT_EQ(text->text, "无敌");
    EXPECT_EQ(text->color.r, 1);
    EXPECT_EQ(text->color.g, 0);
    EXPECT_TRUE(GlowShown());
    EXPECT_EQ(TimeManager::Instance().RunningTimerCount(), 0u) << "the rebirth's timer is gone";

    EC::Dispatch(MSG_GAME_BUFF_ON, &second);  // already flying: only the list changes
    // A second autopilot would steer the same ball, so a further rocket must not add one.
    EXPECT_EQ(ballObject.GetComponents<AutoGaming>().size(), 1u);
    EXPECT_EQ(ball.listBallWillHandleBuff, (std::vector<const BuffBase*>{&rocket, &second}));

    // Forty frames are ten seconds: during the flight the invincibility has no time limit of its
    // own.
    Frames(40);  // long past the rebirth's four seconds
    EXPECT_TRUE(ball.IsInvinsible);
    // The four seconds count from here, and the off message of the first record ends the flight
    // although the second is still listed.
    EC::Dispatch(MSG_GAME_BUFF_OFF, &rocket);
    Frames(1);
    EXPECT_EQ(ball.GetComponent<AutoGaming>(), nullptr);
    EXPECT_TRUE(ball.ColorTrans->isStartFlash);
    // With the frame above this makes 15 frames, or 3.75 s, one frame short of the end.
    Frames(14);
    EXPECT_TRUE(ball.IsInvinsible);
    EXPECT_TRUE(GlowShown());
    Frames(1);
    EXPECT_FALSE(ball.IsInvinsible);
    // The glow is checked one frame after the flag falls, which gives it a step to hide itself.
    Frames(1);
    EXPECT_FALSE(GlowShown());
}

TEST_F(BallTest, ARebirthGivesFourSecondsOfInvincibilityAndAFailureEndsItAtOnce) {
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_WillReborn);
    EXPECT_TRUE(ball.IsInvinsible);
    EXPECT_EQ(text->text, "重生");
    EXPECT_EQ(text->color.r, 0);
    EXPECT_EQ(text->color.g, 1);
    EXPECT_TRUE(GlowShown());
    EXPECT_TRUE(ball.ColorTrans->isStartFlash);
    // 15 × 0.25 = 3.75 s, still protected; the next frame reaches exactly 4 s.
    Frames(15);
    EXPECT_TRUE(ball.IsInvinsible);
    Frames(1);
    EXPECT_FALSE(ball.IsInvinsible);

    // A failure while the timer is pending ends it at once; the timer firing later is harmless.
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_WillReborn);
    Frames(8);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed);
    EXPECT_FALSE(ball.IsInvinsible);
    EXPECT_EQ(ball.eGameState, e_Failed);
    // Eight frames before the failure and eight after it reach the sixteenth, when the second
    // rebirth's timer is due.
    Frames(8);
    EXPECT_FALSE(ball.IsInvinsible);
    // The number equals the enum value but arrives as a plain integer, so the ball must go by the
    // payload's type and not by its value.
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, std::int32_t{e_WillReborn});  // a number is no state
    EXPECT_FALSE(ball.IsInvinsible);
}

TEST_F(BallTest, StopsListeningWhenDestroyed) {
    // Counted after a full frame, with the test's own recorder included. Only the difference
    // matters, so listeners of other objects don't disturb the check.
    const std::size_t before = EC::TotalListenerCount();
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_WillReborn);
    GameObject::Destroy(ballObject);
    // Five seconds, past the four of the timer, so its callback comes due after the ball is gone.
    Frames(20);  // the pending timer finds no ball
    // The glow is a child of the ball and goes with it. The word is a root object and stays, so
    // its listeners are not part of the four.
    EXPECT_EQ(EC::TotalListenerCount(), before - 4) << "the ball's three and its glow's one";
}
