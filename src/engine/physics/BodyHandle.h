#pragma once
// Names one body of a PhysicsWorld. A handle outlives its body harmlessly: the slot's
// generation moves on when the body is destroyed, so a stale handle reads as dead and every
// call made with it is a no-op. The null handle (generation 0) never names a body.
#include <cstdint>

namespace engine {

struct BodyHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const BodyHandle&) const = default;
};

}  // namespace engine
