/*
 * Pins down the scalar, angle and vector helpers with tables of inputs and expected results. The
 * cases lean towards the edges where simple formulas go wrong: halves, values beyond int, NaN,
 * zero-length vectors, opposite directions and negative times. Angles are in degrees, and
 * counter-clockwise is positive. Later tests rely on the same conventions as earlier ones, so
 * Slerp and RotateZ are expected to turn the way SignedAngle and FromToRotationZ measure.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using namespace Mathf;

// NaN never compares equal, even to itself, so a result expected to be NaN is checked with isnan.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectNear(Vector2 expected, Vector2 actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
}

TEST(Mathf, RoundingHalvesToEvenAndGuardsTheIntConversions) {
    struct Row {
        float f;
        int round, floor, ceil, trunc;
    };
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. 16777215 is there because
    // adding 0.5 to it in float already rounds up to 16777216. Values beyond the int range, such
    // as 3e9, must stop at its limits and NaN must give 0, since a plain cast of either is
    // undefined in C++.
    const Row rows[] = {
        {0.5f, 0, 0, 1, 0},
        {1.5f, 2, 1, 2, 1},
        {2.5f, 2, 2, 3, 2},
        {3.5f, 4, 3, 4, 3},
        {-0.5f, 0, -1, 0, 0},
        {-1.5f, -2, -2, -1, -1},
        {-2.5f, -2, -3, -2, -2},
        {0.49999997f, 0, 0, 1, 0},  // the float just below a half must not round up
        {3.9f, 4, 3, 4, 3},
        {-3.9f, -4, -4, -3, -3},
        {16777215.0f, 16777215, 16777215, 16777215, 16777215},
        {3e9f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-3e9f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {Infinity, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-Infinity, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {kNaN, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.f);
        EXPECT_EQ(row.round, RoundToInt(row.f));
        EXPECT_EQ(row.floor, FloorToInt(row.f));
        EXPECT_EQ(row.ceil, CeilToInt(row.f));
        EXPECT_EQ(row.trunc, TruncToInt(row.f));
    }
    EXPECT_EQ(2.0f, Round(2.5f));
    EXPECT_EQ(-4.0f, Round(-3.5f));
}

TEST(Mathf, ClampsLetNaNThroughAndSignCountsZeroAsPositive) {
    // Comparisons with NaN are false, so neither bound may replace it and the NaN comes out again.
    EXPECT_TRUE(std::isnan(Clamp01(kNaN)));
    EXPECT_TRUE(std::isnan(Clamp(kNaN, 0, 1)));
    EXPECT_EQ(1.0f, Sign(0.0f));
    EXPECT_EQ(1.0f, Sign(-0.0f));
    EXPECT_EQ(-1.0f, Sign(-1e-30f));
    // An empty range would divide by zero, so it answers 0. The next line runs backwards from 4 to
    // 0, where 1 is (1 - 4) / (0 - 4) = 0.75 of the way.
    EXPECT_EQ(0.0f, InverseLerp(2, 2, 5));
    EXPECT_EQ(0.75f, InverseLerp(4, 0, 1));
    // Lerp holds t = 3 at 1 and stops on the end value, while the unclamped form carries on to 30.
    EXPECT_EQ(10.0f, Lerp(0, 10, 3));
    EXPECT_EQ(30.0f, LerpUnclamped(0, 10, 3));
}

TEST(Mathf, ApproximatelyIsRelativeAwayFromZeroAndTinyAtZero) {
    struct Row {
        float a, b;
        bool equal;
    };
    // The allowed gap grows with the size of the values: 0.5 is accepted at a million, while
    // 0.000002 is already too much at 1. Near zero a relative gap would vanish, so a tiny fixed
    // one remains.
    const Row rows[] = {
        {1.0f, 1.0000005f, true},
        {1.0f, 1.000002f, false},
        {1e6f, 1e6f + 0.5f, true},
        {0.0f, 1e-44f, true},  // 7 denormal steps
        {0.0f, 1e-40f, false},
        {-1.0f, 1.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.a << " vs " << row.b);
        EXPECT_EQ(row.equal, Approximately(row.a, row.b));
    }
}

TEST(Mathf, RepeatAndPingPongWrapIntoTheirRange) {
    struct Row {
        float t, length, repeat, pingPong;
    };
    // Repeat has period length and PingPong twice that. For t = 4 and length 3, Repeat leaves 1,
    // while PingPong is on its way back and reads 3 - 1 = 2. At t = 3 they part: Repeat has
    // returned to 0 and PingPong is at its peak. Negative times continue the same pattern, so -1
    // gives 2 and 1.
    const Row rows[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},   {1.0f, 3.0f, 1.0f, 1.0f},   {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},   {6.0f, 3.0f, 0.0f, 0.0f},   {7.5f, 3.0f, 1.5f, 1.5f},
        {-1.0f, 3.0f, 2.0f, 1.0f},  {-4.0f, 3.0f, 2.0f, 2.0f},  {-6.0f, 3.0f, 0.0f, 0.0f},
        {0.25f, 0.5f, 0.25f, 0.25f}, {0.75f, 0.5f, 0.25f, 0.25f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "t=" << row.t << " length=" << row.length);
        EXPECT_FLOAT_EQ(row.repeat, Repeat(row.t, row.length));
        EXPECT_FLOAT_EQ(row.pingPong, PingPong(row.t, row.length));
    }
    // A hair below zero rounds to the full length, which the angle helpers read as no turn.
    EXPECT_EQ(360.0f, Repeat(-1e-10f, 360.0f));
    EXPECT_EQ(0.0f, DeltaAngle(1e-10f, 0));
}

TEST(Mathf, SmoothStepEasesAndClamps) {
    EXPECT_EQ(2.0f, SmoothStep(2, 6, -1));
    EXPECT_EQ(6.0f, SmoothStep(2, 6, 2));
    EXPECT_FLOAT_EQ(4.0f, SmoothStep(2, 6, 0.5f));
    EXPECT_FLOAT_EQ(2 + 4 * 0.15625f, SmoothStep(2, 6, 0.25f));  // 3(1/4)^2 - 2(1/4)^3
}

TEST(Mathf, AnglesWrapTheShortWayRound) {
    struct Row {
        float current, target, delta;
    };
    // The result lies above -180 and up to 180, so a half turn reads +180 whether the target is
    // 180 or -180. A target of 190 is shorter the other way, -170, and 1080 is three whole turns,
    // so 0.
    const Row rows[] = {
        {0, 90, 90},   {0, 180, 180},  {0, -180, 180}, {0, 190, -170}, {350, 10, 20},
        {10, 350, -20}, {0, 1080, 0},  {-720, 45, 45}, {0, 181, -179}, {30, 30, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.current << " -> " << row.target);
        EXPECT_NEAR(row.delta, DeltaAngle(row.current, row.target), 1e-4f);
    }
    // The way from 350 to 10 is +20, and half of it gives 360, not the 180 that a plain average
    // would.
    EXPECT_NEAR(360.0f, LerpAngle(350, 10, 0.5f), 1e-4f);
    EXPECT_NEAR(370.0f, LerpAngle(350, 10, 2), 1e-4f);  // t clamps; the result is not wrapped
}

TEST(Mathf, MoveTowardsStopsOnTheTarget) {
    EXPECT_EQ(3.0f, MoveTowards(1, 10, 2));
    EXPECT_EQ(-1.0f, MoveTowards(1, -10, 2));
    // A full step of 2 would overshoot from 9 to 11, so the result is the target itself.
    EXPECT_EQ(10.0f, MoveTowards(9, 10, 2));
    // The distance is 5, so a step of 2.5 covers half of each component.
    Vector3 step = MoveTowards(Vector3{0, 0, 0}, Vector3{3, 4, 0}, 2.5f);
    EXPECT_FLOAT_EQ(1.5f, step.x);
    EXPECT_FLOAT_EQ(2.0f, step.y);
    EXPECT_EQ((Vector3{3, 4, 0}), MoveTowards(Vector3{0, 0, 0}, Vector3{3, 4, 0}, 5));
}

TEST(Mathf, AngleAndSignedAngleIncludingZeroVectors) {
    struct Row {
        const char* name;
        Vector2 from, to;
        float angle, signedAngle;
    };
    // Angle has no sign and SignedAngle is positive counter-clockwise. Exactly opposite vectors
    // could turn either way and count as +180. A zero vector, or a pair as short as 1e-8, has no
    // usable direction and reads 0.
    const Row rows[] = {
        {"quarter turn left", {1, 0}, {0, 1}, 90, 90},
        {"quarter turn right", {1, 0}, {0, -1}, 90, -90},
        {"lengths do not matter", {2, 0}, {0, 0.5f}, 90, 90},
        {"eighth turn", {1, 0}, {1, 1}, 45, 45},
        {"parallel", {1, 1}, {3, 3}, 0, 0},
        {"opposite counts as counter-clockwise", {1, 0}, {-1, 0}, 180, 180},
        {"clockwise past the back", {0, 1}, {1, -1}, 135, -135},
        {"zero from", {0, 0}, {1, 0}, 0, 0},
        {"zero to", {0, 1}, {0, 0}, 0, 0},
        {"product below the cut-off", {1e-8f, 0}, {0, 1e-8f}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(row.angle, Angle(row.from, row.to), 1e-4f);
        EXPECT_NEAR(row.signedAngle, SignedAngle(row.from, row.to), 1e-4f);
        EXPECT_NEAR(row.angle, Angle(Vector3{row.from}, Vector3{row.to}), 1e-4f);
        EXPECT_NEAR(row.signedAngle, FromToRotationZ(row.from, row.to), 1e-4f);
    }
    // The near-checks above cannot tell -0 from 0, so the sign bit is checked by itself.
    EXPECT_FALSE(std::signbit(SignedAngle({1, 0}, {2, 0})));
    // This turn leaves the xy plane, which the flattened pairs above do not cover.
    EXPECT_NEAR(90.0f, Angle(Vector3{0, 0, 1}, Vector3{1, 0, 0}), 1e-4f);
}

TEST(Mathf, SlerpTurnsTheDirectionAndLerpsTheLength) {
    // Sine and cosine of 45 degrees, so (h, h) is the unit vector halfway between +x and +y.
    const float h = std::sqrt(0.5f);
    struct Row {
        const char* name;
        Vector2 a, b;
        float t;
        Vector2 expected;
    };
    // Direction and length are blended separately. From (2, 0) to (0, 4) at one half the direction
    // is 45 degrees and the length 3, hence (3h, 3h). Where the angle gives no turn, as with
    // parallel or zero vectors, the components are blended linearly. Opposite vectors turn
    // counter-clockwise, matching the +180 of SignedAngle.
    const Row rows[] = {
        {"perpendicular halfway", {1, 0}, {0, 1}, 0.5f, {h, h}},
        {"perpendicular, length lerped", {2, 0}, {0, 4}, 0.5f, {3 * h, 3 * h}},
        {"clockwise turn", {0, 1}, {1, 0}, 0.5f, {h, h}},
        {"clockwise from +x", {1, 0}, {0, -1}, 0.5f, {h, -h}},
        {"parallel is linear", {1, 1}, {3, 3}, 0.25f, {1.5f, 1.5f}},
        {"opposite turns counter-clockwise", {1, 0}, {-1, 0}, 0.5f, {0, 1}},
        {"opposite the other way", {0, 1}, {0, -1}, 0.5f, {-1, 0}},
        {"zero start is linear", {0, 0}, {0, 2}, 0.25f, {0, 0.5f}},
        {"zero end is linear", {4, 0}, {0, 0}, 0.5f, {2, 0}},
        {"t clamps below", {1, 0}, {0, 1}, -1, {1, 0}},
        {"t clamps above", {1, 0}, {0, 1}, 2, {0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectNear(row.expected, Slerp(row.a, row.b, row.t));
    }
    // Past the ends the turn carries on at the same rate: t = 2 doubles the quarter turn to 180
    // degrees and t = -1 turns 90 degrees clockwise. In the last line the length also runs on, 1 +
    // 2 * (2 - 1) = 3.
    ExpectNear({-1, 0}, SlerpUnclamped({1, 0}, {0, 1}, 2));
    ExpectNear({0, -1}, SlerpUnclamped({1, 0}, {0, 1}, -1));
    ExpectNear({-3, 0}, SlerpUnclamped({1, 0}, {0, 2}, 2));
}

TEST(Mathf, RotateZTurnsCounterClockwiseAndUndoesFromToRotation) {
    Vector3 turned = RotateZ({1, 0, 7}, 90);
    EXPECT_NEAR(0.0f, turned.x, 1e-6f);
    EXPECT_NEAR(1.0f, turned.y, 1e-6f);
    // The height must pass through unchanged, so it is compared exactly, while x and y need a
    // tolerance because 90 degrees has no exact value in radians.
    EXPECT_EQ(7.0f, turned.z);
    const Vector2 pairs[][2] = {{{1, 0}, {0, 1}}, {{1, 2}, {-3, 0.5f}}, {{0, -1}, {-1, -1}}, {{2, 0}, {-5, 0}}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(testing::Message() << pair[0].x << "," << pair[0].y << " -> " << pair[1].x << "," << pair[1].y);
        // Turning the first direction by the measured angle must land on the second. A rotation
        // keeps length, so both are normalised before comparing. The last pair is exactly
        // opposite, where the angle is a half turn.
        Vector2 onto = RotateZ(pair[0].Normalized(), FromToRotationZ(pair[0], pair[1]));
        ExpectNear(pair[1].Normalized(), onto);
    }
}

}  // namespace
}  // namespace engine
