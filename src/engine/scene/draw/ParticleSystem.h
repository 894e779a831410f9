#pragma once
// A small particle emitter: bursts and a steady rate, particles that fly out of a disc,
// slow down, shrink and fade. Simulated in LateUpdate on scaled time (or unscaled), in
// world space, drawn as circles or diamonds. Its own random stream keeps the game's
// random numbers untouched by effects.
#include <vector>

#include "engine/math/Random.h"
#include "engine/scene/draw/Renderer.h"

namespace engine {

class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
public:
    enum class Look { Circle, Diamond, Square };

    bool playOnAwake = true;
    bool looping = false;
    float duration = 1;             // one cycle; the rate emits during it
    float rateOverTime = 0;         // particles per second
    int burstCount = 0;             // emitted when a cycle starts
    float startLifetimeMin = 0.4f, startLifetimeMax = 0.8f;
    float startSpeedMin = 1, startSpeedMax = 3;
    float startSizeMin = 0.05f, startSizeMax = 0.12f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float endSizeScale = 0.2f;      // size at death, relative to the start size
    float drag = 2;                 // speed lost per second, relative
    Vector2 gravity{0, 0};
    float shapeRadius = 0.1f;
    bool useUnscaledTime = false;
    Look look = Look::Circle;
    int maxParticles = 200;

    void Play();
    void Stop();  // stops emitting; live particles finish
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Draw(RenderContext& ctx) override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age, life, size;
    };
    std::vector<Particle> particles_;
    RandomStream random_{0x5eed};
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
