/*
 * Keeps a table of body slots beside a Box2D world and turns each step into a sorted list of pairs
 * that began to overlap. Pose changes are stored in the slot and queued; a step or a query pushes
 * them to Box2D. A step then sweeps movers that jumped, runs Box2D with the recorder listening,
 * notes where the movers stand, and merges recorded and swept pairs. Handles carry a generation
 * and pairs an epoch, so both can be recognised as stale after a slot is reused or its body
 * disabled.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include <box2d/box2d.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
// Sensors have no constraints to solve; the counts only have to be valid.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Half the side of the box QueryPoint asks the broad phase about.
constexpr float kPointSlop = 1e-4f;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// Box2D 2.4 has no const accessor for user data; this only reads it.
std::uint32_t SlotOf(const b2Body* body) {
    return static_cast<std::uint32_t>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

// Does nothing when the shape was used as given, so callers can call it after every build.
void LogShapeError(std::uint64_t userId, const ConvexPieces& pieces) {
    if (!pieces.error().empty()) Log::Error("Physics: collider " + std::to_string(userId) + ": " + pieces.error());
}

}  // namespace

// All state of one body. Slots sit in a vector that CreateBody may grow, so a Slot pointer or
// reference must not be kept across that call; indices and handles stay good.
struct PhysicsWorld::Slot {
    b2Body* body = nullptr;  // null while the slot is free
    std::uint64_t userId = 0;
    std::uint64_t sequence = 0;  // creation order: the stable order of pairs
    std::uint32_t generation = 1;
    std::uint32_t epoch = 0;  // moves on when the body is disabled or destroyed
    std::uint16_t category = 1;
    std::uint16_t mask = kAllBits;
    bool mover = false;
    bool enabled = true;
    bool poseQueued = false;
    bool sweepQueued = false;
    bool sweepFromLastStep = false;  // lastStep is a pose Box2D really stepped the mover at
    bool badPoseLogged = false;
    Vector2 position{};
    float angleDegrees = 0;
    Vector2 scale{1, 1};
    b2Transform lastStep;
    // Half of SmallestExtent at the current scale; it must be refreshed whenever the pieces or the
    // scale change, which both fixture functions do.
    float sweepDistance = 0;
    ConvexPieces pieces;
};

// A pair on its way to the caller. The sequences are copied in so that sorting need not look up
// the slots.
struct PhysicsWorld::PendingPair {
    std::uint64_t sequenceA, sequenceB;
    std::uint32_t slotA, slotB;
};

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    world_->SetContactListener(&recorder_);
    world_->SetAllowSleeping(false);
    // Box2D's time of impact pass skips sensors; with nothing else in the world it would only
    // walk the contact list. Jumps are swept by TeleportSweep instead.
    world_->SetContinuousPhysics(false);
}

// Defined here because Slot, PendingPair and b2World are incomplete types in the header, and
// destroying the members needs them complete.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::Slot* PhysicsWorld::Resolve(BodyHandle body) {
    return const_cast<Slot*>(std::as_const(*this).Resolve(body));
}

// A handle is good only while its slot holds a body of the same generation. After slot 3 of
// generation 1 is destroyed the slot has generation 2, so the old handle fails even when a new
// body lives there.
const PhysicsWorld::Slot* PhysicsWorld::Resolve(BodyHandle body) const {
    if (body.IsNull() || body.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[body.index];
    return slot.body && slot.generation == body.generation ? &slot : nullptr;
}

BodyHandle PhysicsWorld::HandleOf(std::uint32_t index) const { return {index, slots_[index].generation}; }

// Takes the most recently freed slot before growing the table. The sequence number is new even for
// a reused slot, so pair order follows creation and not the slot index.
BodyHandle PhysicsWorld::CreateBody(std::uint64_t userId, bool mover, const PhysicsShape& shape,
                                    std::uint16_t category, std::uint16_t mask) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.userId = userId;
    slot.sequence = nextSequence_++;
    slot.mover = mover;
    slot.category = category;
    slot.mask = mask;
    slot.pieces = ConvexPieces::Build(shape);
    LogShapeError(userId, slot.pieces);

    b2BodyDef def;
    def.type = mover ? b2_dynamicBody : b2_staticBody;
    def.allowSleep = false;
    def.gravityScale = 0;
    // The way back from a Box2D body to its slot; SlotOf reads it in the sweep and the queries.
    def.userData.pointer = index;
    slot.body = world_->CreateBody(&def);
    slot.lastStep = slot.body->GetTransform();
    CreateFixtures(slot);
    // sweepFromLastStep is still false, so the first step does not sweep the mover; being queued
    // makes that step record its starting transform.
    if (mover) QueueSweep(index);
    return HandleOf(index);
}

void PhysicsWorld::CreateFixtures(Slot& slot) {
    const auto pieces = slot.pieces.pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        // Both shapes are plain locals because Box2D clones the one it is given.
        b2Shape& shape = pieces[i].circle ? static_cast<b2Shape&>(circle) : polygon;
        slot.pieces.WriteScaled(i, slot.scale, shape);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 0;
        def.isSensor = true;
        def.filter.categoryBits = slot.category;
        def.filter.maskBits = slot.mask;
        // Box2D puts new fixtures at the head of the body's list, so list order is not piece
        // order; RewriteFixtures finds its piece by this index.
        def.userData.pointer = i;
        slot.body->CreateFixture(&def);
    }
    slot.sweepDistance = slot.pieces.SmallestExtent(slot.scale) / 2;
}

// Needs fixtures that match the pieces one to one in kind. It changes only the shapes, not the
// broad-phase boxes, so callers must also queue the pose.
void PhysicsWorld::RewriteFixtures(Slot& slot) {
    for (b2Fixture* f = slot.body->GetFixtureList(); f; f = f->GetNext()) {
        slot.pieces.WriteScaled(f->GetUserData().pointer, slot.scale, *f->GetShape());
    }
    slot.sweepDistance = slot.pieces.SmallestExtent(slot.scale) / 2;
}

void PhysicsWorld::DestroyBody(BodyHandle body) {
    Slot* slot = Resolve(body);
    if (!slot) return;
    world_->DestroyBody(slot->body);
    // After the Box2D call, because destroying touching contacts still reports their ends to the
    // recorder.
    recorder_.ForgetSlot(body.index);
    // Generation and epoch outlive the reset below so that old handles and pairs stay dead. A
    // generation that wraps skips 0: 0xFFFFFFFF is followed by 1.
    const std::uint32_t generation = slot->generation + 1 == 0 ? 1 : slot->generation + 1;
    const std::uint32_t epoch = slot->epoch + 1;
    *slot = Slot{};
    slot->generation = generation;
    slot->epoch = epoch;
    freeSlots_.push_back(body.index);
}

void PhysicsWorld::SetPose(BodyHandle body, Vector2 position, float angleDegrees, Vector2 scale) {
    Slot* slot = Resolve(body);
    if (!slot) return;
    if (!Finite(position) || !std::isfinite(angleDegrees) || !Finite(scale)) {
        // Box2D's broad phase asserts on such a box; keep the last good pose.
        if (!slot->badPoseLogged) {
            Log::Error("Physics: collider " + std::to_string(slot->userId) + ": pose is not finite; keeping the last one");
            slot->badPoseLogged = true;
        }
        return;
    }
    // An exact compare against the last pose given, whether or not it has been pushed yet.
    if (position == slot->position && angleDegrees == slot->angleDegrees && scale == slot->scale) return;
    const bool rescaled = scale != slot->scale;
    slot->position = position;
    slot->angleDegrees = angleDegrees;
    slot->scale = scale;
    // Fixtures are rewritten at once, while the transform waits for the next flush.
    if (rescaled) RewriteFixtures(*slot);
    QueuePose(body.index);
    if (slot->mover) QueueSweep(body.index);
}

// Clearing the flag skips the next sweep. Queueing matters too: it makes the next step record the
// new position and set the flag again, so later moves are swept as usual.
void PhysicsWorld::ResetSweep(BodyHandle body) {
    Slot* slot = Resolve(body);
    if (!slot || !slot->mover) return;
    slot->sweepFromLastStep = false;
    QueueSweep(body.index);
}

void PhysicsWorld::SetEnabled(BodyHandle body, bool enabled) {
    Slot* slot = Resolve(body);
    if (!slot || slot->enabled == enabled) return;
    slot->enabled = enabled;
    slot->body->SetEnabled(enabled);
    if (!enabled) {
        // Pairs already handed out hold the old epoch, so they stay dead even if the body is
        // enabled again before they are delivered.
        ++slot->epoch;
        recorder_.ForgetSlot(body.index);
    } else if (slot->mover) {
        // Where it went while it was away is no flight path.
        slot->sweepFromLastStep = false;
        QueueSweep(body.index);
    }
}

void PhysicsWorld::SetShape(BodyHandle body, const PhysicsShape& shape) {
    Slot* slot = Resolve(body);
    if (!slot) return;
    ConvexPieces pieces = ConvexPieces::Build(shape);
    LogShapeError(slot->userId, pieces);
    // Compared before the old pieces are overwritten, since they describe the fixtures the body
    // has now.
    const bool sameLayout = pieces.SameLayout(slot->pieces);
    slot->pieces = std::move(pieces);
    if (sameLayout) {
        RewriteFixtures(*slot);
    } else {
        while (b2Fixture* f = slot->body->GetFixtureList()) slot->body->DestroyFixture(f);
        recorder_.ForgetSlot(body.index);
        CreateFixtures(*slot);
    }
    // The broad phase learns the new bounds when the transform is pushed.
    QueuePose(body.index);
}

void PhysicsWorld::SetFilter(BodyHandle body, std::uint16_t category, std::uint16_t mask) {
    Slot* slot = Resolve(body);
    if (!slot || (slot->category == category && slot->mask == mask)) return;
    slot->category = category;
    slot->mask = mask;
    for (b2Fixture* f = slot->body->GetFixtureList(); f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = category;
        filter.maskBits = mask;
        // This call also makes Box2D check existing contacts against the new bits and look for
        // pairs they now allow.
        f->SetFilterData(filter);
    }
}

bool PhysicsWorld::IsEnabled(BodyHandle body) const {
    const Slot* slot = Resolve(body);
    return slot && slot->enabled;
}

// Each slot either holds a body or is on the free list.
std::size_t PhysicsWorld::BodyCount() const { return slots_.size() - freeSlots_.size(); }

std::uint64_t PhysicsWorld::UserId(BodyHandle body) const {
    const Slot* slot = Resolve(body);
    return slot ? slot->userId : 0;
}

// The flag keeps a body to one entry however often it moves between flushes; the flush reads the
// latest pose from the slot.
void PhysicsWorld::QueuePose(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.poseQueued) return;
    slot.poseQueued = true;
    pendingPoses_.push_back(index);
}

void PhysicsWorld::QueueSweep(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.sweepQueued) return;
    slot.sweepQueued = true;
    movedMovers_.push_back(index);
}

// Runs before queries as well as steps. It leaves lastStep alone, so a query between two steps
// does not shorten the path the next step sweeps.
void PhysicsWorld::FlushPoses() {
    // A slot freed (and perhaps reused) since it was queued has its flag reset, so stale and
    // repeated entries fall through here.
    for (std::uint32_t index : pendingPoses_) {
        Slot& slot = slots_[index];
        if (!slot.body || !slot.poseQueued) continue;
        slot.poseQueued = false;
        slot.body->SetTransform(ToB2(slot.position), slot.angleDegrees * kRadiansPerDegree);
    }
    pendingPoses_.clear();
}

// Must run between FlushPoses, which puts the body at its new position, and the end of Step, which
// overwrites lastStep.
void PhysicsWorld::SweepMovers() {
    sweptPairs_.clear();
    for (std::uint32_t index : movedMovers_) {
        const Slot& slot = slots_[index];
        if (!slot.body || !slot.sweepQueued || !slot.enabled || !slot.sweepFromLastStep) continue;
        // Only the distance moved counts, not the turn. A circle of radius 0.2 has an extent of
        // 0.4, so a move of 0.15 is left to the normal overlap test and one of 0.3 is swept.
        if (b2Distance(slot.body->GetPosition(), slot.lastStep.p) <= slot.sweepDistance) continue;
        crossed_.clear();
        sweep_.Run(*world_, *slot.body, slot.lastStep, crossed_);
        for (const b2Body* other : crossed_) sweptPairs_.push_back({index, SlotOf(other)});
    }
}

std::span<const TriggerPair> PhysicsWorld::Step(float dt) {
    recorder_.BeginStep();
    FlushPoses();
    SweepMovers();
    // Nothing moves by velocity here, but a bad dt would still turn the movers' poses into NaN.
    world_->Step(std::isfinite(dt) && dt > 0 ? dt : 0, kVelocityIterations, kPositionIterations);
    recorder_.EndStep();
    // Runs after the Box2D step, so the next sweep starts from a transform that was tested for
    // overlaps.
    for (std::uint32_t index : movedMovers_) {
        Slot& slot = slots_[index];
        if (!slot.body || !slot.sweepQueued) continue;
        slot.sweepQueued = false;
        slot.lastStep = slot.body->GetTransform();
        slot.sweepFromLastStep = true;
    }
    movedMovers_.clear();
    CollectPairs();
    return pairs_;
}

// Merges both sources into pairs_. A sweep can find a body that the step also reports, so
// duplicates are expected here.
void PhysicsWorld::CollectPairs() {
    pending_.clear();
    auto add = [this](SlotPair p) {
        std::uint64_t sa = slots_[p.a].sequence, sb = slots_[p.b].sequence;
        // Puts the older body first: bodies 5 and 2 become (2, 5) whichever way round they were
        // reported. Without this the two forms would not count as duplicates.
        if (sa > sb) {
            std::swap(sa, sb);
            std::swap(p.a, p.b);
        }
        pending_.push_back({sa, sb, p.a, p.b});
    };
    for (SlotPair p : recorder_.begins()) add(p);
    for (SlotPair p : sweptPairs_) add(p);
    // Box2D reports in the order of its contact list, which follows proxy ids and the broad
    // phase's history rather than anything the game can see; creation order is.
    auto key = [](const PendingPair& p) { return std::pair(p.sequenceA, p.sequenceB); };
    std::sort(pending_.begin(), pending_.end(), [&](const PendingPair& l, const PendingPair& r) { return key(l) < key(r); });
    // std::unique drops only neighbours, so it relies on the sort above.
    pending_.erase(std::unique(pending_.begin(), pending_.end(),
                               [&](const PendingPair& l, const PendingPair& r) { return key(l) == key(r); }),
                   pending_.end());
    pairs_.clear();
    for (const PendingPair& p : pending_) {
        TriggerPair& pair = pairs_.emplace_back();
        const Slot& a = slots_[p.slotA];
        const Slot& b = slots_[p.slotB];
        pair.userA = a.userId;
        pair.userB = b.userId;
        pair.bodyA = HandleOf(p.slotA);
        pair.bodyB = HandleOf(p.slotB);
        // The epochs are copied as they stand now; IsLive compares them with the slots later.
        pair.epochA = a.epoch;
        pair.epochB = b.epoch;
    }
}

// The handle check catches a destroyed body, even in a reused slot; the epoch check catches one
// that was disabled and enabled again.
bool PhysicsWorld::IsLive(const TriggerPair& pair) const {
    const Slot* a = Resolve(pair.bodyA);
    const Slot* b = Resolve(pair.bodyB);
    return a && b && a->enabled && b->enabled && a->epoch == pair.epochA && b->epoch == pair.epochB;
}

namespace {

class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, std::uint16_t mask, std::vector<std::uint32_t>& hits)
        : point_(point), mask_(mask), hits_(hits) {}

    bool ReportFixture(b2Fixture* fixture) override {
        // Only the fixture's category is tested, not its own mask. Returning true means keep
        // looking, so a miss does not end the query.
        if ((fixture->GetFilterData().categoryBits & mask_) == 0 || !fixture->TestPoint(point_)) return true;
        const std::uint32_t slot = SlotOf(fixture->GetBody());
        // A concave body answers once, however many of its pieces hold the point.
        if (std::find(hits_.begin(), hits_.end(), slot) == hits_.end()) hits_.push_back(slot);
        return true;
    }

private:
    b2Vec2 point_;
    std::uint16_t mask_;
    std::vector<std::uint32_t>& hits_;
};

class NearestRay final : public b2RayCastCallback {
public:
    explicit NearestRay(std::uint16_t mask) : mask_(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if ((fixture->GetFilterData().categoryBits & mask_) == 0) return -1;  // look through it
        // Overwriting is right because the returned fraction shortens the ray: after a hit at 0.7,
        // a later report at 0.4 is nearer and replaces it.
        hit = {SlotOf(fixture->GetBody()), {point.x, point.y}, {normal.x, normal.y}, fraction};
        return fraction;  // only nearer shapes from here on
    }

    struct Hit {
        std::uint32_t slot;
        Vector2 point, normal;
        float fraction;
    };
    std::optional<Hit> hit;

private:
    std::uint16_t mask_;
};

}  // namespace

std::vector<std::uint64_t> PhysicsWorld::QueryPoint(Vector2 point, std::uint16_t mask) {
    if (!Finite(point)) return {};
    FlushPoses();
    hits_.clear();
    PointQuery query(ToB2(point), mask, hits_);
    b2AABB box;
    box.lowerBound = ToB2(point - Vector2{kPointSlop, kPointSlop});
    box.upperBound = ToB2(point + Vector2{kPointSlop, kPointSlop});
    // The small box only picks candidates by their bounds; PointQuery then tests the exact point
    // against each shape.
    world_->QueryAABB(&query, box);
    std::sort(hits_.begin(), hits_.end(), [this](std::uint32_t l, std::uint32_t r) { return slots_[l].sequence < slots_[r].sequence; });
    std::vector<std::uint64_t> ids;
    ids.reserve(hits_.size());
    for (std::uint32_t slot : hits_) ids.push_back(slots_[slot].userId);
    return ids;
}

std::optional<RayHit> PhysicsWorld::RayCast(Vector2 from, Vector2 to, std::uint16_t mask) {
    // Box2D asserts on a ray of no length.
    if (!Finite(from) || !Finite(to) || (to - from).SqrMagnitude() <= 0) return std::nullopt;
    FlushPoses();
    NearestRay ray(mask);
    world_->RayCast(&ray, ToB2(from), ToB2(to));
    // Empty when the segment met no fixture with a category in the mask.
    if (!ray.hit) return std::nullopt;
    const Slot& slot = slots_[ray.hit->slot];
    return RayHit{slot.userId, HandleOf(ray.hit->slot), ray.hit->point, ray.hit->normal, ray.hit->fraction};
}

}  // namespace engine
