// The convex split that lets Box2D hold the game's concave and many-pointed outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PolygonPartition.h"

namespace engine {
namespace {

// Returns two points per tooth in counter-clockwise order, which gives the positive area the
// partition test asks for.
std::vector<Vector2> Saw(int teeth) {
    // A disc of teeth: alternating outer and inner radius, like the saw obstacles.
    std::vector<Vector2> points;
    for (int i = 0; i < 2 * teeth; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(teeth);
        // Odd points sit on the inner radius and become inward corners, so a convex piece cannot
        // run across them.
        const float r = i % 2 ? 0.7f : 1.0f;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

// Points on the unit circle, counter-clockwise. With n = 30 the outline is convex but over the
// limit of 8, so it has to be split for its size alone.
std::vector<Vector2> Ring(int n) {
    std::vector<Vector2> points;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        points.push_back({std::cos(a), std::sin(a)});
    }
    return points;
}

TEST(PolygonPartition, PiecesAreConvexWithinTheLimitAndCoverTheOutline) {
    struct Row {
        const char* name;
        std::vector<Vector2> outline;
    };
    const Row rows[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"U with a deep notch", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"saw of 12 teeth", Saw(12)},
        {"30-point ring", Ring(30)},
        {"star", {{0, 1}, {-0.2f, 0.2f}, {-1, 0}, {-0.2f, -0.2f}, {0, -1}, {0.2f, -0.2f}, {1, 0}, {0.2f, 0.2f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The split is given counter-clockwise outlines; a clockwise one would have a negative
        // area.
        ASSERT_GT(polygon::SignedArea(row.outline), 0);
        std::vector<std::vector<Vector2>> pieces;
        ASSERT_TRUE(polygon::PartitionConvex(row.outline, 8, pieces));
        double area = 0;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(polygon::IsConvex(piece));
            // The areas are signed, so a piece wound the wrong way would subtract and break the
            // sum.
            area += polygon::SignedArea(piece);
        }
        // A gap lowers the sum and an overlap raises it. The L, for instance, has to add up to 3.
        EXPECT_NEAR(area, polygon::SignedArea(row.outline), 1e-5);
        // Merging matters: Box2D pays per fixture in the broad phase.
        EXPECT_LT(pieces.size(), row.outline.size() - 2) << "no better than bare triangles";
    }
}

TEST(PolygonPartition, OutlinesThatCrossThemselvesAreNotSimple) {
    struct Row {
        const char* name;
        std::vector<Vector2> outline;
        bool simple;
    };
    // Three ways to fail: the bowtie's diagonals cross at (0.5, 0.5), the spike's second edge runs
    // back along its first, and the last outline visits (1, 1) twice without any edges crossing.
    // The saw shows that inward corners alone are fine.
    const Row rows[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"bowtie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false},
        {"spike doubling back", {{0, 0}, {2, 0}, {1, 0}, {1, 1}}, false},
        {"touching itself at a point", {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}, false},
        {"saw", Saw(8), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(polygon::IsSimple(row.outline), row.simple);
    }
}

}  // namespace
}  // namespace engine
