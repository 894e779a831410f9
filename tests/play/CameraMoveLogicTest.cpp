// The camera during a run: where it rests, how it zooms and rolls, how its shakes behave, the
// bound on the stop shake, and the dead line with its danger tint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/CameraContent.h"
#include "core/BuffAimData.h"
#include "core/BuffBiggerData.h"
#include "core/BuffRocketData.h"
#include "core/EC.h"
#include "core/HitType.h"
#include "core/ScoreCalculate.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "engine/scene/physics/Collider2D.h"
#include "fx/AndroidVibrationManager.h"
#include "play/Ball.h"
#include "play/CameraMoveLogic.h"
#include "play/SideCollider.h"

using namespace EnumClass;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr double kFrame = 1.0 / 60;
// orthographicSize is half the visible height. Half the width is 2.5, and dividing it by the
// aspect 0.5625 gives about 4.44.
constexpr float kSettledOrtho = 2.5f / (540.0f / 960.0f);  // visible width 5 at 9:16

// Members are built in the order of declaration: the runtime, then the camera object, then its
// children, then the logic. The children's initialisers use cameraObj, so it must stay above them.
class CameraMoveLogicTest : public ::testing::Test {
protected:
    CameraMoveLogicTest() {
        EC::ResetForTests();
        ScoreCalculate::ResetForTests();
        SideCollider::whRatio = 0;
        // Shakes draw random offsets. A fixed seed makes each run use the same ones.
        engine::Random::InitState(7);

        // Deliberately off the settled 4.44, so a test can tell a zoom that waits from one that
        // has finished.
        camera.orthographicSize = 5;
        highlight.color = {0.6f, 0.9f, 1, 0};
        logic.Ball = ball;
        logic.HighLightEffect = highlight;
        logic.BloodEffect = blood;
        logic.SideColliders.push_back(side);
        logic.CurveCameraMove = engine::Curve::Linear(0, 3, 1, 8);
        // The danger tint is 0 until 2.5 s of waiting and full at 5 s, so 3.75 s gives one half.
        logic.CurveBooldEffecTrans = engine::Curve::Linear(2.5f, 0, 5, 1);
        // The references and curves above must be set before this frame, because the logic starts
        // in it.
        rt.Frame(kFrame);  // Start: listeners, highlight colour
    }
    ~CameraMoveLogicTest() override { ScoreCalculate::ResetForTests(); }

    static void Send(E_Game_Processs s) { EC::Dispatch(MSG_GAME_PROCESS_CHANGE, s); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kFrame);
    }
    // Frames until the camera has reached its resting place at the current stop.
    void SettleAtStop() {
        // Waits for the flag rather than a fixed time, since the way to the resting place differs.
        // The limit of 600 frames, ten seconds, keeps a camera that never arrives from hanging the
        // test.
        for (int i = 0; i < 600 && !logic.isInPosThisStop; ++i) rt.Frame(kFrame);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(logic.isInPosThisStop);
    }
    Vector3 CameraPos() const { return cameraObj.transform().position(); }

    engine::SceneRuntime rt;
    GameObject& cameraObj = GameObject::Create("Main Camera");
    engine::Camera& camera = cameraObj.AddComponent<engine::Camera>();
    GameObject& ball = GameObject::Create("Ball");
    GameObject& side = GameObject::Create("SideCollider", &cameraObj.transform());
    engine::SpriteRenderer& highlight = GameObject::Create("HighLight", &cameraObj.transform()).AddComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer& blood = GameObject::Create("Blood", &cameraObj.transform()).AddComponent<engine::SpriteRenderer>();
    CameraMoveLogic& logic = cameraObj.AddComponent<CameraMoveLogic>();
};

// Packs several kinds into one record, as a single hit can be critical and long at once.
HitType Hit(std::initializer_list<Hit_Type> kinds) {
    HitType h;
    for (Hit_Type k : kinds) h.AddHitData(k);
    return h;
}

}  // namespace

// The ball rests at y = 3, so the camera should stop at 5.2 without a buff and at 7.2 with the aim
// buff. The ball's x of 1.5 must not pull it sideways: it rests at x = 0.
TEST_F(CameraMoveLogicTest, RestsAboveTheBallByTheNormalOrTheAimHeight) {
    struct Row {
        const char* name;
        bool aimBuff;
        float height;
    } rows[] = {{"no buff", false, 2.2f}, {"aim buff", true, 4.2f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BuffAimData aim;
        // The cast makes the payload a pointer to the base class, the type under which buff
        // listeners look for a record.
        if (row.aimBuff) EC::Dispatch(MSG_GAME_BUFF_ON, ECPayload(static_cast<const BuffBase*>(&aim)));
        ball.transform().SetPosition({1.5f, 3, 0});
        // Opens a new stop. In the second row the flag from the first would otherwise end the wait
        // before the camera had climbed to the aim height.
        Send(e_OnAfterHitDiamond_Normal);
        SettleAtStop();
        Vector3 p = CameraPos();
        EXPECT_NEAR(p.x, 0, 0.01f);
        EXPECT_NEAR(p.y, 3 + row.height, 0.01f);
        EXPECT_NEAR(p.z, -10, 0.01f);
        if (row.aimBuff) EC::Dispatch(MSG_GAME_BUFF_OFF, ECPayload(static_cast<const BuffBase*>(&aim)));
        Frames(1);  // with no buff left the normal height is back
        EXPECT_FLOAT_EQ(logic.cameraPosY, 2.2f);
    }
}

TEST_F(CameraMoveLogicTest, ZoomSettlesToVisibleWidthFiveOrRocketSizeAndHoldsForOtherBuffs) {
    // Title screen: nothing zooms yet.
    Frames(30);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5);

    Send(e_After_Start);
    // Two seconds are enough for the zoom to ease from 5 to about 4.44 within the tolerance.
    Frames(120);
    EXPECT_NEAR(camera.orthographicSize, kSettledOrtho, 1e-3f);
    // The same result seen as width: 2 × 4.44 × 0.5625 = 5.
    EXPECT_NEAR(2 * camera.orthographicSize * camera.aspect(), 5, 1e-3f);

    BuffRocketData rocket;
    EC::Dispatch(MSG_GAME_BUFF_ON, ECPayload(static_cast<const BuffBase*>(&rocket)));
    Frames(120);
    EXPECT_NEAR(camera.orthographicSize, 6, 1e-3f);
    EC::Dispatch(MSG_GAME_BUFF_OFF, ECPayload(static_cast<const BuffBase*>(&rocket)));

    // Bigger or aim alone leave the zoom where it is, even off its settled value.
    BuffBiggerData bigger;
    EC::Dispatch(MSG_GAME_BUFF_ON, ECPayload(static_cast<const BuffBase*>(&bigger)));
    // A value that is neither the settled 4.44 nor the rocket's 6, so easing towards either would
    // show.
    camera.orthographicSize = 5.5f;
    Frames(60);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5.5f);
    // Shakes bring no zoom punch then either: nothing would ease it back, and stop after stop
    // the view would shrink until the resting ball fell out of it.
    for (int shake = 0; shake < 8; ++shake) {
        // Sets the time directly, so the zoom is tested without the hit or stop that normally
        // starts a shake. Twenty frames are a third of a second, longer than the 0.2 s shake, so
        // each one ends before the next.
        logic.shakeTime = 0.2f;
        Frames(20);
    }
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5.5f);
    EC::Dispatch(MSG_GAME_BUFF_OFF, ECPayload(static_cast<const BuffBase*>(&bigger)));
    // With the buff gone the easing works again and leads from 5.5 back to the settled size.
    Frames(120);
    EXPECT_NEAR(camera.orthographicSize, kSettledOrtho, 1e-3f);
}

// The angle is twice the ball's x, so x = 2 asks for 4 degrees. A score of 0 holds the view level,
// whatever the ball's offset.
TEST_F(CameraMoveLogicTest, RollsByTwiceTheBallsOffsetOnlyOnceTheRunHasAPoint) {
    ball.transform().SetPosition({2, 0, 0});
    Send(e_After_Start);
    Frames(60);
    EXPECT_FLOAT_EQ(cameraObj.transform().eulerZ(), 0);
    EXPECT_FLOAT_EQ(side.transform().eulerZ(), 0);

    ScoreCalculate::Instance().score = 3;
    Frames(120);
    EXPECT_NEAR(logic.needZ, 4, 1e-3f);
    EXPECT_NEAR(cameraObj.transform().eulerZ(), 4, 1e-3f);
    // The side borders have to turn with the view, or they would no longer match its edges.
    EXPECT_NEAR(side.transform().eulerZ(), 4, 1e-3f);

    // Back to 0 (a restart): level at once, the angle kept for later.
    ScoreCalculate::Instance().score = 0;
    // A single frame must be enough: the roll is dropped at once, not eased out, while needZ keeps
    // its 4 degrees.
    Frames(1);
    EXPECT_FLOAT_EQ(cameraObj.transform().eulerZ(), 0);
    EXPECT_NEAR(logic.needZ, 4, 1e-3f);
}

TEST_F(CameraMoveLogicTest, ShakesNeverStackAndOnlyTheCalmOnesResetTheDivisor) {
    HitType critical = Hit({Hit_Type::E_CRILTICAL});
    // Neither the calm value 15 nor a value a critical hit sets, so the checks show which shakes
    // touch the divisor.
    logic.shakeBydisParms = 6;  // as a far stop leaves it

    EC::Dispatch(MSG_HIT_DATA, &critical);
    // The second hit restarts the time and doesn't add to it; a sum would give twice the big
    // period.
    EC::Dispatch(MSG_HIT_DATA, &critical);
    EXPECT_FLOAT_EQ(logic.shakeTime, CameraMoveLogic::SHAKERPERIODTIME_BIG);
    EXPECT_FLOAT_EQ(logic.shakeBydisParms, 6);

    logic.SetCameraShakeNormal();
    // A calm shake replaces the longer one still running, and puts the divisor back to 15.
    logic.SetCameraShakeNormal();
    EXPECT_FLOAT_EQ(logic.shakeTime, CameraMoveLogic::SHAKERPERIODTIME_NORMAL);
    EXPECT_FLOAT_EQ(logic.shakeBydisParms, 15);

    // A running shake moves the camera by at most 1 / divisor a step, and ends on time.
    Vector3 before = CameraPos();
    Frames(1);
    EXPECT_GT(logic.deltaShakePos.Magnitude(), 0);
    EXPECT_LE(logic.deltaShakePos.Magnitude(), 1.0f / 15 + 1e-6f);
    // Nothing else moves the camera before the run starts, so the whole change of position must be
    // the shake's offset.
    EXPECT_NEAR((CameraPos() - before).Magnitude(), logic.deltaShakePos.Magnitude(), 1e-5f);
    Frames(8);
    // After the last step the offset is zero again, not left at its last random value.
    EXPECT_EQ(logic.deltaShakePos, Vector3{});

    logic.shakeBydisParms = 6;
    Send(e_Failed);
    // One frame's time is already used up although no frame has run since: the failure message
    // makes a shake step itself while it is being sent.
    EXPECT_FLOAT_EQ(logic.shakeTime, CameraMoveLogic::SHAKERPERIODTIME_NORMAL - static_cast<float>(kFrame));
    EXPECT_FLOAT_EQ(logic.shakeBydisParms, 15);
}

TEST_F(CameraMoveLogicTest, CriticalHitFlashesTheHighlightExceptUnderTheRocket) {
    HitType normal = Hit({Hit_Type::E_NORMAL});
    EC::Dispatch(MSG_HIT_DATA, &normal);
    // A plain hit starts no shake, so the shakes below are due to the critical kind.
    EXPECT_FLOAT_EQ(logic.shakeTime, 0);

    HitType critical = Hit({Hit_Type::E_CRILTICAL, Hit_Type::E_LONG_HIT});
    EC::Dispatch(MSG_HIT_DATA, &critical);
    EXPECT_EQ(highlight.color, (Color{0.6f, 0.9f, 1, 1}));
    // 15 frames are 0.25 s; at 2 a second the alpha falls from 1 to 0.5.
    Frames(15);  // fades at 2 a second
    EXPECT_NEAR(highlight.color.a, 0.5f, 1e-4f);
    Frames(30);
    // The fade passes 0 and may leave a negative alpha, so code that reads it must not expect
    // exactly 0.
    EXPECT_LT(highlight.color.a, 0);

    BuffRocketData rocket;
    EC::Dispatch(MSG_GAME_BUFF_ON, ECPayload(static_cast<const BuffBase*>(&rocket)));
    // Remembers the faded value. A flash under the rocket would lift it to 1, while the shake
    // still has to start.
    float alpha = highlight.color.a;
    EC::Dispatch(MSG_HIT_DATA, &critical);
    EXPECT_FLOAT_EQ(highlight.color.a, alpha);
    EXPECT_FLOAT_EQ(logic.shakeTime, CameraMoveLogic::SHAKERPERIODTIME_BIG);
}

// The divisor is 12 minus the distance, but at least 4. A distance of 5 gives 7; 8 gives just 4;
// 12 would give 0 and 30 would give -18. As a step is at most 1 / divisor, the bound keeps it to
// 0.25 units and prevents a division by zero.
TEST_F(CameraMoveLogicTest, StopShakeDivisorFollowsTheDistanceButStaysBounded) {
    struct Row {
        float distance;
        float divisor;
    } rows[] = {{0.5f, 11.5f}, {5, 7}, {8, 4}, {11.9f, 4}, {12, 4}, {30, 4}, {1000, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        logic.shakeBydisParms = 15;
        ball.transform().SetPosition({0, 0, 0});
        // The resting place is 2.2 above the ball, so the extra height is exactly the distance
        // left to travel.
        cameraObj.transform().SetPosition({0, 2.2f + row.distance, -10});
        Send(e_OnAfterHitDiamond_Normal);
        // cacheShakeP keeps the unbounded result, which is negative for far stops. Only
        // shakeBydisParms is bounded.
        EXPECT_NEAR(logic.cacheShakeP, 12 - row.distance, 1e-3f);
        EXPECT_NEAR(logic.shakeBydisParms, row.divisor, 1e-3f);
        EXPECT_LE(logic.deltaShakePos.Magnitude(), 1 / row.divisor + 1e-6f);
        Frames(10);
        Vector3 p = CameraPos();
        // An infinite or NaN offset would stay in the position for good, so the check comes after
        // several steps.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_GE(logic.shakeBydisParms, CameraMoveLogic::kMinShakeDivisor);
    }
}

TEST_F(CameraMoveLogicTest, WaitingBallRaisesTheDeadLineAndTintsTheOverlayAfterTwoAndAHalfSeconds) {
    // Copies, so the comparisons below don't depend on what the logic does with its own fields.
    const Color normal = logic.BloodEffectNormal, danger = logic.BloodEffectBlood;
    Send(e_After_Start);
    Send(e_OnAfterHitDiamond_Normal);
    SettleAtStop();
    // The rise is measured from here. At about 3.75 s of waiting, 0.1 × 3.75² comes to some 1.4
    // units.
    const float restY = CameraPos().y;

    // Stops before the frame that would reach 2.5 s. The small margin absorbs the rounding that
    // adds up over many float steps.
    while (logic.deadLineMoveT + static_cast<float>(kFrame) < 2.5f - 1e-4f) {
        rt.Frame(kFrame);
        ASSERT_EQ(blood.color, normal) << logic.deadLineMoveT;
    }
    Frames(75);  // about 3.75 s of waiting
    // The share of the tint by the fixture's curve: (3.75 - 2.5) / 2.5 = 0.5, so the colour is
    // about halfway between normal and danger.
    const float k = (logic.deadLineMoveT - 2.5f) / 2.5f;
    EXPECT_NEAR(blood.color.r, normal.r + (danger.r - normal.r) * k, 1e-3f);
    EXPECT_NEAR(blood.color.a, normal.a + (danger.a - normal.a) * k, 1e-3f);
    // The creep is 0.1 t² (0.2 t per second of waiting).
    EXPECT_NEAR(CameraPos().y - restY, 0.1f * logic.deadLineMoveT * logic.deadLineMoveT, 0.05f);

    Send(e_Failed);
    // No frame runs in between: the failure message itself must reset the colour.
    EXPECT_EQ(blood.color, normal);
}

namespace {

// Shared by the free listener function and the test, so the test clears it before each use.
std::vector<float> failedAt;
void HearFailure(const ECPayload& o) {
    // The kind of payload is checked before it is read as a process state.
    if (o.IsProcess() && o.Process() == e_Failed) failedAt.push_back(engine::Time::time());
}

}  // namespace

// The camera as the game scene builds it: a resting ball that is never fired meets the rising
// bottom border a few seconds after the camera has settled, after the overlay began to turn.
TEST(CameraSceneTest, DeadLineBringsTheBottomBorderToAWaitingBallAfterTheOverlayTurns) {
    // There is no fixture here, so the test resets the shared state itself, before the scene is
    // built and after it is gone.
    EC::ResetForTests();
    ScoreCalculate::ResetForTests();
    AndroidVibrationManager::ResetForTests();
    SideCollider::whRatio = 0;
    failedAt.clear();
    {
        // The inner block destroys the scene before the resets at the end, so no component is left
        // to use services that have been reset.
        engine::SceneRuntime rt;
        content::GameSceneRefs refs;
        GameObject& ballObj = GameObject::Create("Ball");
        ballObj.transform().SetPosition({0, -2, 0});
        ballObj.transform().SetLocalScale({0.5f, 0.5f, 1});
        // The scale of 0.5 applies to the collider too, so the ball's radius in the world is 0.25.
        ballObj.AddComponent<engine::CircleCollider2D>().radius = 0.5f;
        ballObj.AddComponent<engine::Rigidbody2D>();
        ballObj.AddComponent<Ball>().ObjectType = E_Main_Ball;
        // Must be set before BuildCamera, which gets its scene objects through refs.
        refs.ball = ballObj;
        content::BuildCamera(refs);
        auto* logic = refs.camera->GetComponent<CameraMoveLogic>();
        auto* overlay = logic->BloodEffect.Get();
        EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&HearFailure>(), E_Multi);

        rt.Frame(kFrame);
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_After_Start);
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_OnAfterHitDiamond_Normal);
        float settledAt = -1;
        float tintedAt = -1;
        float peakAlpha = 0;
        // Ends at the first failure, or after ten seconds if the border never reaches the ball;
        // the size check below then fails.
        for (int i = 0; i < 600 && failedAt.empty(); ++i) {
            // Read before the frame, because the failure clears the overlay within it and the
            // strongest tint would be missed.
            peakAlpha = std::max(peakAlpha, overlay->color.a);
            rt.Frame(kFrame);
            // Only the first moment counts, so later frames don't overwrite it.
            if (settledAt < 0 && logic->isInPosThisStop) settledAt = engine::Time::time();
            if (tintedAt < 0 && overlay->color != logic->BloodEffectNormal) tintedAt = engine::Time::time();
        }
        ASSERT_EQ(failedAt.size(), 1u);
        ASSERT_GE(settledAt, 0);
        // The wait of 2.5 s runs from the moment the camera has settled, not from the hit. The
        // tolerance allows for whole frames.
        EXPECT_NEAR(tintedAt - settledAt, 2.5f, 0.1f);
        // The tint begins by 2.6 s and the failure comes after 4 s, so the player has at least 1.4
        // s of visible warning.
        EXPECT_GT(failedAt[0] - settledAt, 4.0f);
        EXPECT_LT(failedAt[0] - settledAt, 6.5f);
        EXPECT_GT(peakAlpha, logic->BloodEffectNormal.a + 0.2f);  // well into the danger tint
        EXPECT_EQ(overlay->color, logic->BloodEffectNormal);       // the failure clears it
    }
    EC::ResetForTests();
    ScoreCalculate::ResetForTests();
    AndroidVibrationManager::ResetForTests();
    SideCollider::whRatio = 0;
}
