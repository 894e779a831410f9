/*
 * Turns a circle, box or polygon description into convex pieces at scale 1, then writes those
 * pieces into Box2D shapes under a given scale. Bad input is repaired, not refused: the reason is
 * stored and building goes on with a clamped size, a convex hull or a bounding box. Polygons are
 * cleaned and put in counter-clockwise order first, and split only when concave or over the vertex
 * limit. Scaling leaves the stored pieces untouched, so one build serves any number of scales.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/PolygonPartition.h"

namespace engine {

namespace {

// Points closer than this are one point: Box2D welds them too, but asserts when that leaves
// fewer than three.
constexpr float kWeldDistance = 1e-4f;
// In square local units: a square 1e-4 on a side is right at the limit. An outline or hull below
// it is replaced by a box.
constexpr double kMinArea = 1e-8;
// An object scaled to nothing still keeps a shape Box2D can compute with.
constexpr float kMinScale = 1e-3f;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Raises a tiny factor to kMinScale but keeps its sign, because WriteScaled reads mirroring from
// it: -0.0002 becomes -0.001.
float SafeFactor(float s) { return std::abs(s) >= kMinScale ? s : std::copysign(kMinScale, s); }

Vector2 SafeScale(Vector2 s) { return {SafeFactor(s.x), SafeFactor(s.y)}; }

std::string Describe(float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

ConvexPieces ConvexPieces::Build(const PhysicsShape& shape) {
    ConvexPieces out;
    Vector2 offset = shape.offset();
    if (!Finite(offset)) {
        out.error_ = "shape offset is not a finite number; using the body's origin";
        offset = {};
    }
    switch (shape.kind()) {
    case PhysicsShapeKind::Circle: {
        float radius = shape.radius();
        if (!std::isfinite(radius) || radius <= 0) {
            out.error_ = "circle radius " + Describe(radius) + " is not positive; using a point-sized circle";
            radius = 0;
        }
        ConvexPiece& piece = out.pieces_.emplace_back();
        piece.circle = true;
        piece.center = offset;
        // kMinExtent is a diameter, hence the half: a radius of 0 ends up as 0.0005.
        piece.radius = std::max(radius, kMinExtent / 2);
        break;
    }
    case PhysicsShapeKind::Box: {
        Vector2 size = shape.size();
        if (!Finite(size) || size.x <= 0 || size.y <= 0) {
            out.error_ = "box size " + Describe(size.x) + " x " + Describe(size.y) +
                         " is not positive; using a point-sized box";
            // Only a non-finite side is zeroed here; the clamp below raises zero and negative
            // ones, so 3 by -1 becomes 3 by 0.001.
            size = {std::isfinite(size.x) ? size.x : 0, std::isfinite(size.y) ? size.y : 0};
        }
        float angle = shape.angleDegrees();
        if (!std::isfinite(angle)) {
            out.error_ = "box angle is not a finite number; using 0";
            angle = 0;
        }
        const Vector2 half{std::max(size.x, kMinExtent) / 2, std::max(size.y, kMinExtent) / 2};
        const float radians = angle * std::numbers::pi_v<float> / 180;
        const float c = std::cos(radians), s = std::sin(radians);
        // Counter-clockwise from the lower left, as AddPolygon expects; turning and shifting keep
        // that order.
        const Vector2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        Vector2 turned[4];
        for (int i = 0; i < 4; ++i) {
            turned[i] = offset + Vector2{c * corners[i].x - s * corners[i].y, s * corners[i].x + c * corners[i].y};
        }
        out.AddPolygon(turned);
        break;
    }
    case PhysicsShapeKind::Polygon: {
        std::vector<Vector2> points;
        for (Vector2 p : shape.points()) {
            if (Finite(p)) points.push_back(p + offset);
        }
        if (points.size() != shape.points().size()) out.error_ = "polygon has points that are not finite numbers; ignoring them";
        out.BuildPolygon(points);
        break;
    }
    }
    return out;
}

void ConvexPieces::BuildPolygon(std::span<const Vector2> points) {
    std::vector<Vector2> outline = polygon::Clean(points, kWeldDistance);
    if (outline.size() < 3 || std::abs(polygon::SignedArea(outline)) < kMinArea) {
        error_ = "polygon of " + std::to_string(points.size()) + " points has no area; using a box around them";
        FallBackToBox(points);
        return;
    }
    if (polygon::SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());

    std::vector<std::vector<Vector2>> parts;
    // A self-crossing outline takes neither polygon route and drops to the hull below, as does one
    // that the partition gives up on.
    if (!polygon::IsSimple(outline)) {
        error_ = "polygon outline of " + std::to_string(outline.size()) + " points crosses itself; using its convex hull";
    } else if (static_cast<int>(outline.size()) <= b2_maxPolygonVertices && polygon::IsConvex(outline)) {
        AddPolygon(outline);
        return;
    } else if (polygon::PartitionConvex(outline, b2_maxPolygonVertices, parts)) {
        for (const auto& part : parts) AddPolygon(part);
        return;
    } else {
        error_ = "polygon outline of " + std::to_string(outline.size()) + " points cannot be split; using its convex hull";
    }

    std::vector<Vector2> hull = polygon::ConvexHull(outline);
    if (hull.size() < 3 || polygon::SignedArea(hull) < kMinArea) {
        FallBackToBox(points);
        return;
    }
    // A hull is convex, so splitting it cannot fail; it only has to respect the vertex limit.
    if (static_cast<int>(hull.size()) <= b2_maxPolygonVertices) {
        AddPolygon(hull);
    } else if (polygon::PartitionConvex(hull, b2_maxPolygonVertices, parts)) {
        for (const auto& part : parts) AddPolygon(part);
    } else {
        FallBackToBox(points);
    }
}

// Works from the points before cleaning and discards any pieces made so far. Points (0,0), (2,0),
// (4,0) give a box 4 by 0.001 around (2,0); no points at all give a 0.001 square at the origin.
void ConvexPieces::FallBackToBox(std::span<const Vector2> points) {
    pieces_.clear();
    Vector2 lo{}, hi{};
    if (!points.empty()) {
        lo = hi = points[0];
        for (Vector2 p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    const Vector2 centre = (lo + hi) / 2;
    const Vector2 half{std::max(hi.x - lo.x, kMinExtent) / 2, std::max(hi.y - lo.y, kMinExtent) / 2};
    const Vector2 box[4] = {centre + Vector2{-half.x, -half.y}, centre + Vector2{half.x, -half.y},
                            centre + Vector2{half.x, half.y}, centre + Vector2{-half.x, half.y}};
    AddPolygon(box);
}

// Checks nothing: the caller must pass at most b2_maxPolygonVertices points, the size of the fixed
// array they are copied into.
void ConvexPieces::AddPolygon(std::span<const Vector2> ccwConvex) {
    ConvexPiece& piece = pieces_.emplace_back();
    piece.count = static_cast<int>(ccwConvex.size());
    std::copy(ccwConvex.begin(), ccwConvex.end(), piece.points.begin());
}

// Vertex counts may differ, since WriteScaled sets the count anew; the circle flags must match in
// order.
bool ConvexPieces::SameLayout(const ConvexPieces& other) const {
    return std::equal(pieces_.begin(), pieces_.end(), other.pieces_.begin(), other.pieces_.end(),
                      [](const ConvexPiece& a, const ConvexPiece& b) { return a.circle == b.circle; });
}

// The casts are unchecked, so `out` must already be the shape type that fits the piece.
void ConvexPieces::WriteScaled(size_t index, Vector2 scale, b2Shape& out) const {
    const ConvexPiece& piece = pieces_[index];
    const Vector2 s = SafeScale(scale);
    if (piece.circle) {
        auto& circle = static_cast<b2CircleShape&>(out);
        circle.m_p.Set(piece.center.x * s.x, piece.center.y * s.y);
        circle.m_radius = piece.radius * std::max(std::abs(s.x), std::abs(s.y));
        return;
    }
    // The vertices are written directly instead of through b2PolygonShape::Set, which would
    // recompute a hull and assert on the tiny polygons a near-zero scale makes.
    auto& poly = static_cast<b2PolygonShape&>(out);
    // One negative factor flips the winding, so the points are then read backwards to restore it;
    // two negative factors are a half turn and need no change.
    const bool mirrored = s.x * s.y < 0;
    const int n = piece.count;
    b2Vec2 centroid(0, 0);
    for (int k = 0; k < n; ++k) {
        const Vector2 p = piece.points[static_cast<size_t>(mirrored ? n - 1 - k : k)];
        poly.m_vertices[k].Set(p.x * s.x, p.y * s.y);
        centroid += poly.m_vertices[k];
    }
    for (int k = 0; k < n; ++k) {
        const b2Vec2 edge = poly.m_vertices[(k + 1) % n] - poly.m_vertices[k];
        const float length = edge.Length();
        // The right-hand side of a counter-clockwise edge is outside: a bottom edge (1, 0) gets
        // the normal (0, -1).
        poly.m_normals[k].Set(edge.y / length, -edge.x / length);
    }
    poly.m_count = n;
    poly.m_centroid = (1.0f / static_cast<float>(n)) * centroid;
    // No skin: Box2D's default rounds polygons out by 1 cm, which at the game's scale (a field
    // 5 units wide) makes triggers fire visibly early. Sensor overlap tests work without it.
    poly.m_radius = 0;
}

// All pieces share one box, so this measures the whole body and not its thinnest piece. A circle
// of radius 0.5 under scale (2, 1) has radius 1 and gives 2.
float ConvexPieces::SmallestExtent(Vector2 scale) const {
    const Vector2 s = SafeScale(scale);
    float loX = INFINITY, loY = INFINITY, hiX = -INFINITY, hiY = -INFINITY;
    auto include = [&](float x, float y, float r) {
        loX = std::min(loX, x - r), hiX = std::max(hiX, x + r);
        loY = std::min(loY, y - r), hiY = std::max(hiY, y + r);
    };
    for (const ConvexPiece& piece : pieces_) {
        if (piece.circle) {
            include(piece.center.x * s.x, piece.center.y * s.y, piece.radius * std::max(std::abs(s.x), std::abs(s.y)));
        } else {
            for (int k = 0; k < piece.count; ++k) include(piece.points[k].x * s.x, piece.points[k].y * s.y, 0);
        }
    }
    return pieces_.empty() ? 0 : std::min(hiX - loX, hiY - loY);
}

}  // namespace engine
