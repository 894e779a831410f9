#pragma once
// Turns shapes into triangles for RenderBackend::DrawGeometry. Shapes append to one
// vertex and index list, so many shapes with the same texture draw in one call; keep a
// builder across frames and Clear() it, which keeps its memory. Coordinates and angles
// are local (see Transform2D); angles are degrees, counter-clockwise on screen from +x.
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Transform2D.h"

namespace engine {

// One point of a thick line strip (a trail): its own width and colour.
struct StripPoint {
    Vector2 position;
    float width = 1;
    Color color;
};

struct UvRect {
    Vector2 min{0, 0};
    Vector2 max{1, 1};
};

class ShapeBuilder {
public:
    void Clear();
    std::span<const RenderVertex> Vertices() const { return vertices_; }
    std::span<const int> Indices() const { return indices_; }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

    void Circle(Vector2 center, float radius, Color color, const Transform2D& t = {});
    // A disc whose colour runs from `inner` at the centre to `outer` at the rim.
    void RadialGradient(Vector2 center, float radius, Color inner, Color outer,
                        const Transform2D& t = {});
    // A disc in rings of colour: rings[0] at the centre, the last at the rim, the others
    // evenly between, blended linearly across each band. Fewer than two colours draw nothing.
    // `segments` around (at least 3); 0 takes as many as a round outline needs, but a disc that
    // fades out towards its rim hides its outline with far fewer.
    void RadialRings(Vector2 center, float radius, std::span<const Color> rings, const Transform2D& t = {},
                     int segments = 0);
    // A band `thickness` wide inside `outerRadius`, from startDegrees to endDegrees.
    void Ring(Vector2 center, float outerRadius, float thickness, Color color,
              float startDegrees = 0, float endDegrees = 360, const Transform2D& t = {});
    // An axis-aligned rectangle before the transform, with uv for a texture.
    void Rect(Vector2 center, Vector2 size, Color color, const Transform2D& t = {}, UvRect uv = {});
    void VerticalGradient(Vector2 center, Vector2 size, Color top, Color bottom,
                          const Transform2D& t = {});
    void RoundedRect(Vector2 center, Vector2 size, float cornerRadius, Color color,
                     const Transform2D& t = {});
    // Points in order around the outline (either direction); must be convex.
    void ConvexPolygon(std::span<const Vector2> points, Color color, const Transform2D& t = {});
    // A strip through the points with mitred joins; fewer than two points draw nothing.
    void LineStrip(std::span<const StripPoint> points, const Transform2D& t = {});
    void Line(Vector2 from, Vector2 to, float width, Color color, const Transform2D& t = {});

    // How many segments make a full circle of this radius in output pixels look round.
    static int CircleSegments(float pixelRadius);

private:
    int Add(Vector2 position, Color color, Vector2 uv = {});
    void Triangle(int a, int b, int c);
    void Fan(Vector2 center, float radius, Color inner, Color outer, const Transform2D& t);

    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vector2> scratch_;
};

}  // namespace engine
