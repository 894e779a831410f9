// The rocket's autopilot: it always aims the ball at the lowest diamond in play, and turns at
// once when a side border has taken a diamond.
#include <gtest/gtest.h>

#include "content/CameraContent.h"
#include "content/GameSceneRefs.h"
#include "core/EC.h"
#include "core/SceneObjectBase.h"
#include "core/TimeManager.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/physics/Collider2D.h"
#include "fx/AndroidVibrationManager.h"
#include "level/ConfigData.h"
#include "level/SceneObjectCreator.h"
#include "play/AutoGaming.h"
#include "play/Ball.h"
#include "play/SideCollider.h"

using namespace EnumClass;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr double kFrame = 1.0 / 60;

class ProbeDiamond : public engine::Cloneable<ProbeDiamond, SceneObjectBase> {};

class AutoGamingTest : public ::testing::Test {
protected:
    AutoGamingTest() {
        EC::ResetForTests();
        SceneObjectCreator::ResetForTests();
        TimeManager::ResetForTests();
        ball.transform().SetPosition({0, 0, 0});
        rt.Frame(kFrame);  // the ball starts listening
    }
    ~AutoGamingTest() override {
        SceneObjectCreator::ResetForTests();
        TimeManager::ResetForTests();
    }

    GameObject& Diamond(const char* name, Vector3 at) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        auto& d = o.AddComponent<ProbeDiamond>();
        d.ObjectType = E_Normal_Diamond_NeedEat;
        SceneObjectCreator::Instance().ListRunTimeDiamond.emplace_back(&d);
        return o;
    }
    // The ball's direction as an angle, so the test reads as "aimed at".
    float AimDegrees() const { return engine::Mathf::SignedAngle({1, 0}, ballLogic.moveVector); }
    static float DegreesTo(Vector3 from, Vector3 to) {
        return engine::Mathf::SignedAngle({1, 0}, Vector2{to.x - from.x, to.y - from.y});
    }

    engine::SceneRuntime rt;
    GameObject& ballObj = GameObject::Create("Ball");
    Ball& ballLogic = ballObj.AddComponent<Ball>();
    GameObject& ball = ballObj;
};

}  // namespace

TEST_F(AutoGamingTest, AimsAtTheLowestDiamondAndReAimsAfterEveryHitAndBorderTake) {
    GameObject& high = Diamond("high", {1, 4, 0});
    GameObject& low = Diamond("low", {-1, 2, 0});
    Diamond("middle", {2, 3, 0});

    auto& autoMove = ballObj.AddComponent<AutoGaming>();
    rt.Frame(kFrame);  // starts: listens, then aims
    EXPECT_EQ(ballLogic.Ball_State(), E_Ball_State::E_Auto_Move);
    EXPECT_NEAR(AimDegrees(), DegreesTo(ball.transform().position(), low.transform().position()), 1e-3f);
    EXPECT_EQ(autoMove.ListRunTimeDiamond, &SceneObjectCreator::Instance().ListRunTimeDiamond);

    // A hit recycled the lowest diamond to the top; the stop sends the ball to the next one.
    low.transform().SetPosition({0, 9, 0});
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_OnAfterHitDiamond_Normal);
    EXPECT_NEAR(AimDegrees(), DegreesTo(ball.transform().position(), {2, 3, 0}), 1e-3f);

    // A side border took the target: the ball turns at once and the line "!!!" is written.
    engine::LogCapture log;
    GameObject& middle = *GameObject::Find("middle");
    middle.transform().SetPosition({0, 12, 0});
    EC::Dispatch(MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND);
    EXPECT_NEAR(AimDegrees(), DegreesTo(ball.transform().position(), high.transform().position()), 1e-3f);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"!!!"});
    EXPECT_EQ(log.Texts(engine::LogLevel::Error, engine::LogTag::NotAnError), std::vector<std::string>{"!!!"})
        << "the game's own mark, not an error of the run";
    EXPECT_EQ(ballLogic.Ball_State(), E_Ball_State::E_Auto_Move);

    // Stopped: it no longer steers, and its listeners are gone.
    const Vector2 before = ballLogic.moveVector;
    autoMove.StopMove();
    high.transform().SetPosition({0, 20, 0});
    EC::Dispatch(MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_OnAfterHitDiamond_Normal);
    EXPECT_EQ(ballLogic.moveVector, before);
    EXPECT_EQ(EC::PlainListenerCount(MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND), 0u);
}

TEST_F(AutoGamingTest, WithNoDiamondInPlayTheBallKeepsItsStateAndDirection) {
    ballLogic.SetSpeedVector({0, 1});
    ballObj.AddComponent<AutoGaming>();
    rt.Frame(kFrame);
    EXPECT_EQ(ballLogic.Ball_State(), E_Ball_State::E_Stop);
    EXPECT_EQ(ballLogic.moveVector, (Vector2{0, 1}));

    // A destroyed diamond left in the list counts as none.
    GameObject& gone = Diamond("gone", {0, 1, 0});
    GameObject::Destroy(gone);
    rt.Frame(kFrame);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_OnAfterHitDiamond_Normal);
    EXPECT_EQ(ballLogic.Ball_State(), E_Ball_State::E_Stop);
}

// With the side collider the scene builds: a diamond left below the view meets the bottom
// border, goes to the top of the field, and the rocket's ball turns to the new lowest diamond.
TEST_F(AutoGamingTest, BottomBorderRecyclesADiamondAndTheAutoMovingBallTurns) {
    ConfigData::Instance().FillAllNow();
    AndroidVibrationManager::ResetForTests();
    SideCollider::whRatio = 0;
    content::GameSceneRefs refs;
    content::BuildCamera(refs);
    rt.Frame(kFrame);

    auto withCollider = [&](const char* name, Vector3 at) -> GameObject& {
        GameObject& o = Diamond(name, at);
        o.AddComponent<engine::CircleCollider2D>().radius = 0.25f;
        return o;
    };
    withCollider("a", {1, 3, 0});
    withCollider("b", {-1, 4, 0});
    GameObject& behind = withCollider("behind", {0, -5, 0});  // inside the bottom border
    behind.SetActive(false);
    ballObj.AddComponent<AutoGaming>();
    rt.Frame(kFrame);
    EXPECT_NEAR(AimDegrees(), DegreesTo(ball.transform().position(), {1, 3, 0}), 1e-3f);

    engine::LogCapture log;
    behind.SetActive(true);  // the border meets it in the next physics step
    rt.Frame(kFrame);
    EXPECT_TRUE(behind.activeSelf());
    EXPECT_GE(behind.transform().position().y, 0);  // picture 0 starts at y = 0
    EXPECT_TRUE(log.Contains("!!!"));
    GameObject* lowest = nullptr;
    for (const auto& d : SceneObjectCreator::Instance().ListRunTimeDiamond)
        if (!lowest || d->transform().position().y < lowest->transform().position().y) lowest = &d->gameObject();
    EXPECT_NEAR(AimDegrees(), DegreesTo(ball.transform().position(), lowest->transform().position()), 1e-3f);
    EXPECT_EQ(ballLogic.Ball_State(), E_Ball_State::E_Auto_Move);

    ConfigData::ResetForTests();
    AndroidVibrationManager::ResetForTests();
    SideCollider::whRatio = 0;
}
