#pragma once
// 2D trigger colliders. A collider with a Rigidbody2D on its object or an ancestor is a
// mover; others are static. Enter contacts between a mover and anything it touches arrive
// after the physics step as OnTriggerEnter2D on every component of both objects.
// After changing a shape's size fields at run time, call Refresh.
#include <vector>

#include "engine/physics/BodyHandle.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D : public Component {
public:
    Vector2 offset{0, 0};
    bool isTrigger = true;
    uint16_t categoryBits = 0x0001;
    uint16_t maskBits = 0xFFFF;

    Collider2D() = default;
    Collider2D(const Collider2D& o);
    ~Collider2D() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool OverlapPoint(Vector2 worldPoint) const;
    // Applies changed shape fields or filter bits to the body.
    void Refresh();
    virtual PhysicsShape Shape() const = 0;

    BodyHandle body;  // owned by the physics system
};

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;
    PhysicsShape Shape() const override { return PhysicsShape::Circle(radius, offset); }
};

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1, 1};
    PhysicsShape Shape() const override { return PhysicsShape::Box(size, offset); }
};

class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
public:
    std::vector<Vector2> points;  // local units; concave outlines are split
    PhysicsShape Shape() const override;
};

// Marks its object's colliders as movers (the ball, bullets, moving borders). A mover that
// jumps further than half its size between two steps is swept along the jump, so it cannot
// fly through a thin trigger; call Warp in the frame it is placed somewhere on purpose (a
// respawn, a restart), so nothing on the way is touched.
class Rigidbody2D : public Cloneable<Rigidbody2D> {
public:
    void Warp();
    // Colliders that joined the world before the body was added become movers.
    void OnEnable() override;
};

}  // namespace engine
