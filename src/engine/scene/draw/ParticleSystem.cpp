#include "engine/scene/draw/ParticleSystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    random_.InitState(GetInstanceId().Packed());
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Clear();
    playing_ = false;
}

void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    Vector3 origin = transform().position();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Vector2 dir = random_.onUnitCircle();
        Vector2 start = Vector2{origin.x, origin.y} + random_.insideUnitCircle() * shapeRadius;
        float speed = random_.Range(startSpeedMin, startSpeedMax);
        particles_.push_back({start, dir * speed, 0, random_.Range(startLifetimeMin, startLifetimeMax),
                              random_.Range(startSizeMin, startSizeMax)});
    }
}

void ParticleSystem::LateUpdate() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (dt <= 0 && !useUnscaledTime) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * std::max(0.0f, 1 - drag * dt) + gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    cycleTime_ += dt;
    emitDebt_ += rateOverTime * dt;
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    Emit(n);
    if (cycleTime_ >= duration) {
        if (looping) {
            cycleTime_ = 0;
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
        float size = p.size * (1 + (endSizeScale - 1) * t) * ctx.pixelsPerUnit;
        Vector2 at = ctx.WorldToView({p.position.x, p.position.y, 0});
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
