/*
 * Tessellates discs, rings, rectangles, polygons and thick lines into one shared vertex list and
 * one list of triangle indices. Shapes put their points through a TransformApplier, append them
 * with Add and join them with Triangle, using indices counted from the start of the whole vertex
 * list, so shapes added earlier stay intact. Round shapes take their detail from CircleSegments,
 * given the radius times the transform's largest scale, unless RadialRings is handed a segment
 * count.
 */
#include "engine/render/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegToRad = kPi / 180.0f;
// Mitred joins at sharp turns would shoot far out; past this they are cut short.
constexpr float kMiterLimit = 4.0f;

// Turns a direction by a quarter: {1, 0} becomes {0, 1}, which points down on screen. LineStrip
// uses it to get from a segment's direction to its side.
Vector2 Perp(Vector2 d) { return {-d.y, d.x}; }

// An angle in radians to a local unit vector, counter-clockwise on screen (y is down).
Vector2 Direction(float radians) { return {std::cos(radians), -std::sin(radians)}; }

// Transform2D with its sine and cosine worked out once, for shapes with many points.
class TransformApplier {
public:
    explicit TransformApplier(const Transform2D& t)
        : position_(t.position), scale_(t.scale),
          cos_(std::cos(t.rotationDegrees * kDegToRad)),
          sin_(std::sin(t.rotationDegrees * kDegToRad)) {}

    // With 90 degrees and unit scale, local {1, 0} lands at position + {0, -1}, one unit up on
    // screen. Scaling comes before rotation, so an uneven scale stretches the shape along its own
    // axes.
    Vector2 operator()(Vector2 local) const {
        const float x = local.x * scale_.x, y = local.y * scale_.y;
        // y grows downwards, so counter-clockwise on screen is the mirrored rotation.
        return {position_.x + x * cos_ + y * sin_, position_.y - x * sin_ + y * cos_};
    }

private:
    Vector2 position_, scale_;
    float cos_, sin_;
};

}  // namespace

void ShapeBuilder::Clear() {
    vertices_.clear();
    indices_.clear();
}

int ShapeBuilder::CircleSegments(float pixelRadius) {
    // Keep the chord within a quarter pixel of the true circle.
    constexpr float kTolerance = 0.25f;
    constexpr int kMin = 12, kMax = 256;
    // A zero or tiny radius would divide by zero or push acos out of its domain; the negated test
    // catches NaN too.
    if (!(pixelRadius > kTolerance)) return kMin;
    // A chord spanning an angle s dips r * (1 - cos(s / 2)) inside the circle; setting that to the
    // tolerance gives s. For a radius of 100 the step is about 0.141 radians, so n is 45 and
    // rounds up to 48.
    const float step = 2.0f * std::acos(1.0f - kTolerance / pixelRadius);
    const int n = static_cast<int>(std::ceil(2.0f * kPi / step));
    // Multiples of four keep quarter arcs (rounded corners) and symmetry exact.
    return std::clamp((n + 3) / 4 * 4, kMin, kMax);
}

int ShapeBuilder::Add(Vector2 position, Color color, Vector2 uv) {
    vertices_.push_back({position, color, uv});
    return static_cast<int>(vertices_.size()) - 1;
}

void ShapeBuilder::Triangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void ShapeBuilder::Fan(Vector2 center, float radius, Color inner, Color outer, const Transform2D& t) {
    const TransformApplier apply(t);
    const int n = CircleSegments(radius * t.MaxScale());
    const int c = Add(apply(center), inner);
    for (int i = 0; i < n; ++i)
        Add(apply(center + Direction(2.0f * kPi * i / n) * radius), outer);
    // The modulo joins the last rim point to the first: with n = 12 the final triangle is c, c +
    // 12, c + 1.
    for (int i = 0; i < n; ++i) Triangle(c, c + 1 + i, c + 1 + (i + 1) % n);
}

void ShapeBuilder::Circle(Vector2 center, float radius, Color color, const Transform2D& t) {
    Fan(center, radius, color, color, t);
}

void ShapeBuilder::RadialGradient(Vector2 center, float radius, Color inner, Color outer,
                                  const Transform2D& t) {
    Fan(center, radius, inner, outer, t);
}

void ShapeBuilder::RadialRings(Vector2 center, float radius, std::span<const Color> rings, const Transform2D& t,
                               int segments) {
    const int bands = static_cast<int>(rings.size()) - 1;
    if (bands < 1) return;
    const TransformApplier apply(t);
    const int n = segments > 0 ? std::max(segments, 3) : CircleSegments(radius * t.MaxScale());
    const int c = Add(apply(center), rings[0]);
    // Ring k (1..bands) holds n points starting at c + 1 + (k - 1) * n.
    for (int k = 1; k <= bands; ++k) {
        const float r = radius * static_cast<float>(k) / static_cast<float>(bands);
        for (int i = 0; i < n; ++i) Add(apply(center + Direction(2.0f * kPi * i / n) * r), rings[static_cast<size_t>(k)]);
    }
    for (int i = 0; i < n; ++i) Triangle(c, c + 1 + i, c + 1 + (i + 1) % n);
    // Every band outside the centre fan is n quads of two triangles; three colours with n = 12
    // make 25 vertices and 36 triangles, fan included.
    for (int k = 1; k < bands; ++k) {
        const int inner = c + 1 + (k - 1) * n, outer = inner + n;
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            Triangle(inner + i, outer + i, outer + j);
            Triangle(inner + i, outer + j, inner + j);
        }
    }
}

void ShapeBuilder::Ring(Vector2 center, float outerRadius, float thickness, Color color,
                        float startDegrees, float endDegrees, const Transform2D& t) {
    const TransformApplier apply(t);
    // A thickness beyond the radius stops at the centre, which turns the band into a solid sector.
    const float inner = std::max(outerRadius - thickness, 0.0f);
    const float sweep = endDegrees - startDegrees;
    const int full = CircleSegments(outerRadius * t.MaxScale());
    const bool closed = std::fabs(sweep) >= 360.0f;
    const int n = closed ? full
                         : std::max(1, static_cast<int>(std::ceil(full * std::fabs(sweep) / 360.0f)));
    // An open arc needs one more point than it has segments, for its far end, while a closed one
    // returns to its first point. With full = 48 and a sweep of 90 degrees there are 12 segments,
    // 13 points and 26 vertices.
    const int points = closed ? n : n + 1;
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < points; ++i) {
        const Vector2 d = Direction((startDegrees + sweep * i / n) * kDegToRad);
        Add(apply(center + d * outerRadius), color);
        Add(apply(center + d * inner), color);
    }
    for (int i = 0; i < n; ++i) {
        const int a = base + 2 * i, b = base + 2 * ((i + 1) % points);
        Triangle(a, a + 1, b + 1);
        Triangle(a, b + 1, b);
    }
}

void ShapeBuilder::Rect(Vector2 center, Vector2 size, Color color, const Transform2D& t, UvRect uv) {
    const TransformApplier apply(t);
    const Vector2 h = size * 0.5f;
    const int a = Add(apply({center.x - h.x, center.y - h.y}), color, uv.min);
    Add(apply({center.x + h.x, center.y - h.y}), color, {uv.max.x, uv.min.y});
    Add(apply({center.x + h.x, center.y + h.y}), color, uv.max);
    Add(apply({center.x - h.x, center.y + h.y}), color, {uv.min.x, uv.max.y});
    Triangle(a, a + 1, a + 2);
    Triangle(a, a + 2, a + 3);
}

void ShapeBuilder::VerticalGradient(Vector2 center, Vector2 size, Color top, Color bottom,
                                    const Transform2D& t) {
    const TransformApplier apply(t);
    const Vector2 h = size * 0.5f;
    const int a = Add(apply({center.x - h.x, center.y - h.y}), top, {0, 0});
    Add(apply({center.x + h.x, center.y - h.y}), top, {1, 0});
    Add(apply({center.x + h.x, center.y + h.y}), bottom, {1, 1});
    Add(apply({center.x - h.x, center.y + h.y}), bottom, {0, 1});
    Triangle(a, a + 1, a + 2);
    Triangle(a, a + 2, a + 3);
}

void ShapeBuilder::RoundedRect(Vector2 center, Vector2 size, float cornerRadius, Color color,
                               const Transform2D& t) {
    const Vector2 h = size * 0.5f;
    // The radius is held to half the shorter side so that the corner arcs cannot overlap: a 100 by
    // 40 box asking for 30 gets 20.
    const float r = std::min({cornerRadius, h.x, h.y});
    if (!(r > 0)) {
        Rect(center, size, color, t);
        return;
    }
    const TransformApplier apply(t);
    const int perCorner = std::max(2, CircleSegments(r * t.MaxScale()) / 4);
    // Corner centres counter-clockwise from top-right, each sweeping its own quarter.
    const Vector2 corners[4] = {{center.x + h.x - r, center.y - h.y + r},
                                {center.x - h.x + r, center.y - h.y + r},
                                {center.x - h.x + r, center.y + h.y - r},
                                {center.x + h.x - r, center.y + h.y - r}};
    const int c = Add(apply(center), color);
    // Each corner adds both ends of its arc; the straight sides come from the rim triangles that
    // join one corner's last point to the next one's first. With 5 steps per corner the rim has 24
    // points.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= perCorner; ++i) {
            const float a = (90.0f * k + 90.0f * i / perCorner) * kDegToRad;
            Add(apply(corners[k] + Direction(a) * r), color);
        }
    const int rim = 4 * (perCorner + 1);
    for (int i = 0; i < rim; ++i) Triangle(c, c + 1 + i, c + 1 + (i + 1) % rim);
}

void ShapeBuilder::ConvexPolygon(std::span<const Vector2> points, Color color, const Transform2D& t) {
    if (points.size() < 3) return;
    const TransformApplier apply(t);
    const int base = static_cast<int>(vertices_.size());
    for (Vector2 p : points) Add(apply(p), color);
    // Fans out from the first point, so five points give three triangles; with a concave outline
    // the fan could cover area outside it.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) Triangle(base, base + i, base + i + 1);
}

void ShapeBuilder::LineStrip(std::span<const StripPoint> points, const Transform2D& t) {
    const int n = static_cast<int>(points.size());
    if (n < 2) return;
    const TransformApplier apply(t);
    // Segment directions; a repeated point borrows its neighbour's so it adds no kink.
    scratch_.assign(n - 1, Vector2{1, 0});
    for (int i = 0; i + 1 < n; ++i) {
        const Vector2 d = points[i + 1].position - points[i].position;
        if (d.SqrMagnitude() > 1e-12f) scratch_[i] = d.Normalized();
        else if (i > 0) scratch_[i] = scratch_[i - 1];
    }
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        // At the first and last point the clamps make in and out the same segment, so the end is
        // cut square with a stretch of 1.
        const Vector2 in = scratch_[std::max(i - 1, 0)];
        const Vector2 out = scratch_[std::min(i, n - 2)];
        Vector2 normal = Perp(out);
        float stretch = 1.0f;
        const Vector2 sum = in + out;
        // Where the line doubles straight back the sum vanishes and has no direction to normalise,
        // so the outgoing segment's own normal is kept.
        if (sum.SqrMagnitude() > 1e-6f) {
            normal = Perp(sum.Normalized());
            // Dividing by the cosine of half the turn keeps the strip's width through the join: a
            // 90 degree turn gives 1 / 0.707, about 1.41. The limit takes over past a turn of
            // about 151 degrees.
            stretch = std::min(1.0f / std::max(Vector2::Dot(normal, Perp(out)), 1e-3f), kMiterLimit);
        }
        const Vector2 offset = normal * (0.5f * points[i].width * stretch);
        Add(apply(points[i].position + offset), points[i].color);
        Add(apply(points[i].position - offset), points[i].color);
    }
    for (int i = 0; i + 1 < n; ++i) {
        const int a = base + 2 * i;
        Triangle(a, a + 1, a + 3);
        Triangle(a, a + 3, a + 2);
    }
}

void ShapeBuilder::Line(Vector2 from, Vector2 to, float width, Color color, const Transform2D& t) {
    const StripPoint points[2] = {{from, width, color}, {to, width, color}};
    LineStrip(points, t);
}

}  // namespace engine
