// Obstacles: when the obstacle logic places groups (never at a score of 0 or 1, with a chance of
// ln(score)/4 otherwise), how groups come back after falling behind the camera, which pieces an
// invincible ball passes, the screen borders that recycle diamonds, and the saw's corner lines.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/base/Log.h"
#include "level/DoorObstacle.h"
#include "level/HalfCircleObstacle.h"
#include "level/ObstacleSaw.h"
#include "level/SideBorderObstacle.h"
#include "level/SquareObstacle.h"

using namespace EnumClass;
using engine::GameObject;
using engine::Vector3;
using level_test::LevelTest;

namespace {

// Drives the obstacle logic and the single obstacle pieces through messages, frames and trigger
// calls, and reads back what they did. The first fixture builds hidden groups and announces
// pictures to the logic; each announcement may claim hidden groups, which stay claimed until they
// are hidden again. The second fixture keeps a ball far from one piece at a time and counts the
// failures recorded after contact. Both need a frame to run before the main checks, because
// components take up their listeners when they start. A picture's BigIndex raises its positions by
// 6 per step, which the expected heights rely on.
class ObstacleLogicTest : public LevelTest {
protected:
    // `count` hidden groups, each with a square piece, handed to a fresh obstacle logic.
    ObstacleLogic& MakeLogic(int count) {
        // The list is filled before the frame runs, because the logic builds its entries from it
        // when it starts. Groups are switched off first, so every entry begins as a free one.
        GameObject& holder = GameObject::Create("ObstacleLogic");
        auto& logic = holder.AddComponent<ObstacleLogic>();
        for (int i = 0; i < count; ++i) {
            GameObject& group = GameObject::Create("Group " + std::to_string(i));
            GameObject& piece = GameObject::Create("Square", &group.transform());
            piece.AddComponent<SquareObstacle>();
            group.SetActive(false);
            logic.ListAllWillShowObstacle.emplace_back(&group);
        }
        Frames(1);  // starts: entries and listeners
        return logic;
    }
    static void Announce(int bigIndex, E_Pic_Type type) {
        // The record lives on this stack frame and is sent by pointer, so it is valid only during
        // the dispatch. The tests read the outcome straight after this call, with no frame in
        // between.
        ObstaclePosData p;
        p.BigIndex = bigIndex;
        p.E_type = type;
        EC::Dispatch(MSG_START_A_NEW_DIAMOND_PIC, ECPayload(&p));
    }
    static int Shown(ObstacleLogic& logic) {
        int n = 0;
        for (auto& e : logic.GetAllObstacle()) n += e.GetState() == ObstacleLogic::show;
        return n;
    }
};

}  // namespace

TEST_F(ObstacleLogicTest, NothingIsPlacedBeforeTheScoreReachesTwo) {
    ObstacleLogic& logic = MakeLogic(4);
    for (int score : {0, 1}) {
        ScoreCalculate::Instance().score = score;
        // 200 announcements cycle through the six picture types, so each type gets at least 33
        // tries at either score.
        for (int i = 0; i < 200; ++i) Announce(i, static_cast<E_Pic_Type>(i % 6));
        EXPECT_EQ(Shown(logic), 0) << "score " << score;
    }
    // The entry's state and the group's active flag are separate, so both are checked.
    for (auto& e : logic.GetAllObstacle()) EXPECT_FALSE(e.ShowOb->activeSelf());
}

TEST_F(ObstacleLogicTest, PlacementChanceFollowsTheLogOfTheScore) {
    ObstacleLogic& logic = MakeLogic(1);
    struct Row {
        int score;
        double chance;
    };
    // The chances are about 0.173, 0.486 and 0.749. For 60, ln(60)/4 is about 1.02, so the
    // expected chance is capped at 1.
    const Row rows[] = {{2, std::log(2.0) / 4}, {7, std::log(7.0) / 4}, {20, std::log(20.0) / 4}, {60, 1.0}};
    constexpr int kTrials = 4000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.score);
        // Seeding per row makes its draws repeatable and independent of the rows before it.
        engine::Random::InitState(static_cast<std::uint64_t>(row.score));
        ScoreCalculate::Instance().score = row.score;
        int placed = 0;
        for (int i = 0; i < kTrials; ++i) {
            Announce(3, E_TYPE_2);
            if (logic.GetAllObstacle()[0].GetState() == ObstacleLogic::show) {
                ++placed;
                // BigIndex 3 lifts the anchor's own height of 1.5 by 3 * 6 = 18, giving y 19.5.
                EXPECT_EQ(logic.GetAllObstacle()[0].GetPositionOnShow(), (Vector3{0, 1.5f + 18, 0}));
                // The only group must be freed here. Left showing, it could not be placed again
                // and the next trials would count one old placement.
                logic.GetAllObstacle()[0].Hide();
            }
        }
        // With 4000 trials the standard deviation of the share is at most about 0.008, so 0.03
        // leaves more than three deviations of room.
        EXPECT_NEAR(static_cast<double>(placed) / kTrials, row.chance, 0.03);
    }
}

TEST_F(ObstacleLogicTest, AnchorsTakeTheFirstHiddenGroupsAndGroupsFarBelowTheCameraComeBack) {
    ObstacleLogic& logic = MakeLogic(2);
    // ln(100)/4 is about 1.15, above 1, so chance plays no part in the placements below.
    ScoreCalculate::Instance().score = 100;  // every anchor draws a group
    auto& entries = logic.GetAllObstacle();

    Announce(0, E_TYPE_3);  // two anchors: (-1, 1) and (1, 4)
    // BigIndex 0 adds no height, so these are the bare anchor positions, given to the entries in
    // list order.
    EXPECT_EQ(entries[0].GetPositionOnShow(), (Vector3{-1, 1, 0}));
    EXPECT_EQ(entries[1].GetPositionOnShow(), (Vector3{1, 4, 0}));
    Announce(1, E_TYPE_0);  // nothing left for this one
    EXPECT_EQ(Shown(logic), 2);

    // Knocked-out square pieces come back with their group.
    GameObject& square = entries[0].ShowOb->transform().GetChild(0).gameObject();
    // Only the child is switched off; its group stays active and its entry still counts as shown.
    square.SetActive(false);

    camera.transform().SetPosition({0, 8.5f, 0});  // group 0 at y 1 is 7.5 below: kept
    Frames(1);
    EXPECT_EQ(Shown(logic), 2);
    // Group 1 at y 4 is only 5.5 below the camera now, so it stays while group 0 goes.
    camera.transform().SetPosition({0, 9.5f, 0});  // now 8.5 below
    Frames(1);
    EXPECT_EQ(entries[0].GetState(), ObstacleLogic::hide);
    EXPECT_FALSE(entries[0].ShowOb->activeSelf());
    // Hiding also resets the recorded position to zero, so an old position is not mistaken for a
    // current one.
    EXPECT_EQ(entries[0].GetPositionOnShow(), Vector3{});
    EXPECT_EQ(entries[1].GetState(), ObstacleLogic::show);

    Announce(2, E_TYPE_0);
    // Entry 0 is the first hidden one again. Its new height is 2.5 + 2 * 6 = 14.5.
    EXPECT_EQ(entries[0].GetPositionOnShow(), (Vector3{0, 2.5f + 12, 0}));
    EXPECT_TRUE(square.activeSelf());

    // A restart hides groups wherever they are; the camera has not moved since the last check.
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, E_AfterRestart);
    EXPECT_EQ(Shown(logic), 0);
    // The payload is an integer instead of a record pointer. Both groups are free at this point,
    // so a lack of groups cannot explain the 0.
    EC::Dispatch(MSG_START_A_NEW_DIAMOND_PIC, std::int32_t{0});  // no record: ignored
    EXPECT_EQ(Shown(logic), 0);
}

namespace {

class ObstaclePieceTest : public LevelTest {
protected:
    ObstaclePieceTest() {
        // The ball member is built before this body runs, so this frame starts it. Recording
        // begins afterwards and leaves out the messages of that first frame.
        Frames(1);
        RecordMessages();
    }
    // Each piece is put at (5, 5), well away from the ball at (-20, -20), so nothing touches until
    // a test arranges it.
    template <class Piece>
    Piece& MakePiece() {
        GameObject& o = GameObject::Create("Piece");
        o.transform().SetPosition({5, 5, 0});
        o.AddComponent<engine::BoxCollider2D>();
        return o.AddComponent<Piece>();
    }
    // Counts since the last time `states` was cleared, so a test that wants a fresh count clears
    // it first.
    int Failures() const { return static_cast<int>(std::count(states.begin(), states.end(), e_Failed)); }

    // Must stay above `ballCollider`, which is initialised from it; members are initialised in the
    // order they are declared.
    GameObject& ball = MakeBall({-20, -20, 0});
    engine::Collider2D& ballCollider = *ball.GetComponent<engine::CircleCollider2D>();
};

}  // namespace

TEST_F(ObstaclePieceTest, OnlySquarePiecesLetAnInvincibleBallThrough) {
    struct Row {
        const char* piece;
        bool invincible;
        int failures;
    };
    // The two square rows differ only in the flag, which ties the pass to invincibility. The other
    // kinds are tried with an invincible ball and must still fail it.
    const Row rows[] = {
        {"square", true, 0},  {"square", false, 1}, {"half-circle", true, 1},
        {"door", true, 1},    {"saw", true, 1},     {"plain", true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.piece) + (row.invincible ? " invincible" : ""));
        Obstacle* piece = nullptr;
        const std::string kind = row.piece;
        if (kind == "square") piece = &MakePiece<SquareObstacle>();
        else if (kind == "half-circle") piece = &MakePiece<HalfCircleObstacle>();
        else if (kind == "door") piece = &MakePiece<DoorObstacle>();
        else if (kind == "saw") piece = &MakePiece<ObstacleSaw>();
        else piece = &MakePiece<Obstacle>();
        ball.GetComponent<Ball>()->IsInvinsible = row.invincible;
        // Both records are emptied per row, or the failures and pulses of earlier rows would be
        // counted again.
        states.clear();
        vibrations.clear();

        // The contact comes from a real physics step.
        ball.SetActive(false);
        // The ball is moved while inactive and wakes up on the piece, so contact begins at that
        // moment. Later rows need this too, as their pieces are made at the same spot.
        ball.transform().SetPosition(piece->transform().position());
        ball.SetActive(true);
        Frames(2);

        EXPECT_EQ(Failures(), row.failures);
        // One failure goes with exactly one vibration of 50 ms at amplitude 255; a ball that
        // passes causes none.
        const std::vector<std::pair<std::int64_t, std::int32_t>> pulse{{50, 255}};
        EXPECT_EQ(vibrations, row.failures ? pulse : decltype(pulse){});
        // Destruction completes at the end of a frame, so one is run before the next row puts its
        // piece in the same place.
        GameObject::Destroy(piece->gameObject());
        Frames(1);
    }
}

TEST_F(ObstaclePieceTest, TheSawWritesTheCornersItCrossesBetweenAsTheGamesOwnText) {
    // The capture must exist before the saw starts, or the lines written at its start would be
    // missed.
    engine::LogCapture log;
    ObstacleSaw& saw = MakePiece<ObstacleSaw>();
    Frames(1);
    auto point = [](Vector3 v) {
        char text[96];
        // Two decimals per coordinate, for example "(1.50, 2.00, 0.00)". The expected text is
        // built from the saw's own fields, so it follows any change in its corners.
        std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
        return std::string(text);
    };
    const std::vector<std::string> corners{point(saw.starPos), point(saw.endPos)};
    // Equal corners would give two identical lines, and the comparison below could no longer tell
    // their order.
    EXPECT_NE(saw.starPos, saw.endPos);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), corners);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error, engine::LogTag::NotAnError), corners)
        << "at error level, but no error of the run";
}

TEST_F(ObstaclePieceTest, PiecesIgnoreAnythingButTheBall) {
    Obstacle& piece = MakePiece<Obstacle>();
    GameObject& untagged = GameObject::Create("Untagged");
    auto& c = untagged.AddComponent<engine::CircleCollider2D>();
    GameObject& tagged = GameObject::Create("TaggedNull");
    // This object carries an obstacle component, so the case covers one piece touching another.
    tagged.AddComponent<Obstacle>();
    auto& c2 = tagged.AddComponent<engine::CircleCollider2D>();
    piece.OnTriggerEnter2D(c);
    piece.OnTriggerEnter2D(c2);
    EXPECT_EQ(Failures(), 0);
    piece.CustomsDestroy();  // not overridden: harmless
    EXPECT_TRUE(piece.gameObject().activeSelf());
}

TEST_F(ObstaclePieceTest, ABorderRecyclesADiamondAndFailsTheBallButTheTopBorderRecyclesNothing) {
    GameObject& tpl = MakeDiamondTemplate(ball);
    AddCouple(tpl, E_Normal_Diamond_NeedEat, 12);
    SceneObjectCreator& creator = SceneObjectCreator::Instance();
    creator.CreateThingsFirst();
    int eaten = 0;
    // Holds a pointer to the count because the listener is bound to an object and a method of it.
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&eaten};
    EC::AddListener(MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND, ECPlainListener::Bind<&Counter::On>(&counter), E_Multi);

    // The bottom border is a mover, so it meets the (static) diamonds it sweeps over.
    GameObject& bottom = GameObject::Create("DownBorder");
    bottom.transform().SetPosition({0, -30, 0});
    bottom.AddComponent<engine::Rigidbody2D>();
    // The box is only 0.2 wide and high, so that it touches a single diamond; the count of 1 below
    // depends on that.
    bottom.AddComponent<engine::BoxCollider2D>().size = {0.2f, 0.2f};
    bottom.AddComponent<SideBorderObstacle>().ObjectType = E_Down_Border;
    Frames(2);

    // The list is sorted lowest first, so the front is the diamond a border rising from below
    // would reach first.
    SceneObjectBase& diamond = *creator.GetAllRunDiamondAfterSort().front();
    // Kept as a copy, because recycling moves the diamond and the old height is needed for
    // comparison.
    const Vector3 at = diamond.transform().position();
    states.clear();
    bottom.transform().SetPosition(at);
    Frames(2);
    EXPECT_GT(diamond.transform().position().y, at.y);
    EXPECT_TRUE(diamond.gameObject().activeSelf());
    EXPECT_EQ(eaten, 1);
    EXPECT_EQ(Failures(), 0);

    // The handler is called directly with the ball's collider. The ball fails the run but must not
    // raise the diamond count.
    bottom.GetComponent<SideBorderObstacle>()->OnTriggerEnter2D(ballCollider);
    EXPECT_EQ(Failures(), 1);
    EXPECT_EQ(eaten, 1);

    // The top border is a plain obstacle: a diamond it touches stays where it is.
    GameObject& top = GameObject::Create("UpBorder");
    top.AddComponent<Obstacle>().ObjectType = E_Up_Border;
    // The list is sorted again because the recycled diamond has moved up and no longer belongs at
    // the front.
    SceneObjectBase& other = *creator.GetAllRunDiamondAfterSort().front();
    const Vector3 otherAt = other.transform().position();
    auto& diamondCollider = *other.GetComponent<engine::CircleCollider2D>();
    top.GetComponent<Obstacle>()->OnTriggerEnter2D(diamondCollider);
    EXPECT_EQ(other.transform().position(), otherAt);
    EXPECT_EQ(eaten, 1);
    // The counter lives on this stack frame, so its listener has to go before the test returns. An
    // equal binding of the same object and method identifies it.
    EC::RemoveListener(MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND, ECPlainListener::Bind<&Counter::On>(&counter));
}
