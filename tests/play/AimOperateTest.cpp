// Aiming and shooting: one launch per press, never from a press on the user interface, only
// while the run lets the ball be fired; the swing of the aim line; and the classification of
// real flights into hit records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/BallContent.h"
#include "content/GameSceneRefs.h"
#include "core/BuffAimData.h"
#include "core/BuffRocketData.h"
#include "core/EC.h"
#include "core/GameMain.h"
#include "core/HitType.h"
#include "core/PointsOf.h"
#include "core/TimeManager.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "engine/scene/physics/Collider2D.h"
#include "engine/scene/physics/PhysicsSystem.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/EventSystem.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RectTransform.h"
#include "level/SceneObjectCreator.h"
#include "play/AimOperate.h"
#include "play/Ball.h"

using namespace EnumClass;
using engine::FrameInput;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using H = Hit_Type;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr Vector2 kField{270, 300};  // a screen point on the play field
constexpr Vector2 kButton{90, 900};  // a screen point on a UI button

// Stands in for a diamond: on contact with the ball it does what a diamond does for the aiming
// code (records its centre in the ball, announces the hit in its four steps) and hides.
class ProbeDiamond : public engine::Cloneable<ProbeDiamond> {
public:
    engine::Ref<Ball> ball;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (!ball || &other.gameObject() != &ball->gameObject()) return;
        ball->SetJustHitDiamondPos(transform().position());
        for (E_Game_Processs s : {e_OnJustHitDiamond_Normal, e_OnHitIng_Diamond_Normal, e_OnHitDiamond_Normal,
                                  e_OnAfterHitDiamond_Normal})
            EC::Dispatch(MSG_GAME_PROCESS_CHANGE, s);
        gameObject().SetActive(false);
    }
};

// The aiming component listens from its creation, so the shared state is cleared before the
// fixture's objects are made.
struct CleanSlate {
    CleanSlate() {
        EC::ResetForTests();
        TimeManager::ResetForTests();
        GameMain::ResetForTests();
        SceneObjectCreator::ResetForTests();
    }
};

class AimOperateTest : public ::testing::Test, private CleanSlate {
protected:
    AimOperateTest() {
        GameObject::Create("Main Camera").AddComponent<engine::Camera>();
        GameObject::Create("Game").AddComponent<GameMain>().MainBall = &ball;

        // A button in the top-left corner, on the UI layer.
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& button = GameObject::Create("Button", &canvas.transform());
        button.SetLayer(engine::LayerMask::NameToLayer("UI"));
        auto& rect = button.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {200, 200};
        rect.SetAnchoredPosition({180, 1800});
        button.AddComponent<engine::Image>();

        ball.ObjectType = E_Main_Ball;
        ball.SpeedRatio = engine::Curve::Constant(0, 1, 1);
        ballObject.transform().SetLocalScale(Ball::kNormalScale);
        ballObject.AddComponent<engine::Rigidbody2D>();
        ballObject.AddComponent<engine::CircleCollider2D>().radius = 0.5f;

        line.AddComponent<engine::SpriteRenderer>();
        aim.Ball = &ballObject;
        aim.AimLine = &line;
        aim.BMove = &ball;
        Aim(90);
        rt.Frame(kFrame);
        EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&AimOperateTest::OnHit>(this), E_Multi);
    }
    ~AimOperateTest() override {
        EC::ResetForTests();
        TimeManager::ResetForTests();
        GameMain::ResetForTests();
        SceneObjectCreator::ResetForTests();
    }

    void OnHit(const ECPayload& o) {
        if (const HitType* h = o.As<HitType>()) hits.push_back(h->GetHitData());
    }
    // The aim line holds still at this angle.
    void Aim(float degrees) { aim.AimTowards = engine::Curve::Constant(0, 1, degrees); }
    static void State(E_Game_Processs s) { EC::Dispatch(MSG_GAME_PROCESS_CHANGE, s); }
    // A hit as the diamond announces it, without a diamond.
    static void HitNow() {
        for (E_Game_Processs s : {e_OnJustHitDiamond_Normal, e_OnHitIng_Diamond_Normal, e_OnHitDiamond_Normal,
                                  e_OnAfterHitDiamond_Normal})
            State(s);
    }
    void Frame(FrameInput in) {
        engine::Input::SetFrame(in);
        rt.Frame(kFrame);
        engine::Input::SetFrame({});
    }
    void Idle(int n = 1) {
        for (int i = 0; i < n; ++i) Frame({});
    }
    void Press(Vector2 at = kField) { Frame({.pointerHeld = true, .pointerPressed = true, .pointerPosition = at}); }
    void Hold(Vector2 at = kField) { Frame({.pointerHeld = true, .pointerPosition = at}); }
    void Release(Vector2 at = kField) { Frame({.pointerReleased = true, .pointerPosition = at}); }
    void Tap(Vector2 at = kField) { Frame({.pointerPressed = true, .pointerReleased = true, .pointerPosition = at}); }
    bool Flying() const { return ball.Ball_State() == E_Ball_State::E_Move; }
    // The ball at rest at the origin, ready to be fired.
    void Rest() {
        ball.SetBallState(E_Ball_State::E_Stop);
        ballObject.transform().SetPosition({0, 0, 0});
        ballObject.GetComponent<engine::Rigidbody2D>()->Warp();
    }

    engine::SceneRuntime rt;
    GameObject& ballObject = GameObject::Create("Ball");
    Ball& ball = ballObject.AddComponent<Ball>();
    GameObject& line = GameObject::Create("AimLine", &ballObject.transform());
    AimOperate& aim = GameObject::Create("Aim").AddComponent<AimOperate>();
    std::vector<std::vector<Hit_Type>> hits;
};

}  // namespace

TEST_F(AimOperateTest, EachLaunchNeedsAReleaseAndTheUserInterfaceNeverFires) {
    State(e_After_Start);
    const float swing = aim.t;
    Press(kButton);
    EXPECT_FALSE(Flying()) << "a press on a button";
    EXPECT_EQ(aim.t, swing) << "the swing pauses for that frame";
    Release(kButton);
    Press();
    ASSERT_TRUE(Flying());
    EXPECT_EQ(ball.moveVector.x, aim.AimLine->transform().right().x);
    EXPECT_GT(ball.transform().position().Magnitude(), 0) << "the first step is taken at once";
    EXPECT_EQ(aim.ballStartPos, ball.transform().position()) << "the launch is measured from after that step";
    EXPECT_FALSE(aim.isMouseUp);

    HitNow();
    EXPECT_FALSE(Flying());
    for (int i = 0; i < 5; ++i) Hold();
    EXPECT_FALSE(Flying()) << "a press held across the hit";
    Release(kButton);
    Press();
    EXPECT_FALSE(Flying()) << "a release on a button does not re-arm";
    Release();
    Hold();
    EXPECT_TRUE(Flying()) << "re-armed by a release on the field; held is enough";

    // A tap that goes down and up within one frame fires and re-arms.
    HitNow();
    Release();
    Tap();
    EXPECT_TRUE(Flying());
    EXPECT_TRUE(aim.isMouseUp);
    HitNow();
    Tap();
    EXPECT_TRUE(Flying());

    // A failure stops the ball and needs no release before the next launch.
    Hold();
    State(e_Failed);
    EXPECT_FALSE(Flying());
    EXPECT_TRUE(aim.isMouseUp);
}

TEST_F(AimOperateTest, FiresOnlyWhereTheRunLetsTheBallBeFired) {
    struct Row {
        const char* what;
        E_Game_Processs state;
        bool rocket, paused, fires;
    } rows[] = {
        {"at the start of a run", e_After_Start, false, false, true},
        {"after a hit", e_OnAfterHitDiamond_Normal, false, false, true},
        {"stopped by the aim buff", e_Ball_Force_Stop, false, false, true},
        {"while flying", e_On_Ball_Move, false, false, false},
        {"during a hit", e_OnHitDiamond_Normal, false, false, false},
        {"on the title screen", e_Before_Start, false, false, false},
        {"while the start button moves", e_On_StartButtonTransition, false, false, false},
        {"after a failure", e_Failed, false, false, false},
        {"during a rocket", e_OnAfterHitDiamond_Normal, true, false, false},
        {"paused", e_After_Start, false, true, false},
    };
    BuffRocketData rocket;
    for (const Row& row : rows) {
        Rest();
        aim.isMouseUp = true;
        if (row.rocket) EC::Dispatch(MSG_GAME_BUFF_ON, &rocket);
        State(row.state);
        engine::Time::SetTimeScale(row.paused ? 0.f : 1.f);
        Idle();  // the time scale applies from the next frame
        const float swing = aim.t;
        Press();
        EXPECT_EQ(Flying(), row.fires) << row.what;
        if (row.paused) {
            EXPECT_EQ(aim.t, swing) << row.what << ": no swing either";
        }
        engine::Time::SetTimeScale(1);
        Release();
        if (row.rocket) EC::Dispatch(MSG_GAME_BUFF_OFF, &rocket);
    }
}

TEST_F(AimOperateTest, TheLineSwingsWhileTheBallRestsAndTheAimBuffMakesItLongAndSlow) {
    aim.AimTowards = engine::Curve({{0, 30}, {1, 150}}, engine::WrapMode::PingPong, engine::WrapMode::PingPong);
    auto* sprite = line.GetComponent<engine::SpriteRenderer>();
    State(e_After_Start);
    aim.t = 0;
    Idle(30);
    EXPECT_NEAR(aim.t, 0.25f, 1e-5f) << "half a second at the divisor 2";
    EXPECT_NEAR(line.transform().eulerZ(), aim.AimTowards.Evaluate(aim.t), 1e-3f);
    EXPECT_EQ(sprite->size, (Vector2{1.5f, 1.6f}));
    Press();
    const float flying = aim.t;
    Idle(10);
    EXPECT_EQ(aim.t, flying) << "the line holds while the ball flies";
    HitNow();

    BuffAimData buff;
    EC::Dispatch(MSG_GAME_BUFF_ON, &buff);  // the ball stops: e_Ball_Force_Stop
    EXPECT_EQ(sprite->size, (Vector2{8, 1.6f}));
    EXPECT_EQ(line.transform().eulerZ(), 90) << "straight up until the next swing step";
    const float before = aim.t;
    Release();
    Idle(29);
    EXPECT_NEAR(aim.t - before, 0.5f / 3, 1e-5f) << "half a second at the divisor 3";
    Press();
    EXPECT_TRUE(Flying()) << "fired from where the buff stopped it";
    HitNow();
    EC::Dispatch(MSG_GAME_BUFF_OFF, &buff);
    EXPECT_EQ(sprite->size, (Vector2{1.5f, 1.6f}));
    EXPECT_EQ(aim.aimLineSpeedRatio, 2);
    EXPECT_TRUE(aim.isMouseUp) << "no release needed after the buff";

    State(e_On_Ball_Auto_Move);
    Idle();
    EXPECT_EQ(sprite->size, (Vector2{0, 0})) << "hidden while the rocket steers";
}

TEST_F(AimOperateTest, RealFlightsAreClassifiedByAngleDistanceAndTiming) {
    struct Row {
        const char* what;
        float aimDegrees;     // fire direction
        float diamondDegrees; // where the diamond sits, seen from the ball
        float distance;       // from the ball to the diamond's centre
        int waitFrames;       // from the previous hit to the press
        bool rocket;
        std::vector<Hit_Type> expected;
        int points;
    } rows[] = {
        {"at the centre, short", 90, 90, 2, 60, false, {H::E_CRILTICAL}, 2},
        {"within 1.5 degrees", 60, 61.2f, 2.5f, 60, false, {H::E_CRILTICAL}, 2},
        {"at the centre, long", 90, 90, 5, 60, false, {H::E_CRILTICAL, H::E_LONG_HIT}, 3},
        {"off the centre, short", 90, 96, 2, 60, false, {H::E_NORMAL}, 1},
        {"just off the centre", 120, 122, 2, 60, false, {H::E_NORMAL}, 1},
        {"off the centre, not quite long", 90, 94, 4, 60, false, {H::E_NORMAL}, 1},
        {"off the centre, long", 90, 95, 5, 60, false, {H::E_LONG_HIT, H::E_NORMAL}, 2},
        {"quick follow-up, long, off centre", 90, 95, 5, 12, false, {H::E_CONTINOUS, H::E_LONG_HIT, H::E_NORMAL}, 12},
        {"quick follow-up at the centre", 45, 45, 2, 15, false, {H::E_CONTINOUS, H::E_CRILTICAL}, 12},
        {"just too slow for a follow-up", 45, 45, 2, 21, false, {H::E_CRILTICAL}, 2},
        {"during a rocket", 90, 96, 5, 12, true, {H::E_CRILTICAL}, 2},
    };
    BuffRocketData rocket;
    for (const Row& row : rows) {
        Rest();
        Aim(row.aimDegrees);
        HitNow();  // the previous hit
        hits.clear();
        Idle(row.waitFrames - 1);
        const float rad = row.diamondDegrees / AimOperate::kRadToDeg;
        GameObject& diamond = GameObject::Create("Diamond");
        diamond.transform().SetPosition({row.distance * std::cos(rad), row.distance * std::sin(rad), 0});
        diamond.AddComponent<engine::CircleCollider2D>().radius = 0.25f;
        diamond.AddComponent<ProbeDiamond>().ball = &ball;
        Press();
        ASSERT_TRUE(Flying()) << row.what;
        if (row.rocket) EC::Dispatch(MSG_GAME_BUFF_ON, &rocket);
        for (int i = 0; i < 120 && hits.empty(); ++i) Hold();
        ASSERT_EQ(hits.size(), 1u) << row.what << ": no contact";
        EXPECT_EQ(hits[0], row.expected) << row.what;
        EXPECT_EQ(PointsOf(*aim.HitData()), row.points) << row.what;
        EXPECT_FALSE(Flying()) << row.what << ": the hit stops the ball";
        if (row.rocket) EC::Dispatch(MSG_GAME_BUFF_OFF, &rocket);
        Release();
        GameObject::Destroy(diamond);
    }
}

TEST_F(AimOperateTest, AFollowUpIsAPressLessThanThreeTenthsOfASecondAfterTheHitAtAnyHourOfPlay) {
    // Exactly 0.3 s is not quick enough, however large the game clock has grown: a 32-bit
    // float of the clock rounds 0.3 s either way once it passes a few seconds, and after an
    // hour or so the summed clocks of frames and steps are a hair apart.
    struct Row {
        int waitFrames;  // from the hit to the press, at 1/60 s each
        bool continuous;
    } rows[] = {{17, true}, {18, false}, {19, false}};
    const double clocks[] = {0.4, 10, 1000, 3333.35, 36000};  // game seconds when the hit comes
    engine::FrameClock& clock = rt.clock();
    for (double at : clocks) {
        for (int shift = 0; shift < 6; ++shift) {  // frames of other lengths before the hit
            for (const Row& row : rows) {
                clock.time = clock.fixedTime = at + shift * kFrame;
                Rest();
                HitNow();
                hits.clear();
                Idle(row.waitFrames - 1);
                Press();
                ASSERT_TRUE(Flying());
                HitNow();
                ASSERT_EQ(hits.size(), 1u);
                const bool continuous = !hits[0].empty() && hits[0][0] == H::E_CONTINOUS;
                EXPECT_EQ(continuous, row.continuous)
                    << "pressed at " << clock.time << " s, " << row.waitFrames << " frames after the hit";
                Release();
            }
        }
    }

    // Frame times and physics-step times are separate sums, which drift apart over a long
    // session. Sum them as the engine does, up to the first hit in a step that has a press
    // exactly 0.3 s later on paper but a hair less by the sums.
    engine::FrameClock sums;
    std::vector<double> stepTimes{0};  // after each step
    double hitAt = -1, beforePress = 0;
    for (int frame = 1; frame < 400000 && hitAt < 0; ++frame) {
        const double before = sums.time;
        sums.BeginFrame(kFrame);
        while (sums.NextFixedStep()) stepTimes.push_back(sums.fixedTime);
        if ((5 * frame - 90) % 6 != 0) continue;  // frame / 60 - step / 50 = 0.3
        const size_t step = size_t(5 * frame - 90) / 6;
        if (step >= 1 && step < stepTimes.size() &&
            float(sums.time - stepTimes[step]) < AimOperate::kContinuousSeconds) {
            hitAt = stepTimes[step];
            beforePress = before;
        }
    }
    ASSERT_GT(hitAt, 0) << "no drift in 400000 frames";
    clock.time = hitAt;
    Rest();
    HitNow();
    hits.clear();
    clock.time = clock.fixedTime = beforePress;
    Press();  // adds the frame as the sum did
    HitNow();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0].empty() || hits[0][0] != H::E_CONTINOUS) << "hit at " << hitAt << " s, pressed 0.3 s later";
}

TEST_F(AimOperateTest, TheScenesAimLineSweepsTheUpperHalfPlaneEveryTwoSecondsAndFiresAlongIt) {
    content::GameSceneRefs refs;
    engine::Ref<Ball> sceneBall = content::BuildBall(refs);
    engine::Ref<AimOperate> sceneAim = content::BuildAim(refs);
    GameMain::Instance().MainBall = sceneBall;
    ASSERT_TRUE(sceneBall && sceneAim);
    aim.gameObject().SetActive(false);  // the fixture's own aiming stays out of this
    Idle();
    State(e_After_Start);

    engine::Transform& sceneLine = sceneAim->AimLine->transform();
    float low = 360, high = -360;
    std::vector<float> turns;  // seconds at which the sweep changes direction
    float last = sceneLine.eulerZ(), lastStep = 0;
    for (int i = 1; i <= 60 * 6; ++i) {
        Idle();
        const float angle = sceneLine.eulerZ();
        low = std::min(low, angle);
        high = std::max(high, angle);
        const float step = angle - last;
        if (step * lastStep < 0) turns.push_back(i / 60.0f);
        if (step != 0) lastStep = step;
        last = angle;
    }
    EXPECT_GE(low, 29.9f);
    EXPECT_LT(low, 31);
    EXPECT_LE(high, 150.1f);
    EXPECT_GT(high, 149);
    ASSERT_GE(turns.size(), 2u);
    // About two seconds: the swing's time starts at -9000, where a float step of 1/120 is
    // rounded to whole 1/1024ths, so a sweep runs a few percent fast.
    for (std::size_t i = 1; i < turns.size(); ++i) EXPECT_NEAR(turns[i] - turns[i - 1], 2, 0.15f) << i;

    const Vector3 start = sceneBall->transform().position();
    const Vector3 direction = sceneLine.right();
    Press();
    ASSERT_EQ(sceneBall->Ball_State(), E_Ball_State::E_Move);
    Idle(5);
    const Vector3 travelled = sceneBall->transform().position() - start;
    EXPECT_NEAR(AimOperate::AngleBetween(travelled, direction), 0, 0.05f);
    EXPECT_GT(travelled.y, 0) << "always into the field";
    EXPECT_GT(travelled.Magnitude(), 6 * 10 / 60.0f) << "a launch starts faster than the base speed";
}
