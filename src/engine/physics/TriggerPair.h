#pragma once
// Two bodies that began to overlap during a step, as PhysicsWorld::Step hands them out.
// `a` is always the body created first. The epochs remember which life of each body the pair
// belongs to, so PhysicsWorld::IsLive can tell that a later delivery disabled or destroyed one.
#include <cstdint>

#include "engine/physics/BodyHandle.h"

namespace engine {

class PhysicsWorld;

struct TriggerPair {
    std::uint64_t userA = 0;
    std::uint64_t userB = 0;
    BodyHandle bodyA;
    BodyHandle bodyB;

private:
    friend class PhysicsWorld;
    std::uint32_t epochA = 0;
    std::uint32_t epochB = 0;
};

}  // namespace engine
