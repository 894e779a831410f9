// The obstacle movers: the saw's halts at whole curve times, spins of any sign, the slider that
// keeps its height, and the creator's single-obstacle arrangement that centres and re-speeds
// a half-circle or a door.
#include "LevelFixture.h"
#include "engine/scene/Time.h"
#include "level/DoorObstacle.h"
#include "level/HalfCircleObstacle.h"
#include "level/LeftRightMove.h"
#include "level/RotateMove.h"
#include "level/SawMove.h"
#include "level/SwingMove.h"

using engine::GameObject;
using engine::Vector3;
using level_test::LevelTest;

namespace {

// The tests attach one mover at a time to a bare object, advance the runtime in 0.02 s steps and
// compare the resulting position, angle or counters with values worked out by hand. Steps is the
// clock for the saw, the spinner and the slider. The arrangement test runs no frames: it reseeds
// the random stream, calls the creator directly and reads back the speeds it wrote into the
// movers.
class MovementTest : public LevelTest {
protected:
    // Runs whole physics steps (0.02 s each) through frames of the same length.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(0.02);
    }
};

}  // namespace

TEST_F(MovementTest, SawHaltsThreeSecondsAtEveryWholeCurveTime) {
    GameObject& o = GameObject::Create("Saw");
    auto& saw = o.AddComponent<SawMove>();
    // The curve has slope 1, so localPosition x equals t__ and the halt can be read from either.
    // The tolerance of 0.011 below is smaller than one 0.02 step.
    saw.SpeedAnimationX = engine::Curve::Linear(0, 0, 10, 10);  // x follows t__
    Steps(60);                                                  // 50 steps reach 1, then it waits
    EXPECT_NEAR(saw.t__, 1.0f, 0.011f);
    EXPECT_NEAR(o.transform().localPosition().x, 1.0f, 0.011f);
    EXPECT_FLOAT_EQ(saw.index, 1);
    // Ten of the first sixty steps already fell in the halt. With these 140 it has lasted 150
    // steps, or 3 s, and the saw must still stand at 1.
    Steps(140);  // 2.8 s of the halt more
    EXPECT_NEAR(saw.t__, 1.0f, 0.011f);
    Steps(20);  // past 3 s: it moves on towards 2
    EXPECT_FLOAT_EQ(saw.index, 2);
    // Twenty steps are at most 0.4 s of travel, so the bound of 1.1 leaves room for the step on
    // which the halt ends.
    EXPECT_GT(saw.t__, 1.1f);
    EXPECT_FLOAT_EQ(saw.stopPeriod, 3);
}

TEST_F(MovementTest, RotateMoveTurnsBySpeedEveryStepInEitherDirection) {
    for (float speed : {0.0f, 1.5f, -2.0f}) {
        SCOPED_TRACE(speed);
        GameObject& o = GameObject::Create("Spinner");
        o.transform().SetLocalEulerZ(10);
        o.AddComponent<RotateMove>().Speed = speed;
        Steps(10);
        // Speed is degrees per step, not per second: 1.5 over ten steps turns 10 into 25. At -2
        // the expected angle is -10, so localEulerZ has to report it signed and not as 350. Speed
        // 0 must leave the 10 untouched.
        EXPECT_NEAR(o.transform().localEulerZ(), 10 + 10 * speed, 1e-3);
        GameObject::Destroy(o);
    }
}

TEST_F(MovementTest, SliderFollowsItsCurveAcrossAndKeepsTheHeightItIsCarriedTo) {
    GameObject& group = GameObject::Create("Group");
    GameObject& piece = GameObject::Create("Slider", &group.transform());
    piece.transform().SetLocalPosition({0, 0, 3});
    auto& move = piece.AddComponent<LeftRightMove>();
    move.PositionCurveX = engine::Curve::Linear(0, -1.2f, 1, 1.2f);
    move.PositionCurveX.postWrapMode = engine::WrapMode::PingPong;
    // The 99 is there to be ignored: only the x of the centre may count, while the height comes
    // from the group.
    move.SetCenterPosition({0.5f, 99, 0});
    group.transform().SetPosition({0, 7, 0});
    Steps(10);
    const float t = engine::Time::time();
    // The curve is read at twice the game time, so one crossing takes half a second and PingPong
    // then brings it back. At t = 0.2 it is read at 0.4, which gives -0.24 and puts the piece at x
    // = 0.26.
    EXPECT_NEAR(piece.transform().position().x, 0.5f + move.PositionCurveX.Evaluate(2 * t), 1e-4);
    EXPECT_FLOAT_EQ(piece.transform().position().y, 7);
    EXPECT_FLOAT_EQ(piece.transform().position().z, 0);
    group.transform().SetPosition({0, 12, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(piece.transform().position().y, 12);
}

TEST_F(MovementTest, ArrangingOneObstacleShowsOnePieceCentredOnTheDiamondWithANewSpeed) {
    GameObject& diamondObj = GameObject::Create("Diamond");
    diamondObj.transform().SetPosition({1, 20, 0});
    auto& diamond = diamondObj.AddComponent<DiamondNeedEat>();

    GameObject& half = GameObject::Create("Half");
    half.AddComponent<RotateMove>();
    auto& halfPiece = half.AddComponent<HalfCircleObstacle>();
    GameObject& door = GameObject::Create("Door");
    door.AddComponent<SwingMove>();
    auto& doorPiece = door.AddComponent<DoorObstacle>();
    diamond.AddObstacle(halfPiece);
    diamond.AddObstacle(doorPiece);

    bool sawHalf = false, sawDoor = false;
    // Fixed seeds make the random choice repeatable, and the range has to be wide enough for both
    // pieces to come up, as the check after the loop demands.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        SceneObjectCreator::Instance().ArrangeObstacleSingle(diamond);
        // Two unequal flags mean exactly one piece is shown, so the piece left over from the
        // previous seed must be hidden again.
        ASSERT_NE(half.activeSelf(), door.activeSelf());
        if (half.activeSelf()) {
            sawHalf = true;
            EXPECT_EQ(half.transform().position(), (Vector3{1, 20, 0}));
            const float spin = half.GetComponent<RotateMove>()->Speed;
            EXPECT_GE(spin, 0.2f);
            EXPECT_LE(spin, 1.5f);
        } else {
            sawDoor = true;
            // The door sits 0.15 above the diamond's centre, unlike the half circle, which shares
            // it exactly.
            EXPECT_EQ(door.transform().position(), (Vector3{1, 20.15f, 0}));
            const float swing = door.GetComponent<SwingMove>()->AnimationLogicBase::Speed();
            EXPECT_GE(swing, 4.0f);
            EXPECT_LE(swing, 5.0f);
        }
    }
    EXPECT_TRUE(sawHalf && sawDoor);

    diamond.ClearObstacles();
    SceneObjectCreator::Instance().ArrangeObstacleSingle(diamond);  // nothing attached: nothing to do
    EXPECT_TRUE(diamond.GetObstacles().empty());
}
