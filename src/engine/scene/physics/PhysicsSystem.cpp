/*
 * Mirrors the colliders as bodies in the physics world and turns the world's trigger pairs into
 * calls on the objects. Enabling a collider adds it, disabling only switches its body off for
 * later reuse, and destroying it gives the body up. Poses flow one way, from transforms to bodies,
 * before each step and point query. Pairs name colliders by packed instance id, resolved at
 * delivery because handlers can remove objects.
 */
#include "engine/scene/physics/PhysicsSystem.h"

#include <algorithm>
#include <memory>

#include "engine/base/Installed.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/physics/Collider2D.h"

namespace engine {
namespace {

// Null when the id no longer resolves or the object is not a collider, so callers test the result.
Collider2D* FromUser(uint64_t id) { return dynamic_cast<Collider2D*>(ObjectRegistry::Resolve(ObjectId::FromPacked(id))); }

void PushPose(PhysicsWorld& w, Collider2D& c) {
    Transform& t = c.transform();
    Vector3 p = t.position();
    Vector3 s = t.lossyScale();
    w.SetPose(c.body, {p.x, p.y}, t.eulerZ(), {s.x, s.y});
}

PhysicsSystem& S() { return PhysicsSystem::Current(); }

}  // namespace

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Current() { return Installed<PhysicsSystem>::Get(); }

PhysicsWorld& PhysicsSystem::EnsureWorld() {
    if (!world_) world_ = std::make_unique<PhysicsWorld>();
    return *world_;
}

bool PhysicsSystem::IsEnabled(const Collider2D& c) const {
    return std::find(enabled_.begin(), enabled_.end(), &c) != enabled_.end();
}

// Runs from OnDestroy and again from the destructor. OnDestroy empties the handle in between, so
// the second call does not carry the old body.
void PhysicsSystem::Forget(Collider2D& c) {
    std::erase(enabled_, &c);
    if (world_) world_->DestroyBody(c.body);
}

void PhysicsSystem::Add(Collider2D& c) {
    PhysicsWorld& w = EnsureWorld();
    // A body that survived a disable is reused. Whether it is a mover is decided only on creation,
    // which is why Rigidbody2D::OnEnable has to rebuild existing bodies.
    if (!w.IsAlive(c.body)) {
        bool mover = c.gameObject().GetComponentInParent<Rigidbody2D>() != nullptr;
        c.body = w.CreateBody(c.GetInstanceId().Packed(), mover, c.Shape(), c.categoryBits, c.maskBits);
        PushPose(w, c);
        w.ResetSweep(c.body);
    } else {
        // The pose is set and the sweep restarted before the body is switched on, so moving a
        // disabled object does not count as a jump through whatever lay between.
        PushPose(w, c);
        w.ResetSweep(c.body);
        w.SetEnabled(c.body, true);
    }
    enabled_.push_back(&c);
}

void PhysicsSystem::Remove(Collider2D& c) {
    std::erase(enabled_, &c);
    if (world_) world_->SetEnabled(c.body, false);
}

void PhysicsSystem::Step(World& rt) {
    if (enabled_.empty()) return;
    PhysicsWorld& w = EnsureWorld();
    // This loop is over before any handler runs, so handlers are free to enable or disable
    // colliders, which changes enabled_.
    for (Collider2D* c : enabled_) PushPose(w, *c);
    for (const TriggerPair& p : w.Step(Time::fixedDeltaTime())) {
        // A handler called for an earlier pair may have disabled or destroyed a collider of this
        // one.
        if (!w.IsLive(p)) continue;
        Collider2D* a = FromUser(p.userA);
        Collider2D* b = FromUser(p.userB);
        if (!a || !b) continue;
        rt.DeliverTrigger(a->gameObject(), *b);
        // The first delivery may have taken either collider out of play.
        if (!w.IsLive(p) || !FromUser(p.userA) || !FromUser(p.userB)) continue;
        rt.DeliverTrigger(b->gameObject(), *a);
    }
}

std::vector<Collider2D*> PhysicsSystem::OverlapPoint(Vector2 worldPoint) {
    std::vector<Collider2D*> out;
    if (!world_) return out;
    // Objects may have moved since the last step, so the query needs fresh poses.
    for (Collider2D* c : enabled_) PushPose(*world_, *c);
    for (uint64_t id : world_->QueryPoint(worldPoint))
        if (Collider2D* c = FromUser(id)) out.push_back(c);
    return out;
}

// The body handle is left out: a clone gets its own body when enabled, rather than sharing one
// that either could destroy.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o), offset(o.offset), isTrigger(o.isTrigger), categoryBits(o.categoryBits), maskBits(o.maskBits) {}

Collider2D::~Collider2D() {
    // Find may return null, which lets a collider be destroyed when no physics system is
    // installed.
    if (PhysicsSystem* s = Installed<PhysicsSystem>::Find()) s->Forget(*this);
}

void Collider2D::OnEnable() { S().Add(*this); }
void Collider2D::OnDisable() { S().Remove(*this); }
void Collider2D::OnDestroy() {
    S().Forget(*this);
    body = {};
}

void Collider2D::Refresh() {
    PhysicsWorld* w = S().physicsWorld();
    // Without a body there is nothing to update: Add reads the current fields when it creates one.
    if (!w || !w->IsAlive(body)) return;
    w->SetShape(body, Shape());
    w->SetFilter(body, categoryBits, maskBits);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // Each call pushes the pose of every enabled collider, so for many colliders one call to the
    // system's OverlapPoint costs less.
    for (Collider2D* c : S().OverlapPoint(worldPoint))
        if (c == this) return true;
    return false;
}

void Rigidbody2D::OnEnable() {
    PhysicsSystem& s = S();
    PhysicsWorld* w = s.physicsWorld();
    if (!w) return;
    std::vector<Collider2D*> colliders;
    gameObject().GetComponentsInChildren<Collider2D>(colliders, true);
    for (Collider2D* c : colliders) {
        if (!w->IsAlive(c->body)) continue;
        bool wasEnabled = s.IsEnabled(*c);
        // Taken out first because Add appends without looking for duplicates. A disabled collider
        // just loses its body, and gets a new one as a mover when it is next enabled.
        if (wasEnabled) s.Remove(*c);
        w->DestroyBody(c->body);
        c->body = {};
        if (wasEnabled) s.Add(*c);
    }
}

void Rigidbody2D::Warp() {
    PhysicsWorld* w = S().physicsWorld();
    if (!w) return;
    std::vector<Collider2D*> colliders;
    gameObject().GetComponentsInChildren<Collider2D>(colliders, true);
    for (Collider2D* c : colliders) {
        // The order matters: the sweep has to restart from the new pose, not from the place the
        // object left.
        PushPose(*w, *c);
        w->ResetSweep(c->body);
    }
}

PhysicsShape PolygonCollider2D::Shape() const { return PhysicsShape::Polygon(points); }

}  // namespace engine
