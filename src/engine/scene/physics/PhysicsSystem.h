#pragma once
// Connects the collider components to the physics world: bodies follow their objects'
// poses, each fixed step is simulated, and enter contacts are delivered as
// OnTriggerEnter2D to both objects after the step.
#include <vector>

#include "engine/base/Vector.h"

namespace engine {

class Collider2D;

class PhysicsSystem {
public:
    static void Add(Collider2D& c);
    static void Remove(Collider2D& c);
    static void Step();
    // Colliders whose shapes contain the point.
    static std::vector<Collider2D*> OverlapPoint(Vector2 worldPoint);
    static void Reset();
};

}  // namespace engine
