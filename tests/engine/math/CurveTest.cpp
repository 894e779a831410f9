/*
 * Checks keyframe curves by building small ones and comparing Evaluate with values that can be
 * worked out by hand. Reading between keys, at keys and outside them is covered first, then the
 * ready-made shapes, and last how adding a key orders the list and sets tangents. Keys are written
 * as time, value, incoming tangent, outgoing tangent. Several tests share one helper that reads a
 * curve at a list of times.
 */
#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct Sample {
    float time, value;
};

// Reads the curve at each time and allows 1e-5 for rounding. The trace adds the time to a failure,
// as the line number is the same for every sample.
void ExpectSamples(const Curve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << "at " << s.time);
        EXPECT_NEAR(s.value, curve.Evaluate(s.time), 1e-5f);
    }
}

TEST(Curve, WithoutKeysReadsZeroAndWithOneKeyReadsItEverywhere) {
    EXPECT_EQ(0.0f, Curve{}.Evaluate(0.5f));
    for (WrapMode mode : {WrapMode::Clamp, WrapMode::Loop, WrapMode::PingPong}) {
        // One key spans no time, so Loop and PingPong have no period to wrap by. The tangents 3
        // and -3 must not tilt the result either.
        Curve one({{2, 7, 3, -3}}, mode, mode);
        for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(7.0f, one.Evaluate(t));
    }
}

TEST(Curve, ReadsExactKeyValuesAtKeyTimes) {
    Curve curve{{0, 1, 0, 5}, {0.3f, -2, 4, -1}, {1.7f, 0.1f, 2, 9}, {2, 3, 0, 0}};
    // Compared exactly, with no tolerance: a key's time must give its stored value, free of
    // interpolation rounding.
    for (const Keyframe& key : curve.keys()) EXPECT_EQ(key.value, curve.Evaluate(key.time));
}

// Values worked by hand from the Hermite basis with tangents scaled by the segment width.
TEST(Curve, InterpolatesWithTangentsScaledBySegmentWidth) {
    // Width 2: m0 = 2 * 2 = 4, m1 = -1 * 2 = -2.
    Curve wide{{0, 0, 0, 2}, {2, 1, -1, 0}};
    // At time 0.5 a quarter of the width is done. The start tangent adds 0.140625 * 4 = 0.5625,
    // the end value 0.15625 * 1, and the end tangent -0.046875 * -2 = 0.09375, which makes 0.8125.
    ExpectSamples(wide, {{0.5f, 0.8125f}, {1.0f, 1.25f}, {1.5f, 1.3125f}});
    // Width 0.5, not starting at 0: m0 = -4 * 0.5 = -2, m1 = 0.
    Curve narrow{{1, 3, 0, -4}, {1.5f, 1, 0, 0}};
    ExpectSamples(narrow, {{1.125f, 2.40625f}, {1.25f, 1.75f}});
}

TEST(Curve, FindsTheRightSegmentAmongManyKeys) {
    Curve curve;
    // Key i sits at time i / 2 with value i squared. Time 3.75 lies between keys 7 and 8, so it
    // reads (49 + 64) / 2 = 56.5.
    for (int i = 0; i <= 20; ++i) curve.AddKey(Keyframe{i * 0.5f, static_cast<float>(i * i), 0, 0});
    // Flat keys: halfway through a segment is the mean of its ends.
    ExpectSamples(curve, {{0.25f, 0.5f}, {3.75f, 56.5f}, {9.75f, 380.5f}});
}

TEST(Curve, InfiniteTangentHoldsTheEarlierValue) {
    const float inf = std::numeric_limits<float>::infinity();
    Curve outStep{{0, 1, 0, inf}, {1, 5, 0, 0}, {2, 6, 0, 0}};
    ExpectSamples(outStep, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}});
    // Here the step is on the incoming side of the later key. Either end of a segment can make it
    // hold, and the new value starts exactly at the key's time.
    Curve inStep{{0, 1, 0, 0}, {1, 5, Curve::kStepped, 0}};
    ExpectSamples(inStep, {{0.5f, 1}, {1, 5}, {3, 5}});
}

TEST(Curve, WrapModesOutsideTheKeys) {
    // A straight line from (1, 0) to (3, 2): the value equals time - 1 inside the keys.
    struct Row {
        const char* name;
        WrapMode pre, post;
        Sample samples[4];
    };
    // The keys span 2, so Loop repeats every 2 and PingPong every 4. Looping, -2.5 moves up by 4
    // to 1.5 and reads 0.5. In ping-pong, 4.5 is 3.5 past the first key, which mirrors to 0.5 past
    // it and also reads 0.5.
    const Row rows[] = {
        {"clamp", WrapMode::Clamp, WrapMode::Clamp, {{-5, 0}, {0.5f, 0}, {3.5f, 2}, {40, 2}}},
        {"loop", WrapMode::Loop, WrapMode::Loop, {{0, 1}, {-2.5f, 0.5f}, {4, 1}, {5.5f, 0.5f}}},
        {"ping-pong", WrapMode::PingPong, WrapMode::PingPong, {{0, 1}, {-2.5f, 0.5f}, {4, 1}, {4.5f, 0.5f}}},
        {"loop before, clamp after", WrapMode::Loop, WrapMode::Clamp, {{0.5f, 1.5f}, {0, 1}, {3.5f, 2}, {9, 2}}},
        {"clamp before, ping-pong after", WrapMode::Clamp, WrapMode::PingPong, {{0, 0}, {-9, 0}, {5, 0}, {3.25f, 1.75f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Curve line = Curve::Linear(1, 0, 3, 2);
        line.preWrapMode = row.pre;
        line.postWrapMode = row.post;
        for (const Sample& s : row.samples) {
            SCOPED_TRACE(testing::Message() << "at " << s.time);
            EXPECT_NEAR(s.value, line.Evaluate(s.time), 1e-5f);
        }
    }
}

TEST(Curve, LoopJumpsWhenTheEndsDiffer) {
    Curve saw({{0, 0, 1, 1}, {1, 1, 1, 1}}, WrapMode::Loop, WrapMode::Loop);
    EXPECT_NEAR(0.99f, saw.Evaluate(1.99f), 1e-4f);
    EXPECT_NEAR(0.01f, saw.Evaluate(2.01f), 1e-4f);
}

TEST(Curve, EaseInOutIsSmoothStepAndClamps) {
    Curve ease = Curve::EaseInOut(1, 10, 3, 20);
    for (float s : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE(s);
        // The parameter s runs from 0 to 1 while time runs from 1 to 3. At s = 0.25 the weight is
        // 0.1875 - 0.03125 = 0.15625, giving 11.5625.
        EXPECT_NEAR(10 + 10 * (3 * s * s - 2 * s * s * s), ease.Evaluate(1 + 2 * s), 1e-4f);
    }
    ExpectSamples(ease, {{-4, 10}, {8, 20}});
    // Equal start and end times leave no width to interpolate over, so one key remains and it
    // keeps the first value.
    EXPECT_EQ(1, Curve::EaseInOut(2, 5, 2, 9).length());
    EXPECT_EQ(5.0f, Curve::EaseInOut(2, 5, 2, 9).Evaluate(0));
}

TEST(Curve, LinearAndConstantAreStraightLines) {
    // The same two points in either order must give the same line.
    for (Curve line : {Curve::Linear(-1, 4, 3, -4), Curve::Linear(3, -4, -1, 4)}) {
        ExpectSamples(line, {{-1, 4}, {0, 2}, {0.5f, 1}, {2.9f, -3.8f}, {3, -4}, {5, -4}});
    }
    ExpectSamples(Curve::Constant(0, 2, 1.5f), {{-1, 1.5f}, {0.7f, 1.5f}, {3, 1.5f}});
    EXPECT_EQ(1, Curve::Linear(1, 2, 1, 3).length());
}

TEST(Curve, AddKeyKeepsKeysSortedAndRejectsATakenTime) {
    Curve curve;
    // AddKey returns the index where the key landed, or -1 when its time is taken. A refused key
    // leaves the old one untouched, so the value at time 1 stays 2.
    EXPECT_EQ(0, curve.AddKey(Keyframe{2, 0}));
    EXPECT_EQ(0, curve.AddKey(Keyframe{0, 1}));
    EXPECT_EQ(1, curve.AddKey(Keyframe{1, 2}));
    EXPECT_EQ(-1, curve.AddKey(Keyframe{1, 9}));
    EXPECT_EQ(-1, curve.AddKey(0, 9));
    ASSERT_EQ(3, curve.length());
    EXPECT_EQ(2.0f, curve.keys()[1].value);

    Curve unsorted{{3, 1}, {1, 2}, {2, 3}};
    EXPECT_EQ((Keyframe{1, 2}), unsorted.keys()[0]);
    EXPECT_EQ((Keyframe{3, 1}), unsorted.keys()[2]);
}

TEST(Curve, AddKeyWithValueSmoothsOnlyTheNewKey) {
    Curve curve{{0, 0, 7, 7}, {4, 8, 7, 7}};
    struct Row {
        Keyframe added;
        int index;
        float slope;
    };
    // The middle key takes the mean of its secants, the ends the secant to their neighbour.
    const Row rows[] = {
        {{2, 2}, 1, (1 + 3) * 0.5f},  // secants 2/2 and 6/2
        {{-2, 4}, 0, -2},             // towards (0, 0)
        {{5, 5}, 4, -3},              // from (4, 8)
    };
    // The rows build on one another, as all go into the same curve. The key at 5 gets index 4
    // because those at -2, 0, 2 and 4 already come before it.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "key at " << row.added.time);
        ASSERT_EQ(row.index, curve.AddKey(row.added.time, row.added.value));
        EXPECT_FLOAT_EQ(row.slope, curve.keys()[row.index].inTangent);
        EXPECT_FLOAT_EQ(row.slope, curve.keys()[row.index].outTangent);
    }
    // Indices 1 and 3 are now the two original keys, whose tangents must not change when a
    // neighbour is added.
    for (int neighbour : {1, 3}) EXPECT_EQ(7.0f, curve.keys()[neighbour].outTangent);

    curve.SmoothTangents(1);  // (0, 0) between (-2, 4) and (2, 2): secants -2 and 1
    EXPECT_FLOAT_EQ(-0.5f, curve.keys()[1].inTangent);
    Curve lone;
    lone.AddKey(1, 3);
    // With no neighbour there is no secant to take, so the tangent is flat.
    EXPECT_EQ(0.0f, lone.keys()[0].outTangent);
}

}  // namespace
}  // namespace engine
