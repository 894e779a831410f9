#pragma once
// A collider's outline as the game describes it: a circle, a box or a polygon, in the body's
// local units before the pose's scale is applied. A plain value: the world validates it and
// turns it into Box2D fixtures, so building one never fails and never logs.
#include <span>
#include <vector>

#include "engine/base/Vector.h"

namespace engine {

enum class PhysicsShapeKind { Circle, Box, Polygon };

class PhysicsShape {
public:
    // A circle of `radius` around `offset`. Under a non-uniform scale the radius follows the
    // larger of the two scale factors, as the game's circles do.
    static PhysicsShape Circle(float radius, Vector2 offset = {});
    // A `size.x` by `size.y` box centred on `offset`, turned by `angleDegrees` (counter-clockwise)
    // before the scale is applied.
    static PhysicsShape Box(Vector2 size, Vector2 offset = {}, float angleDegrees = 0);
    // A simple polygon in either winding, moved by `offset`. Concave outlines and any number of
    // points are split into convex pieces; a degenerate or self-crossing outline is replaced
    // (see ConvexPieces).
    static PhysicsShape Polygon(std::span<const Vector2> points, Vector2 offset = {});

    PhysicsShapeKind kind() const { return kind_; }
    float radius() const { return radius_; }
    Vector2 size() const { return size_; }
    Vector2 offset() const { return offset_; }
    float angleDegrees() const { return angleDegrees_; }
    std::span<const Vector2> points() const { return points_; }

private:
    PhysicsShapeKind kind_ = PhysicsShapeKind::Circle;
    float radius_ = 0.5f;
    Vector2 size_{1, 1};
    Vector2 offset_{};
    float angleDegrees_ = 0;
    std::vector<Vector2> points_;
};

}  // namespace engine
