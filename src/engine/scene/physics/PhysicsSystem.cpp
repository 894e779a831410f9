#include "engine/scene/physics/PhysicsSystem.h"

#include <algorithm>
#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/physics/Collider2D.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<PhysicsWorld> world;
    std::vector<Collider2D*> enabled;
    PhysicsWorld& World() {
        if (!world) world = std::make_unique<PhysicsWorld>();
        return *world;
    }
};
State& S() {
    static State s;
    return s;
}

Collider2D* FromUser(uint64_t id) { return dynamic_cast<Collider2D*>(ObjectRegistry::Resolve(ObjectId::FromPacked(id))); }

void PushPose(PhysicsWorld& w, Collider2D& c) {
    Transform& t = c.transform();
    Vector3 p = t.position();
    Vector3 s = t.lossyScale();
    w.SetPose(c.body, {p.x, p.y}, t.eulerZ(), {s.x, s.y});
}

}  // namespace

void PhysicsSystem::Add(Collider2D& c) {
    PhysicsWorld& w = S().World();
    if (!w.IsAlive(c.body)) {
        bool mover = c.gameObject().GetComponentInParent<Rigidbody2D>() != nullptr;
        c.body = w.CreateBody(c.GetInstanceId().Packed(), mover, c.Shape(), c.categoryBits, c.maskBits);
        PushPose(w, c);
        w.ResetSweep(c.body);
    } else {
        PushPose(w, c);
        w.ResetSweep(c.body);
        w.SetEnabled(c.body, true);
    }
    S().enabled.push_back(&c);
}

void PhysicsSystem::Remove(Collider2D& c) {
    std::erase(S().enabled, &c);
    if (S().world) S().world->SetEnabled(c.body, false);
}

void PhysicsSystem::Step() {
    State& s = S();
    if (s.enabled.empty()) return;
    PhysicsWorld& w = s.World();
    for (Collider2D* c : s.enabled) PushPose(w, *c);
    SceneRuntime& rt = SceneRuntime::Current();
    for (const TriggerPair& p : w.Step(Time::fixedDeltaTime())) {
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
    if (!S().world) return out;
    for (Collider2D* c : S().enabled) PushPose(*S().world, *c);
    for (uint64_t id : S().world->QueryPoint(worldPoint))
        if (Collider2D* c = FromUser(id)) out.push_back(c);
    return out;
}

void PhysicsSystem::Reset() {
    S().enabled.clear();
    S().world.reset();
}

Collider2D::Collider2D(const Collider2D& o)
    : Component(o), offset(o.offset), isTrigger(o.isTrigger), categoryBits(o.categoryBits), maskBits(o.maskBits) {}

Collider2D::~Collider2D() {
    std::erase(S().enabled, this);
    if (S().world) S().world->DestroyBody(body);
}

void Collider2D::OnEnable() { PhysicsSystem::Add(*this); }
void Collider2D::OnDisable() { PhysicsSystem::Remove(*this); }
void Collider2D::OnDestroy() {
    std::erase(S().enabled, this);
    if (S().world) S().world->DestroyBody(body);
    body = {};
}

void Collider2D::Refresh() {
    if (!S().world || !S().world->IsAlive(body)) return;
    S().world->SetShape(body, Shape());
    S().world->SetFilter(body, categoryBits, maskBits);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    for (Collider2D* c : PhysicsSystem::OverlapPoint(worldPoint))
        if (c == this) return true;
    return false;
}

void Rigidbody2D::OnEnable() {
    if (!S().world) return;
    std::vector<Collider2D*> colliders;
    gameObject().GetComponentsInChildren<Collider2D>(colliders, true);
    for (Collider2D* c : colliders) {
        if (!S().world->IsAlive(c->body)) continue;
        bool wasEnabled = std::find(S().enabled.begin(), S().enabled.end(), c) != S().enabled.end();
        if (wasEnabled) PhysicsSystem::Remove(*c);
        S().world->DestroyBody(c->body);
        c->body = {};
        if (wasEnabled) PhysicsSystem::Add(*c);
    }
}

void Rigidbody2D::Warp() {
    if (!S().world) return;
    std::vector<Collider2D*> colliders;
    gameObject().GetComponentsInChildren<Collider2D>(colliders, true);
    for (Collider2D* c : colliders) {
        PushPose(*S().world, *c);
        S().world->ResetSweep(c->body);
    }
}

PhysicsShape PolygonCollider2D::Shape() const { return PhysicsShape::Polygon(points); }

}  // namespace engine
