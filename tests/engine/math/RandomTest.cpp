/*
 * Checks a seeded random stream at three levels: the raw 32-bit outputs, the pure mappings from
 * bits to a unit value or a range, and the distribution of many draws. The mappings take their
 * bits as an argument, so the extreme values can be tried directly instead of waiting for a stream
 * to produce them. The static facade is compared with a plain stream and needs a stream installed
 * before it is used. The statistical cases use fixed seeds, so they give the same answer on each
 * run.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include "engine/base/Installed.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>

namespace engine {
namespace {

constexpr uint32_t kAllBits = 0xFFFFFFFFu;

// Replays and headless runs depend on these staying put on every machine: they are the
// published first outputs of PCG32 seeded with 42 on sequence 54.
TEST(Random, GeneratorMatchesThePublishedPcg32Sequence) {
    RandomStream stream(42, 54);
    const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t e : expected) EXPECT_EQ(e, stream.NextUInt());
}

TEST(Random, SameSeedGivesTheSameSequence) {
    // Takes a forwarding reference so that a named stream and the temporary facade adapter both
    // fit. The draws are made in a fixed order, because two sources match only if each call
    // consumes the same amount of the sequence.
    auto draw = [](auto&& source) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(source.value());
            out.push_back(source.Range(-3.0f, 8.0f));
            out.push_back(static_cast<float>(source.Range(0, 1000)));
            Vector2 p = source.insideUnitCircle();
            out.push_back(p.x);
            out.push_back(p.y);
        }
        return out;
    };
    // Gives the static facade the member functions that draw expects of a stream.
    struct Global {
        float value() { return Random::value(); }
        float Range(float a, float b) { return Random::Range(a, b); }
        int Range(int a, int b) { return Random::Range(a, b); }
        Vector2 insideUnitCircle() { return Random::insideUnitCircle(); }
    };
    RandomStream a(1234), b(1234), other(1235);
    const auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(other));

    // The facade draws from the installed stream (a runtime's own, in the game).
    RandomStream engineStream(99);
    Installed<RandomStream>::Set(&engineStream);
    // Reseeds the installed stream through the facade, so its first seed of 99 must leave no trace
    // in the draws.
    Random::InitState(1234);
    EXPECT_EQ(first, draw(Global{}));
    // Uninstalled before engineStream goes out of scope, so that no pointer to a dead local stays
    // behind.
    Installed<RandomStream>::Set(nullptr);
    // The stream is already 50 rounds in; reseeding must put it in the same state as constructing
    // it with 1234.
    a.InitState(1234);
    EXPECT_EQ(first, draw(a));
}

TEST(Random, UnitAndFloatRangeMappingsReachBothEnds) {
    EXPECT_EQ(0.0f, RandomStream::ToUnit(0));
    EXPECT_EQ(0.0f, RandomStream::ToUnit(0xFF));  // only the top 24 bits count
    EXPECT_EQ(1.0f, RandomStream::ToUnit(kAllBits));
    // A scale that takes the largest 24-bit value to exactly 1 puts 2^23 a hair above one half,
    // hence the comparison with tolerance.
    EXPECT_FLOAT_EQ(0.5f, RandomStream::ToUnit(0x80000000u));

    struct Row {
        float min, max;
        uint32_t bits;
        float expected;
    };
    const Row rows[] = {
        {2, 5, 0, 2},
        {2, 5, kAllBits, 5},
        {5, 2, 0, 2},  // swapped
        {5, 2, kAllBits, 5},
        {-1.3f, 2.9f, 0, -1.3f},
        {-1.3f, 2.9f, kAllBits, 2.9f},  // exact, although -1.3f + (2.9f - -1.3f) in float is not
        {4, 4, 0x12345678, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.min << ".." << row.max << " bits " << row.bits);
        EXPECT_EQ(row.expected, RandomStream::ToRange(row.min, row.max, row.bits));
    }
}

TEST(Random, IntRangeMappingExcludesTheFarEnd) {
    struct Row {
        int min, max;
        uint32_t bits;
        int expected;
    };
    // The bits act as a fraction of 2^32 scaled by the span: 0x80000000 is one half, so a span of
    // 10 gives 5, where a remainder would give 8. The widest rows have a span of 2^32 - 1, which
    // does not fit an int. An empty range returns its single bound.
    const Row rows[] = {
        {0, 10, 0, 0},
        {0, 10, kAllBits, 9},
        {0, 10, 0x80000000u, 5},
        {-3, 2, kAllBits, 1},
        {5, 5, kAllBits, 5},
        {10, 0, 0, 10},  // min > max: (max, min]
        {10, 0, kAllBits, 1},
        {INT_MIN, INT_MAX, 0, INT_MIN},
        {INT_MIN, INT_MAX, kAllBits, INT_MAX - 1},
        {INT_MAX, INT_MIN, kAllBits, INT_MIN + 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.min << ".." << row.max << " bits " << row.bits);
        EXPECT_EQ(row.expected, RandomStream::ToRange(row.min, row.max, row.bits));
    }
}

TEST(Random, RangesStayInBoundsOverManyDraws) {
    RandomStream stream(7);
    std::set<int> upward, downward;
    for (int i = 0; i < 20000; ++i) {
        upward.insert(stream.Range(0, 10));
        downward.insert(stream.Range(10, 0));
        float f = stream.Range(-2.0f, 3.0f);
        // A fatal assertion stops at the first bad draw instead of reporting thousands.
        ASSERT_TRUE(f >= -2.0f && f <= 3.0f) << f;
        float g = stream.Range(3.0f, -2.0f);
        ASSERT_TRUE(g >= -2.0f && g <= 3.0f) << g;
        float v = stream.value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    }
    EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), upward);
    EXPECT_EQ((std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), downward);
}

TEST(Random, InsideUnitCircleIsUniformOverTheDisc) {
    RandomStream stream(99);
    constexpr int kDraws = 100000;
    double sumX = 0, sumY = 0, sumSqrRadius = 0;
    int quadrants[4] = {};
    for (int i = 0; i < kDraws; ++i) {
        Vector2 p = stream.insideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        sumX += p.x;
        sumY += p.y;
        sumSqrRadius += p.SqrMagnitude();
        // Bit 0 of the index is set for negative x and bit 1 for negative y, so (-0.2, 0.3) counts
        // in quadrant 1.
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    }
    // Uniform over the disc makes r^2 uniform on [0, 1]: mean 1/2. A uniform angle with a
    // uniform radius would give 1/3 instead.
    EXPECT_NEAR(0.5, sumSqrRadius / kDraws, 0.01);
    // The mean of 100000 x values scatters by about 0.5 / sqrt(100000) = 0.0016, so 0.01 leaves
    // room for chance but not for a real bias.
    EXPECT_NEAR(0.0, sumX / kDraws, 0.01);
    EXPECT_NEAR(0.0, sumY / kDraws, 0.01);
    for (int count : quadrants) EXPECT_NEAR(0.25, static_cast<double>(count) / kDraws, 0.01);
}

TEST(Random, OnUnitCircleHasLengthOneInEveryDirection) {
    RandomStream stream(5);
    double sumX = 0, sumY = 0;
    for (int i = 0; i < 20000; ++i) {
        Vector2 p = stream.onUnitCircle();
        ASSERT_NEAR(1.0f, p.Magnitude(), 1e-6f);
        sumX += p.x;
        sumY += p.y;
    }
    // A mean near zero rules out directions bunched on one side; the scatter expected here is
    // about 0.005.
    EXPECT_NEAR(0.0, sumX / 20000, 0.02);
    EXPECT_NEAR(0.0, sumY / 20000, 0.02);
}

}  // namespace
}  // namespace engine
