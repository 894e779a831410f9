/*
 * Simulates particles in LateUpdate and draws them from the same list. Play only sets state; the
 * next step ages and moves the particles already there, drops the expired ones, then emits the
 * pending burst and the steady rate, so new particles first move one step later. Positions are
 * kept in the simulation space: ToSpace converts on emission and SpaceToView on drawing.
 */
#include "engine/scene/draw/ParticleSystem.h"

#include <algorithm>

#include "engine/scene/ScreenFrame.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/Camera.h"

namespace engine {

void ParticleSystem::Awake() {
    random_.InitState(GetInstanceId().Packed());
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // This also cancels a queued burst, so enabling the object again shows nothing until the next
    // Play.
    Clear();
    playing_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    burstPending_ = true;
    if (!withChildren) return;
    std::vector<ParticleSystem*> systems;
    // The search starts at the children because this system is already started. It gathers deeper
    // levels too, hence Play(false) below: otherwise nested systems would be restarted again and
    // again.
    for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i).gameObject().GetComponentsInChildren(systems);
    for (ParticleSystem* s : systems) s->Play(false);
}

void ParticleSystem::Stop() {
    playing_ = false;
    burstPending_ = false;
}
void ParticleSystem::Clear() {
    particles_.clear();
    burstPending_ = false;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return int(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in) {
    // A negative maxParticles counts as 0; unclamped, it would put the end of the range before its
    // beginning.
    particles_.assign(in.begin(), in.begin() + std::min<std::ptrdiff_t>(std::ssize(in), std::max(maxParticles, 0)));
}

GameObject* ParticleSystem::SpaceObject() const {
    return simulationSpace == SimulationSpace::Custom ? customSimulationSpace.Get() : nullptr;
}

Vector2 ParticleSystem::ToSpace(Vector3 world) const {
    if (GameObject* frame = SpaceObject()) {
        if (const ScreenFrame* screen = frame->GetComponent<ScreenFrame>()) {
            if (const Camera* cam = Camera::main()) {
                const Vector3 s = cam->WorldToScreenPoint(world);
                const Vector3 local = screen->ScreenToLocal({s.x, s.y});
                return {local.x, local.y};
            }
        } else {
            const Vector3 local = frame->transform().InverseTransformPoint(world);
            return {local.x, local.y};
        }
    }
    return {world.x, world.y};
}

Vector2 ParticleSystem::SpaceToView(const RenderContext& ctx, Vector2 p) const {
    if (GameObject* frame = SpaceObject()) {
        if (const ScreenFrame* screen = frame->GetComponent<ScreenFrame>()) {
            const Vector2 s = screen->LocalToScreen({p.x, p.y, 0});
            // Screen y runs upwards and view y downwards: in a view 1000 high, screen y 200
            // becomes 800.
            return {s.x, ctx.viewSize.y - s.y};
        }
        return ctx.WorldToView(frame->transform().TransformPoint({p.x, p.y, 0}));
    }
    return ctx.WorldToView({p.x, p.y, 0});
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform().position();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Vector2 dir = random_.onUnitCircle();
        Vector2 start = Vector2{origin.x, origin.y} + random_.insideUnitCircle() * shapeRadius;
        Vector2 velocity = dir * random_.Range(startSpeedMin, startSpeedMax);
        // A velocity is carried into the space as the step it makes in one second.
        const Vector2 at = ToSpace({start.x, start.y, origin.z});
        // Subtracting two converted points cancels the frame's offset and keeps its rotation and
        // scale. In a frame at x = 10 with scale 2, a start at 14 and a velocity of 4 convert to 2
        // and 4, so the stored velocity is 2.
        const Vector2 ahead = ToSpace({start.x + velocity.x, start.y + velocity.y, origin.z});
        particles_.push_back({at, ahead - at, 0, random_.Range(startLifetimeMin, startLifetimeMax),
                              random_.Range(startSizeMin, startSizeMax)});
    }
}

void ParticleSystem::LateUpdate() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // While scaled time stands still nothing ages and a queued burst keeps waiting.
    if (dt <= 0 && !useUnscaledTime) return;
    Vector2 g = gravity;
    if (SpaceObject() && (gravity.x != 0 || gravity.y != 0)) {
        const Vector3 o = transform().position();
        // Gravity is converted as a difference of two points, as velocities are in Emit, so that
        // the frame's own position does not add to it.
        g = ToSpace({o.x + gravity.x, o.y + gravity.y, o.z}) - ToSpace(o);
    }
    for (Particle& p : particles_) {
        p.age += dt;
        // The floor of 0 lets a long step stop a particle but not reverse it: drag 2 with dt 0.6
        // would give a factor of -0.2.
        p.velocity = p.velocity * std::max(0.0f, 1 - drag * dt) + g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    if (burstPending_) {
        burstPending_ = false;
        Emit(burstCount);
    }
    cycleTime_ += dt;
    // The fraction left over is carried to the next step, so low rates still emit. At 30 per
    // second and dt 0.02 the debt is 0.6, which emits none, then 1.2, which emits one and keeps
    // 0.2.
    emitDebt_ += rateOverTime * dt;
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    Emit(n);
    if (cycleTime_ >= duration) {
        if (looping) {
            cycleTime_ = 0;
            // The step that ends one cycle emits the burst of the next, without going through
            // burstPending_.
            Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        Color c{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
                startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
        c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
        // Size runs linearly to endSizeScale: with 0.2, a particle halfway through its life has
        // 0.6 of its start size.
        float size = p.size * (1 + (endSizeScale - 1) * t) * ctx.pixelsPerUnit;
        Vector2 at = SpaceToView(ctx, p.position);
        switch (look) {
            case Look::Circle: ctx.builder.Circle(at, size * 0.5f, c); break;
            case Look::Square: ctx.builder.Rect(at, {size, size}, c); break;
            case Look::Diamond: {
                float h = size * 0.5f;
                Vector2 pts[4] = {{at.x, at.y - h}, {at.x + h, at.y}, {at.x, at.y + h}, {at.x - h, at.y}};
                ctx.builder.ConvexPolygon(pts, c);
                break;
            }
        }
    }
    ctx.Flush();
}

}  // namespace engine
