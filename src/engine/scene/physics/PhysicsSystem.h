#pragma once
// Connects the collider components to the physics world: bodies follow their objects'
// poses, each fixed step is simulated, and enter contacts are delivered as
// OnTriggerEnter2D to both objects after the step. One of the scene runtime's systems: it
// owns the world and points at the enabled colliders (which remove themselves when
// disabled or destroyed). Never touched from inside a Box2D callback.
#include <memory>
#include <vector>

#include "engine/base/Vector.h"

namespace engine {

class Collider2D;
class PhysicsWorld;
class World;

class PhysicsSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The running runtime's.
    static PhysicsSystem& Current();

    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    // One fixed step of the world, then the enter contacts to the objects of `world`.
    void Step(World& world);
    // Colliders whose shapes contain the point.
    std::vector<Collider2D*> OverlapPoint(Vector2 worldPoint);

    // For the collider components.
    PhysicsWorld* physicsWorld() { return world_.get(); }
    PhysicsWorld& EnsureWorld();
    bool IsEnabled(const Collider2D& c) const;
    void Forget(Collider2D& c);

private:
    std::unique_ptr<PhysicsWorld> world_;  // made with the first collider
    std::vector<Collider2D*> enabled_;
};

}  // namespace engine
