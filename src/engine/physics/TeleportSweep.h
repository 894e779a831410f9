#pragma once
// Finds what a mover passed over when it was moved further than Box2D's discrete contacts
// can follow. The game sets poses directly, so a fast ball can jump across a thin trigger
// between two steps and Box2D would never see them overlap. The swept volume of each convex
// piece along the jump is itself convex (the piece at both ends, hulled), so one GJK distance
// query per candidate decides it exactly for a straight move without turning. The others are
// taken where they are now: two bodies that both jump past each other sideways are not caught.
// Reads the world only; keeps its scratch buffers so a step allocates nothing once warm.
#include <vector>

#include <box2d/b2_math.h>

class b2Body;
class b2World;

namespace engine {

class TeleportSweep {
public:
    // Appends to `crossed` the bodies whose shapes the mover's swept volume from `from` to its
    // current transform overlaps and that it was not touching at the last step. Honours
    // category and mask. Those it overlaps at its new pose are in the list too, and Box2D
    // reports them as well: the caller merges the two.
    void Run(const b2World& world, const b2Body& mover, const b2Transform& from, std::vector<const b2Body*>& crossed);

private:
    std::vector<const b2Body*> candidates_;
};

}  // namespace engine
