/*
 * Checks ShapeBuilder by reading back the triangle counts, indices, positions, uv and colours it
 * produces. A table covers shapes whose bounds and triangle count can be worked out by hand; the
 * other tests cover roundness, transform order, strip joins and several shapes in one builder.
 * Vertices and indices pile up from call to call until Clear(), so a test either starts a new
 * builder or clears the shared one.
 */
#include "engine/render/ShapeBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace engine {
namespace {

struct Bounds {
    // Starts inside out so that the first vertex replaces both corners. With no vertices the box
    // stays inverted, which is why the table test skips bounds for empty shapes.
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};

Bounds BoundsOf(std::span<const RenderVertex> vertices) {
    Bounds b;
    for (const RenderVertex& v : vertices) {
        b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y)};
        b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y)};
    }
    return b;
}

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

struct ShapeRow {
    std::string name;
    std::function<void(ShapeBuilder&)> build;
    int triangles;
    Vector2 min, max;
};

TEST(ShapeBuilder, ShapesCoverTheirBoundsWithTheExpectedTriangles) {
    const Vector2 pentagon[] = {{0, -10}, {9.5f, -3}, {6, 8}, {-6, 8}, {-9.5f, -3}};
    // Three points make two segments of two triangles, so 4. The trail runs along x, so its height
    // comes from the widest point: 6 / 2 = 3 to either side.
    const StripPoint trail[] = {{{0, 0}, 4, kRed}, {{10, 0}, 2, kRed}, {{20, 0}, 6, kRed}};
    // The circle of radius 25 drawn at scale 2 expects this same count, so segments must follow
    // the scaled radius. A half ring has n50 / 2 segments of two triangles, which makes n50 again.
    const int n50 = ShapeBuilder::CircleSegments(50);
    const ShapeRow rows[] = {
        {"circle", [](ShapeBuilder& b) { b.Circle({100, 100}, 50, kRed); }, n50, {50, 50}, {150, 150}},
        {"circle scaled by its transform",
         [](ShapeBuilder& b) { b.Circle({0, 0}, 25, kRed, {{100, 100}, 0, {2, 2}}); },
         n50, {50, 50}, {150, 150}},
        {"radial gradient", [](ShapeBuilder& b) { b.RadialGradient({0, 0}, 50, kRed, kBlue); }, n50, {-50, -50}, {50, 50}},
        {"radial rings: a fan and a band of two triangles a segment",
         [](ShapeBuilder& b) {
             // Three colours make two zones: a fan of n50 triangles inside and a band of 2 * n50
             // around it.
             const Color rings[] = {kRed, kBlue, kRed};
             b.RadialRings({0, 0}, 50, rings);
         },
         3 * n50, {-50, -50}, {50, 50}},
        {"radial rings with a set number of segments",
         [](ShapeBuilder& b) {
             const Color rings[] = {kRed, kBlue};
             // Four segments put the rim points on the axes, so even this diamond reaches 50 on
             // all four sides.
             b.RadialRings({0, 0}, 50, rings, {}, 4);
         },
         4, {-50, -50}, {50, 50}},
        {"radial rings of one colour draw nothing",
         [](ShapeBuilder& b) {
             const Color rings[] = {kRed};
             b.RadialRings({0, 0}, 50, rings);
         },
         0, {}, {}},
        // Upper half on screen: y grows downwards, angles turn counter-clockwise.
        {"half ring", [](ShapeBuilder& b) { b.Ring({0, 0}, 50, 10, kRed, 0, 180); }, n50, {-50, -50}, {50, 0}},
        {"full ring", [](ShapeBuilder& b) { b.Ring({0, 0}, 50, 10, kRed); }, 2 * n50, {-50, -50}, {50, 50}},
        {"rect", [](ShapeBuilder& b) { b.Rect({10, 20}, {100, 40}, kRed); }, 2, {-40, 0}, {60, 40}},
        {"rect turned a quarter",
         [](ShapeBuilder& b) { b.Rect({0, 0}, {100, 40}, kRed, {{10, 20}, 90, {1, 1}}); },
         2, {-10, -30}, {30, 70}},
        {"vertical gradient", [](ShapeBuilder& b) { b.VerticalGradient({0, 0}, {10, 20}, kRed, kBlue); }, 2, {-5, -10}, {5, 10}},
        {"rounded rect", [](ShapeBuilder& b) { b.RoundedRect({0, 0}, {200, 100}, 20, kRed); },
         4 * (ShapeBuilder::CircleSegments(20) / 4 + 1), {-100, -50}, {100, 50}},
        {"rounded rect with no radius is a rect", [](ShapeBuilder& b) { b.RoundedRect({0, 0}, {20, 10}, 0, kRed); }, 2, {-10, -5}, {10, 5}},
        {"pentagon", [&](ShapeBuilder& b) { b.ConvexPolygon(pentagon, kRed); }, 3, {-9.5f, -10}, {9.5f, 8}},
        {"trail with its own widths", [&](ShapeBuilder& b) { b.LineStrip(trail); }, 4, {0, -3}, {20, 3}},
        {"line", [](ShapeBuilder& b) { b.Line({0, 0}, {0, 30}, 4, kRed); }, 2, {-2, 0}, {2, 30}},
        {"one-point trail draws nothing", [&](ShapeBuilder& b) { b.LineStrip(std::span(trail, 1)); }, 0, {}, {}},
    };
    ShapeBuilder b;
    for (const ShapeRow& r : rows) {
        SCOPED_TRACE(r.name);
        b.Clear();
        r.build(b);
        ASSERT_EQ(b.TriangleCount(), r.triangles);
        ASSERT_EQ(b.Indices().size() % 3, 0u);
        for (int i : b.Indices()) ASSERT_TRUE(i >= 0 && i < static_cast<int>(b.Vertices().size()));
        if (r.triangles == 0) continue;
        const Bounds bounds = BoundsOf(b.Vertices());
        ExpectNear(bounds.min, r.min, "min");
        ExpectNear(bounds.max, r.max, "max");
    }
}

TEST(ShapeBuilder, CirclesStayRoundAtAnySize) {
    for (float radius : {1.0f, 4.0f, 20.0f, 150.0f, 540.0f, 1500.0f}) {
        SCOPED_TRACE(radius);
        ShapeBuilder b;
        b.Circle({0, 0}, radius, kRed);
        const auto v = b.Vertices();
        ExpectNear(v[0].position, {0, 0}, "centre");
        // Vertex 0 is the centre and the rest are the rim. The tolerance grows with the radius, to
        // 0.015 at 1500, as float rounding does.
        for (std::size_t i = 1; i < v.size(); ++i) ASSERT_NEAR(v[i].position.Magnitude(), radius, radius * 1e-5f);
        // The chord between rim points stays within a quarter pixel of the true circle.
        const int n = static_cast<int>(v.size()) - 1;
        // A chord strays furthest at its middle, an angle of pi / n from either end. At radius 20,
        // 20 segments give 20 * (1 - cos(pi / 20)) = 0.246 and pass; 19 would give 0.273.
        EXPECT_LE(radius * (1 - std::cos(std::numbers::pi_v<float> / n)), 0.25f);
    }
    // Rules out one high count for all sizes, which could pass the chord check above.
    EXPECT_LT(ShapeBuilder::CircleSegments(10), ShapeBuilder::CircleSegments(400));
}

TEST(ShapeBuilder, TransformScalesThenTurnsCounterClockwiseThenMoves) {
    ShapeBuilder b;
    // A small square 10 to the right; turned a quarter it sits 20 above after scaling by 2.
    b.Rect({10, 0}, {2, 2}, kRed, {{100, 100}, 90, {2, 2}});
    Vector2 centre;
    for (const RenderVertex& v : b.Vertices()) centre += v.position * 0.25f;
    // The centre (10, 0) scales to (20, 0), turns to (0, -20) as y grows downwards, then moves to
    // (100, 80). Moving before turning or scaling would land elsewhere.
    ExpectNear(centre, {100, 80}, "centre");
    // uv follows the corners so a texture turns with the quad.
    ExpectNear(b.Vertices()[0].uv, {0, 0}, "first uv");
    ExpectNear(b.Vertices()[2].uv, {1, 1}, "third uv");
}

TEST(ShapeBuilder, TrailPointsKeepTheirWidthColourAndMitre) {
    ShapeBuilder b;
    const StripPoint corner[] = {{{0, 0}, 4, kRed}, {{10, 0}, 4, kBlue}, {{10, 10}, 8, kRed}};
    b.LineStrip(corner);
    const auto v = b.Vertices();
    // Two vertices a point, one on either side of the path: point i owns 2i and 2i + 1.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(Vector2::Distance(v[0].position, v[1].position), 4, 1e-4f);
    EXPECT_NEAR(Vector2::Distance(v[4].position, v[5].position), 8, 1e-4f);
    EXPECT_EQ(v[2].color, kBlue);
    EXPECT_EQ(v[3].color, kBlue);
    // At the right-angle turn the join is mitred: each side reaches √2 × half width out.
    EXPECT_NEAR(Vector2::Distance(v[2].position, {10, 0}), 2 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(Vector2::Distance(v[3].position, {10, 0}), 2 * std::sqrt(2.0f), 1e-4f);
}

TEST(ShapeBuilder, LaterShapesIndexTheirOwnVertices) {
    ShapeBuilder b;
    b.Rect({0, 0}, {10, 10}, kRed);
    const int firstVertices = static_cast<int>(b.Vertices().size());
    b.Circle({50, 50}, 5, kBlue);
    // The rect's two triangles take indices 0 to 5, so the circle starts at 6. Its indices must
    // count from the start of the shared vertex list, not from its own first vertex.
    for (std::size_t i = 6; i < b.Indices().size(); ++i) {
        EXPECT_GE(b.Indices()[i], firstVertices);
        EXPECT_EQ(b.Vertices()[b.Indices()[i]].color, kBlue);
    }
}

}  // namespace
}  // namespace engine
