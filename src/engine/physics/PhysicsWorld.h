#pragma once
// The engine's collision detector: one Box2D world used only to find overlaps of trigger
// shapes. It knows nothing of game objects: a body carries an opaque 64-bit user id (the
// collider component's) and the caller pushes poses, steps and delivers the pairs that began.
//
// Model: every fixture is a sensor, gravity is 0, one world unit is one Box2D metre. A body is
// static (a plain trigger) or a mover (its object has a rigid body: the ball, bullets, the
// moving borders): a dynamic body of density 0 that never sleeps, since a sleeping body
// silently misses contacts. Only pairs with a mover begin; two statics never do. Category and
// mask bits (as Box2D's: a pair meets when each one's category is in the other's mask) keep
// pairs to those that matter. There are no end events: the game uses none.
//
// Per fixed step:   SetPose for every collider (unchanged poses cost a compare)
//                   for (const TriggerPair& p : world.Step(dt))
//                       if (world.IsLive(p)) Deliver(p);
// Deliveries may create, destroy, disable, re-shape and move bodies at once. IsLive turns false
// for a pair once either body has been destroyed or disabled since the step, so a delivery
// never reaches a body an earlier delivery of the same step took away; skip the check to
// deliver every pair regardless (the caller then defers its destroys itself).
// The span Step returns is owned by the world and valid until the next Step.
//
// Owns the b2World, its bodies and fixtures. Main thread only. No call reaches back into the
// caller, so the world is never changed while Box2D is inside a step.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Vector.h"
#include "engine/physics/BodyHandle.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/TeleportSweep.h"
#include "engine/physics/TriggerPair.h"

class b2Body;
class b2World;

namespace engine {

struct RayHit {
    std::uint64_t userId = 0;
    BodyHandle body;
    Vector2 point;
    Vector2 normal;
    float fraction = 0;  // along from → to
};

class PhysicsWorld {
public:
    static constexpr std::uint16_t kAllBits = 0xFFFF;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A body at the origin, unscaled, enabled; SetPose places it. It takes part from the next
    // Step, where it begins with whatever it overlaps. A shape that cannot be used as given is
    // replaced by a safe stand-in and one error line names the user id.
    BodyHandle CreateBody(std::uint64_t userId, bool mover, const PhysicsShape& shape,
                          std::uint16_t category = 1, std::uint16_t mask = kAllBits);
    // Its contacts end without events. Dead handles are ignored, here and everywhere.
    void DestroyBody(BodyHandle body);

    // World pose. Pushed to Box2D at the next Step or query, only if it changed; a scale
    // change rewrites the fixtures in place, so contacts survive it. A mover that ends up
    // further than half its smallest extent from where the last Step saw it is swept.
    void SetPose(BodyHandle body, Vector2 position, float angleDegrees, Vector2 scale = {1, 1});
    // The mover's next move is a warp (a respawn), not a flight: nothing it jumps over begins.
    void ResetSweep(BodyHandle body);
    // Disabling ends the body's contacts without events; enabling it while it still overlaps
    // something begins that pair afresh at the next Step.
    void SetEnabled(BodyHandle body, bool enabled);
    // A new outline. Same kinds of pieces as before: rewritten in place, contacts survive;
    // otherwise the fixtures are rebuilt and overlaps begin afresh at the next Step.
    void SetShape(BodyHandle body, const PhysicsShape& shape);
    void SetFilter(BodyHandle body, std::uint16_t category, std::uint16_t mask);

    // Pushes the changed poses, sweeps the movers that jumped, steps Box2D and returns the
    // pairs that began, ordered by (creation order of a, of b), each pair once.
    std::span<const TriggerPair> Step(float dt);
    // Both bodies still exist and have not been disabled since the step that made the pair.
    bool IsLive(const TriggerPair& pair) const;

    bool IsAlive(BodyHandle body) const { return Resolve(body) != nullptr; }
    bool IsEnabled(BodyHandle body) const;
    std::uint64_t UserId(BodyHandle body) const;  // 0 for a dead handle
    std::size_t BodyCount() const;

    // The user ids of the enabled bodies whose shapes contain the point and whose category is
    // in `mask`, in creation order.
    std::vector<std::uint64_t> QueryPoint(Vector2 point, std::uint16_t mask = kAllBits);
    // The nearest shape the segment enters. Box2D's ray cast does not see shapes that contain
    // `from`; use QueryPoint for those.
    std::optional<RayHit> RayCast(Vector2 from, Vector2 to, std::uint16_t mask = kAllBits);

private:
    struct Slot;
    struct PendingPair;

    Slot* Resolve(BodyHandle body);
    const Slot* Resolve(BodyHandle body) const;
    BodyHandle HandleOf(std::uint32_t index) const;
    void CreateFixtures(Slot& slot);
    void RewriteFixtures(Slot& slot);
    void QueuePose(std::uint32_t index);
    void QueueSweep(std::uint32_t index);
    void FlushPoses();
    void SweepMovers();
    void CollectPairs();

    // Declared before the world: Box2D keeps a pointer to the listener until it is gone.
    ContactRecorder recorder_;
    std::unique_ptr<b2World> world_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint64_t nextSequence_ = 1;

    // Scratch kept across steps so a step allocates nothing once warm.
    std::vector<std::uint32_t> pendingPoses_;
    std::vector<std::uint32_t> movedMovers_;
    std::vector<const b2Body*> crossed_;
    std::vector<SlotPair> sweptPairs_;
    std::vector<PendingPair> pending_;
    std::vector<TriggerPair> pairs_;
    std::vector<std::uint32_t> hits_;
    TeleportSweep sweep_;
};

}  // namespace engine
