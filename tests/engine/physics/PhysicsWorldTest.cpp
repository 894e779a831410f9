// Scenarios for the trigger world: build bodies, pose them, step, check the pairs that began.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Every step in these tests uses this length. Bodies are moved through SetPose, never by a
// velocity.
constexpr float kDt = 0.02f;

using Ids = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// Copies the ids out in the order the step reported them. The copy matters where the world dies
// before the result is compared, as in the creation order test, since a span would then point at
// freed storage.
Ids Pairs(std::span<const TriggerPair> pairs) {
    Ids ids;
    for (const TriggerPair& p : pairs) ids.emplace_back(p.userA, p.userB);
    return ids;
}

Ids StepIds(PhysicsWorld& world) { return Pairs(world.Step(kDt)); }

// The false passed to CreateBody makes this a body that does not start pairs with others of its
// kind; Ball passes true and is the mover. A body is created first and posed afterwards.
BodyHandle Trigger(PhysicsWorld& world, std::uint64_t id, const PhysicsShape& shape, Vector2 at, float angle = 0) {
    BodyHandle h = world.CreateBody(id, false, shape);
    world.SetPose(h, at, angle);
    return h;
}

BodyHandle Ball(PhysicsWorld& world, std::uint64_t id, Vector2 at, float radius = 0.15f) {
    BodyHandle h = world.CreateBody(id, true, PhysicsShape::Circle(radius));
    world.SetPose(h, at, 0);
    return h;
}

TEST(PhysicsWorld, TeleportedMoverBeginsOnceAndStaysQuietInside) {
    PhysicsWorld world;
    Trigger(world, 10, PhysicsShape::Box({1, 1}), {0, 0});
    BodyHandle ball = Ball(world, 1, {5, 5});
    EXPECT_TRUE(StepIds(world).empty());

    // The unit box reaches 0.5 from its centre, so this pose is well inside it.
    world.SetPose(ball, {0.2f, 0.1f}, 0);
    EXPECT_EQ(StepIds(world), (Ids{{10, 1}})) << "a is the body created first";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(StepIds(world).empty()) << "step " << i;
    world.SetPose(ball, {-0.2f, 0.1f}, 45);
    EXPECT_TRUE(StepIds(world).empty()) << "moving inside is no new start";

    // Leaving produces no entry, because a step reports beginnings and not ends. The way out must
    // not count as a crossing either.
    world.SetPose(ball, {5, 5}, 0);
    EXPECT_TRUE(StepIds(world).empty());
    world.SetPose(ball, {0, 0}, 0);
    EXPECT_EQ(StepIds(world), (Ids{{10, 1}})) << "leaving and coming back starts again";
}

TEST(PhysicsWorld, StaticBodiesNeverBeginWithEachOther) {
    PhysicsWorld world;
    Trigger(world, 10, PhysicsShape::Box({1, 1}), {0, 0});
    BodyHandle other = Trigger(world, 11, PhysicsShape::Circle(0.5f), {0.2f, 0});
    EXPECT_TRUE(StepIds(world).empty());
    // Moved clear and back, so that the second overlap is a fresh one and not just the one present
    // since creation.
    world.SetPose(other, {3, 0}, 0);
    world.Step(kDt);
    world.SetPose(other, {0, 0}, 0);
    EXPECT_TRUE(StepIds(world).empty());
}

TEST(PhysicsWorld, ReenablingWhileOverlappingBeginsAfresh) {
    struct Row {
        const char* name;
        bool toggleMover;
    };
    for (Row row : {Row{"trigger toggled", false}, Row{"mover toggled", true}}) {
        SCOPED_TRACE(row.name);
        PhysicsWorld world;
        BodyHandle trigger = Trigger(world, 10, PhysicsShape::Box({1, 1}), {0, 0});
        BodyHandle ball = Ball(world, 1, {0, 0});
        ASSERT_EQ(StepIds(world).size(), 1u);
        // Both sides are tried because either body can end the overlap, and the reported order
        // must stay 10 then 1 whichever one was away.
        BodyHandle toggled = row.toggleMover ? ball : trigger;

        // Disabling ends the overlap without a report. The step in between shows that, and
        // enabling then has to count as a new beginning.
        world.SetEnabled(toggled, false);
        EXPECT_TRUE(StepIds(world).empty());
        // Both bodies cover the origin, so a count of one means just the toggled body has dropped
        // out.
        EXPECT_EQ(world.QueryPoint({0, 0}).size(), 1u) << "a disabled body is out of queries too";
        world.SetEnabled(toggled, true);
        EXPECT_EQ(StepIds(world), (Ids{{10, 1}}));
        EXPECT_TRUE(StepIds(world).empty());
    }
}

// The ball flies along y from -3 to 3 in jumps of `jump` per step, across a trigger of height
// `thickness` lying at y = 0 (turned by `angle`).
TEST(PhysicsWorld, FastMoverCrossingThinTriggerIsCaughtOnce) {
    struct Row {
        const char* name;
        float jump, thickness, angle;
        bool boxMover;
        int expected;
    };
    // With a jump of 2.5 the box mover stands at -3, -0.5 and 2, and at none of these does it
    // touch the line at y = 0, so only the path between two poses can reveal the hit. With a jump
    // of 3 the ball stands at -3, 0 and 3: it is caught on landing, and the path out again must
    // not add a second start.
    const Row rows[] = {
        {"slow ball, thick trigger", 0.05f, 0.5f, 0, false, 1},
        {"jump of twice its size over a line", 0.6f, 0.01f, 0, false, 1},
        {"whole field in one jump", 6.0f, 0.01f, 0, false, 1},
        {"jump across a slanted wall", 1.7f, 0.02f, 60, false, 1},
        {"box mover across a line", 2.5f, 0.005f, 0, true, 1},
        {"jump that lands inside", 3.0f, 0.5f, 0, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PhysicsWorld world;
        Trigger(world, 10, PhysicsShape::Box({4, row.thickness}), {0, 0}, row.angle);
        const PhysicsShape shape = row.boxMover ? PhysicsShape::Box({0.3f, 0.3f}) : PhysicsShape::Circle(0.15f);
        BodyHandle ball = world.CreateBody(1, true, shape);
        world.SetPose(ball, {0.1f, -3}, 0);
        int begins = 0;
        // The first pass repeats the starting pose, so the first step has no path to sweep. The
        // slack of 1e-3 keeps the last pose near y = 3 in the loop when the repeated float
        // additions overshoot a little.
        for (float y = -3; y <= 3 + 1e-3f; y += row.jump) {
            world.SetPose(ball, {0.1f, y}, 0);
            begins += static_cast<int>(world.Step(kDt).size());
        }
        EXPECT_EQ(begins, row.expected);
    }
}

TEST(PhysicsWorld, NearMissesAndWarpsAreNotCrossings) {
    PhysicsWorld world;
    Trigger(world, 10, PhysicsShape::Box({1, 0.01f}), {0, 0});
    // Half the trigger's width plus the ball's radius is 0.5 + 0.15 = 0.65, the distance at which
    // they touch; this leaves a gap of 0.005. Box2D's usual polygon skin of about 0.01 would close
    // it.
    BodyHandle ball = Ball(world, 1, {0.65f + 0.005f, 0});
    EXPECT_TRUE(StepIds(world).empty()) << "resting 5 mm beside the end: polygons have no skin";
    world.SetPose(ball, {0.7f, -3}, 0);
    // This step makes the new pose the start of the next sweep. Without it the next path would
    // begin at the earlier pose.
    world.Step(kDt);

    world.SetPose(ball, {0.7f, 3}, 0);
    EXPECT_TRUE(StepIds(world).empty()) << "flying past 0.05 beside the trigger's end";
    world.SetPose(ball, {0, -3}, 0);
    // Comes after SetPose and before the step, so the jump leaves no path. The line from (0.7, 3)
    // to (0, -3) passes y = 0 at x = 0.35, inside the trigger, and would otherwise be reported.
    world.ResetSweep(ball);
    EXPECT_TRUE(StepIds(world).empty()) << "a respawn jumps, it does not fly";
    world.SetPose(ball, {0.6f, -3}, 0);
    world.Step(kDt);
    world.SetPose(ball, {0.6f, 3}, 0);
    EXPECT_EQ(StepIds(world), (Ids{{10, 1}})) << "overlapping the end by 0.05 counts";

    world.SetEnabled(ball, false);
    world.Step(kDt);
    // The ball is moved to the other side while disabled. Enabling must start its sweep at this
    // pose, since the line from its last enabled pose runs through the trigger.
    world.SetPose(ball, {0.6f, -3}, 0);
    world.SetEnabled(ball, true);
    EXPECT_TRUE(StepIds(world).empty()) << "coming back elsewhere after being away";
}

TEST(PhysicsWorld, PairsComeInCreationOrderEveryRun) {
    auto run = [] {
        PhysicsWorld world;
        // Created in an order Box2D's broad phase does not keep.
        const float xs[] = {0.3f, -0.4f, 0.1f, -0.2f, 0.4f, 0, -0.1f, 0.2f};
        // The ids fall from 100 to 93 as the bodies are created, so sorting by id or by x would
        // not give the expected order.
        for (std::uint64_t i = 0; i < 8; ++i) Trigger(world, 100 - i, PhysicsShape::Circle(0.2f), {xs[i], 0});
        BodyHandle a = Ball(world, 7, {9, 9}, 0.6f);
        BodyHandle b = Ball(world, 3, {-9, 9}, 0.6f);
        // A step with both balls far away leaves all overlaps to begin together in the next one.
        world.Step(kDt);
        // Posed in the reverse of creation order, because the order of the SetPose calls must not
        // show in the result. A radius of 0.6 covers all eight triggers from here.
        world.SetPose(b, {0, 0}, 0);
        world.SetPose(a, {0, 0.1f}, 0);
        return StepIds(world);
    };
    const Ids first = run();
    // Pairs are ordered by the creation of their first body, then of their second: (100, 7), (100,
    // 3), (99, 7) and so on, with the two movers' own pair last.
    Ids expected;
    for (std::uint64_t i = 0; i < 8; ++i) {
        expected.emplace_back(100 - i, 7);
        expected.emplace_back(100 - i, 3);
    }
    expected.emplace_back(7, 3);
    EXPECT_EQ(first, expected);
    // Each run builds a new world, which would expose an order that hangs on memory addresses.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run(), first);
}

TEST(PhysicsWorld, DeliveryMayDestroyDisableAndCreateBodies) {
    PhysicsWorld world;
    // Created before the triggers, so the ball is userA in its pairs and the trigger is userB.
    BodyHandle ball = Ball(world, 1, {9, 9}, 0.5f);
    BodyHandle a = Trigger(world, 10, PhysicsShape::Circle(0.2f), {0, 0});
    BodyHandle b = Trigger(world, 11, PhysicsShape::Circle(0.2f), {0.1f, 0});
    BodyHandle c = Trigger(world, 12, PhysicsShape::Circle(0.2f), {-0.1f, 0});
    world.Step(kDt);
    world.SetPose(ball, {0, 0}, 0);

    std::vector<std::uint64_t> delivered;
    BodyHandle created;
    // The loop body creates, destroys and disables bodies while walking the span that Step
    // returned, so those calls must leave the span's storage in place.
    for (const TriggerPair& pair : world.Step(kDt)) {
        // Has to be asked right before each delivery and not once up front, since an earlier
        // delivery in the same loop may have ended this pair.
        if (!world.IsLive(pair)) continue;
        delivered.push_back(pair.userB);
        if (pair.userB == 10) {
            // The first delivery takes the other two away and adds one in the same place.
            world.DestroyBody(b);
            world.SetEnabled(c, false);
            created = Trigger(world, 13, PhysicsShape::Circle(0.2f), {0, 0.1f});
            world.SetEnabled(c, true);  // back, but the pair already handed out belongs to its old life
        }
    }
    // 11 was destroyed, 12 was disabled and enabled again, and 13 did not exist when the step ran,
    // so neither old pair is delivered and no new one joins this step.
    EXPECT_EQ(delivered, (std::vector<std::uint64_t>{10}));
    EXPECT_FALSE(world.IsAlive(b));
    // If a dead handle reached whatever body took its place, this would move or disable the wrong
    // one.
    world.SetPose(b, {1, 1}, 0);  // dead handles are ignored
    world.SetEnabled(b, false);
    // 12 begins anew after being enabled again and 13 begins for the first time. 10 has been
    // touching all along and stays quiet.
    EXPECT_EQ(StepIds(world), (Ids{{1, 12}, {1, 13}}));

    // A delivery that destroys the mover ends every other pair of the step with it.
    world.SetPose(ball, {9, 9}, 0);
    // The ball is parked away for one step so that its overlaps with 10, 12 and 13 end and then
    // all begin in the same step.
    world.Step(kDt);
    world.SetPose(ball, {0, 0}, 0);
    int live = 0;
    for (const TriggerPair& pair : world.Step(kDt)) {
        if (!world.IsLive(pair)) continue;
        ++live;
        world.DestroyBody(ball);
    }
    EXPECT_EQ(live, 1);
    EXPECT_TRUE(StepIds(world).empty());
    // The ball and 11 are gone, which leaves 10, 12 and 13.
    EXPECT_EQ(world.BodyCount(), 3u);
    EXPECT_TRUE(world.IsAlive(a) && world.IsAlive(created));
}

TEST(PhysicsWorld, QueryPointFindsEachKindOfShape) {
    const Vector2 lShape[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Vector2 triangle[] = {{0, 0}, {1, 0}, {0, 1}};
    struct Row {
        const char* name;
        PhysicsShape shape;
        Vector2 position;
        float angle;
        Vector2 scale;
        Vector2 point;
        bool inside;
    };
    // In the scaled circle row the offset 1 becomes 2 and the radius 0.5 becomes 1, so the circle
    // reaches x = 3 and holds 2.9; scaling the radius by the y factor of 1 would reach just 2.5.
    // The mirrored triangle's negative scale reverses its winding, and it must still be found at
    // the flipped place.
    const Row rows[] = {
        {"circle centre", PhysicsShape::Circle(0.5f), {1, 1}, 0, {1, 1}, {1.4f, 1}, true},
        {"outside circle", PhysicsShape::Circle(0.5f), {1, 1}, 0, {1, 1}, {1.4f, 1.4f}, false},
        {"circle with offset, scaled", PhysicsShape::Circle(0.5f, {1, 0}), {0, 0}, 0, {2, 1}, {2.9f, 0}, true},
        {"box", PhysicsShape::Box({2, 1}), {0, 0}, 0, {1, 1}, {0.9f, 0.4f}, true},
        {"outside box", PhysicsShape::Box({2, 1}), {0, 0}, 0, {1, 1}, {0.9f, 0.6f}, false},
        {"box turned by the pose", PhysicsShape::Box({2, 1}), {0, 0}, 90, {1, 1}, {0.4f, 0.9f}, true},
        {"box turned by its own angle", PhysicsShape::Box({2, 1}, {0, 0}, 90), {0, 0}, 0, {1, 1}, {0.9f, 0.4f}, false},
        {"triangle", PhysicsShape::Polygon(triangle), {0, 0}, 0, {1, 1}, {0.2f, 0.2f}, true},
        {"beyond the slanted side", PhysicsShape::Polygon(triangle), {0, 0}, 0, {1, 1}, {0.6f, 0.6f}, false},
        {"mirrored triangle", PhysicsShape::Polygon(triangle), {0, 0}, 0, {-1, 1}, {-0.2f, 0.2f}, true},
        {"arm of an L", PhysicsShape::Polygon(lShape), {0, 0}, 0, {1, 1}, {1.5f, 0.5f}, true},
        {"notch of an L", PhysicsShape::Polygon(lShape), {0, 0}, 0, {1, 1}, {1.5f, 1.5f}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PhysicsWorld world;
        BodyHandle h = world.CreateBody(5, false, row.shape);
        world.SetPose(h, row.position, row.angle, row.scale);
        // No step runs between posing and asking, so a query has to see the new pose at once.
        EXPECT_EQ(world.QueryPoint(row.point), row.inside ? std::vector<std::uint64_t>{5} : std::vector<std::uint64_t>{});
    }
}

TEST(PhysicsWorld, CategoryAndMaskKeepPairsApart) {
    struct Row {
        std::uint16_t triggerCategory, triggerMask, ballCategory, ballMask;
        bool begins;
    };
    // A pair begins when each body's mask contains the other's category. In the second row 0xFFFE
    // & 1 is 0, so one refusal is enough; in the last row 2 & 2 and 4 & 4 both match.
    const Row rows[] = {
        {1, 0xFFFF, 2, 0xFFFF, true},
        {1, 0xFFFF, 2, 0xFFFE, false},  // the ball ignores category 1
        {1, 0x0004, 2, 0xFFFF, false},  // the trigger only wants category 4
        {4, 0x0002, 2, 0x0004, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.triggerMask) + " / " + std::to_string(row.ballMask));
        PhysicsWorld world;
        BodyHandle trigger = world.CreateBody(10, false, PhysicsShape::Circle(0.5f), row.triggerCategory, row.triggerMask);
        BodyHandle ball = world.CreateBody(1, true, PhysicsShape::Circle(0.1f), row.ballCategory, row.ballMask);
        world.SetPose(ball, {0, -3}, 0);
        world.Step(kDt);
        world.SetPose(ball, {0, 3}, 0);  // swept across: the sweep honours the bits too
        EXPECT_EQ(world.Step(kDt).size(), row.begins ? 1u : 0u);
        // The sweep left the ball beyond the trigger, so that contact is over and resting on it
        // counts as a separate start. This covers the ordinary overlap path after the swept one.
        world.SetPose(ball, {0, 0}, 0);
        EXPECT_EQ(world.Step(kDt).size(), row.begins ? 1u : 0u);
        (void)trigger;
    }
    PhysicsWorld world;
    world.CreateBody(10, false, PhysicsShape::Circle(0.5f), 2);
    world.CreateBody(11, false, PhysicsShape::Circle(0.5f), 4);
    // The second argument picks bodies by category: 4 & 4 keeps 11, and 2 & 4 drops 10, though
    // both cover the point.
    EXPECT_EQ(world.QueryPoint({0, 0}, 4), (std::vector<std::uint64_t>{11}));
}

TEST(PhysicsWorld, ScaleChangeKeepsTheContact) {
    PhysicsWorld world;
    BodyHandle trigger = Trigger(world, 10, PhysicsShape::Box({1, 1}), {0, 0});
    BodyHandle ball = Ball(world, 1, {0.4f, 0}, 0.05f);
    ASSERT_EQ(StepIds(world).size(), 1u);
    // A new scale means new geometry for the same body. If the old contact were dropped along with
    // it, the ball would seem to enter again.
    world.SetPose(trigger, {0, 0}, 0, {1.5f, 1.5f});
    EXPECT_TRUE(StepIds(world).empty()) << "growing around the ball is no new start";
    // The box now reaches 0.1 and the ball's near edge is at 0.35, so the contact truly ends here.
    world.SetPose(trigger, {0, 0}, 0, {0.2f, 0.2f});
    EXPECT_TRUE(StepIds(world).empty());
    world.SetPose(trigger, {0, 0}, 0, {1, 1});
    EXPECT_EQ(StepIds(world).size(), 1u) << "shrunk away from the ball, then back over it";
    world.SetPose(ball, {0, 0}, 0, {0, 0});  // scaled to nothing: still a point-sized mover
    EXPECT_TRUE(StepIds(world).empty());
}

TEST(PhysicsWorld, NewOutlineKeepsTheContactOnlyIfItKeepsItsPieces) {
    // A square with its top-right quarter missing. The ball at (-0.3, -0.3) with radius 0.1 lies
    // within each outline used below, so a second start can come only from replacing the shape and
    // not from the ball leaving it.
    const Vector2 lShape[] = {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}};
    struct Row {
        const char* name;
        PhysicsShape before, after;
        size_t begins;
    };
    // Box to box keeps one polygon, so the contact lives on. The other rows change the kind of
    // shape or how many convex pieces it needs, and their contact starts over.
    const Row rows[] = {
        {"box to a larger box", PhysicsShape::Box({1, 1}), PhysicsShape::Box({2, 2}), 0},
        {"circle to a box", PhysicsShape::Circle(0.5f), PhysicsShape::Box({1, 1}), 1},
        {"concave to a box", PhysicsShape::Polygon(lShape), PhysicsShape::Box({1, 1}), 1},
        {"box to concave", PhysicsShape::Box({1, 1}), PhysicsShape::Polygon(lShape), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PhysicsWorld world;
        BodyHandle trigger = Trigger(world, 10, row.before, {0, 0});
        Ball(world, 1, {-0.3f, -0.3f}, 0.1f);
        ASSERT_EQ(StepIds(world).size(), 1u);
        world.SetShape(trigger, row.after);
        EXPECT_EQ(StepIds(world).size(), row.begins);
        // The restart is reported once; the next step finds the contact with the new shape already
        // known.
        EXPECT_TRUE(StepIds(world).empty());
    }
}

TEST(PhysicsWorld, MovingAcrossTheInsideOfAConcaveTriggerIsOneStart) {
    // A comb: one bar with three teeth, so Box2D holds it as several convex pieces.
    const Vector2 comb[] = {{-3, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {-1, 2},
                            {-1, 1}, {-2, 1}, {-2, 2}, {-3, 2}};
    PhysicsWorld world;
    Trigger(world, 10, PhysicsShape::Polygon(comb), {0, 0});
    // Starts above the comb so that the drop into the bar is a real entry and gives the single
    // start counted below.
    BodyHandle ball = Ball(world, 1, {-2.8f, 5}, 0.1f);
    world.Step(kDt);
    int begins = 0;
    // At y = 0.5 the ball stays within the bar. Starts are counted per body, so touching the next
    // piece while still on the last one adds nothing.
    for (float x = -2.8f; x <= 2.8f; x += 0.05f) {
        world.SetPose(ball, {x, 0.5f}, 0);
        begins += static_cast<int>(world.Step(kDt).size());
    }
    EXPECT_EQ(begins, 1) << "sliding along the bar crosses the pieces' inner seams";
    // Up through the teeth and the notches between them: in, out, in...
    begins = 0;
    // The notches are 1 wide with their floor at y = 1. A ball of radius 0.1 at y = 1.5 touches
    // nothing in them, so the contact ends before the next tooth.
    for (float x = -2.5f; x <= 2.5f; x += 0.1f) {
        world.SetPose(ball, {x, 1.5f}, 0);
        begins += static_cast<int>(world.Step(kDt).size());
    }
    EXPECT_EQ(begins, 2) << "the middle tooth and the right one; it starts inside the left one";
}

TEST(PhysicsWorld, BadInputIsLoggedOnceAndReplacedSafely) {
    const float nan = std::nanf("");
    const Vector2 two[] = {{0, 0}, {1, 0}};
    const Vector2 line[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    const Vector2 repeated[] = {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 1}};
    const Vector2 bowtie[] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    const Vector2 withNan[] = {{0, 0}, {1, 0}, {nan, 2}, {0, 1}};
    std::vector<Vector2> ring;  // 20 points: convex, but more than Box2D takes in one polygon
    // Twenty steps of 0.314159 make one full turn, giving a ring of radius 0.5.
    for (int i = 0; i < 20; ++i) ring.push_back({0.5f * std::cos(i * 0.314159f), 0.5f * std::sin(i * 0.314159f)});
    struct Row {
        const char* name;
        PhysicsShape shape;
        int errors;
    };
    // Repeated points are not an error, since three distinct corners remain once the duplicates
    // are passed over. The ring logs nothing either, because it can be split into smaller
    // polygons.
    const Row rows[] = {
        {"no points", PhysicsShape::Polygon({}), 1},
        {"two points", PhysicsShape::Polygon(two), 1},
        {"points on a line", PhysicsShape::Polygon(line), 1},
        {"repeated points", PhysicsShape::Polygon(repeated), 0},
        {"crossing outline", PhysicsShape::Polygon(bowtie), 1},
        {"a point that is not a number", PhysicsShape::Polygon(withNan), 1},
        {"twenty-point ring", PhysicsShape::Polygon(ring), 0},
        {"zero radius", PhysicsShape::Circle(0), 1},
        {"negative radius", PhysicsShape::Circle(-1), 1},
        {"flat box", PhysicsShape::Box({1, 0}), 1},
        {"box offset not a number", PhysicsShape::Box({1, 1}, {nan, 0}), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the world so that it is already listening when CreateBody reports the
        // shape.
        LogCapture log;
        PhysicsWorld world;
        BodyHandle trigger = world.CreateBody(10, false, row.shape);
        BodyHandle ball = Ball(world, 1, {0.01f, 0.01f}, 0.2f);
        world.Step(kDt);
        // The x scale of 0 flattens the shape. The error count below shows that this adds no
        // message of its own, and the later calls run against whatever stands in for the bad
        // shape.
        world.SetPose(trigger, {0, 0}, 30, {0, 2});
        world.SetPose(ball, {0.02f, 0}, 0);
        world.Step(kDt);
        world.QueryPoint({0, 0});
        world.RayCast({-2, 0}, {2, 0});
        EXPECT_EQ(log.Count(LogLevel::Error), row.errors);
        if (row.errors) {
            EXPECT_TRUE(log.Contains("collider 10")) << "names the collider";
        }
    }

    LogCapture log;
    PhysicsWorld world;
    BodyHandle ball = Ball(world, 1, {0, 0});
    // Two bad poses in a row, one in the position and one in the angle, must share a single
    // message.
    world.SetPose(ball, {nan, 0}, 0);
    world.SetPose(ball, {0, 0}, nan, {1, 1});
    world.Step(kDt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one line per collider, not one per frame";
    // Equal ends give no direction to cast along, so the result is empty rather than a hit at
    // fraction 0.
    EXPECT_FALSE(world.RayCast({1, 1}, {1, 1}).has_value()) << "a ray of no length";
}

TEST(PhysicsWorld, RayCastReturnsTheNearestShapeItEnters) {
    PhysicsWorld world;
    Trigger(world, 10, PhysicsShape::Box({1, 1}), {3, 0});
    Trigger(world, 11, PhysicsShape::Circle(0.5f), {1.5f, 0});
    // Never posed, so it stays where CreateBody puts it. Its category 2 lets the mask below single
    // it out.
    world.CreateBody(12, false, PhysicsShape::Circle(0.5f), 2);  // at the origin, around the start

    auto hit = world.RayCast({0, 0}, {5, 0});
    // The circle spans x from 1 to 2, so the ray enters at 1. That is 1 / 5 = 0.2 of its length,
    // and the normal points back toward the start.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->userId, 11u) << "the shape holding the start is not seen";
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit->fraction, 0.2f, 1e-4f);

    // Clearing bit 0 leaves body 12 as the sole candidate, and as it holds the start of the ray
    // there is nothing to hit.
    hit = world.RayCast({0, 0}, {5, 0}, PhysicsWorld::kAllBits & ~1u);
    EXPECT_FALSE(hit.has_value()) << "category 1 masked out";
    // Cast from the other side, the box comes first: its right face is at 3 + 0.5 = 3.5.
    hit = world.RayCast({5, 0}, {0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->userId, 10u);
    EXPECT_NEAR(hit->point.x, 3.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
