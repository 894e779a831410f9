// The points of a hit record: the sum over its list, by kind.
#include <gtest/gtest.h>

#include <vector>

#include "core/HitType.h"
#include "core/PointsOf.h"

using H = Hit_Type;

// The rows pin down the worth of each kind: E_NORMAL is 1 and E_CRILTICAL 2, so E_LONG_HIT is 3 -
// 2 = 1 and E_CONTINOUS 12 - 1 - 1 = 10. A number that names no kind adds 0.
TEST(PointsOfTest, AHitIsWorthTheSumOfItsKinds) {
    struct Row {
        const char* what;
        std::vector<Hit_Type> list;
        int points;
    } rows[] = {
        {"short, off centre", {H::E_NORMAL}, 1},
        {"long, to the centre", {H::E_CRILTICAL, H::E_LONG_HIT}, 3},
        {"quick follow-up, long, off centre", {H::E_CONTINOUS, H::E_LONG_HIT, H::E_NORMAL}, 12},
        {"during a rocket", {H::E_CRILTICAL}, 2},
        {"quick follow-up to the centre", {H::E_CONTINOUS, H::E_CRILTICAL}, 12},
        {"nothing", {}, 0},
        {"duplicates each count", {H::E_CRILTICAL, H::E_CRILTICAL}, 4},
        {"a number that names no kind", {static_cast<Hit_Type>(4), static_cast<Hit_Type>(-1), H::E_NORMAL}, 1},
    };
    for (const Row& row : rows) {
        HitType h;
        for (Hit_Type e : row.list) h.AddHitData(e);
        // The list must come back in the order added, duplicates included, since the sum counts
        // each entry.
        EXPECT_EQ(h.GetHitData(), row.list) << row.what;
        EXPECT_EQ(PointsOf(h), row.points) << row.what;
    }
}
