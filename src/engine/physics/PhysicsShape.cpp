/*
 * Each factory starts from a default shape and sets the kind and the fields that go with it,
 * checking no values.
 */
#include "engine/physics/PhysicsShape.h"

namespace engine {

PhysicsShape PhysicsShape::Circle(float radius, Vector2 offset) {
    PhysicsShape s;
    s.kind_ = PhysicsShapeKind::Circle;
    s.radius_ = radius;
    s.offset_ = offset;
    return s;
}

PhysicsShape PhysicsShape::Box(Vector2 size, Vector2 offset, float angleDegrees) {
    PhysicsShape s;
    s.kind_ = PhysicsShapeKind::Box;
    s.size_ = size;
    s.offset_ = offset;
    s.angleDegrees_ = angleDegrees;
    return s;
}

PhysicsShape PhysicsShape::Polygon(std::span<const Vector2> points, Vector2 offset) {
    PhysicsShape s;
    s.kind_ = PhysicsShapeKind::Polygon;
    s.offset_ = offset;
    // Copied, so the caller's points need to last only for this call.
    s.points_.assign(points.begin(), points.end());
    return s;
}

}  // namespace engine
