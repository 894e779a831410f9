#pragma once
// A small particle emitter: bursts and a steady rate, particles that fly out of a disc,
// slow down, shrink and fade. Simulated in LateUpdate on scaled time (or unscaled), drawn as
// circles, diamonds or squares. Its own random stream keeps the game's random numbers untouched
// by effects.
//
// Particles live in world space, or in the frame of another object (SimulationSpace::Custom):
// its transform, or, for an object laid out on the screen (a ScreenFrame, such as a UI
// element), its place on the screen, so they follow that object wherever the camera goes.
// Positions, velocities and gravity are in that space's units; sizes are always world units.
// A burst is emitted at the first simulation step after Play, from where the system is then,
// so a system started and moved in the same frame bursts at its new place.
#include <span>
#include <vector>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/draw/Renderer.h"

namespace engine {

class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
public:
    enum class Look { Circle, Diamond, Square };
    enum class SimulationSpace { World, Custom };

    // One live particle, as GetParticles hands it out and SetParticles takes it back.
    struct Particle {
        Vector2 position, velocity;  // simulation space
        float age = 0, life = 1, size = 0.1f;
    };

    bool playOnAwake = true;
    bool looping = false;
    float duration = 1;             // one cycle; the rate emits during it
    float rateOverTime = 0;         // particles per second
    int burstCount = 0;             // emitted when a cycle starts
    float startLifetimeMin = 0.4f, startLifetimeMax = 0.8f;
    float startSpeedMin = 1, startSpeedMax = 3;   // world units per second
    float startSizeMin = 0.05f, startSizeMax = 0.12f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float endSizeScale = 0.2f;      // size at death, relative to the start size
    float drag = 2;                 // speed lost per second, relative
    Vector2 gravity{0, 0};          // world units per second squared
    float shapeRadius = 0.1f;       // world units
    bool useUnscaledTime = false;
    Look look = Look::Circle;
    int maxParticles = 200;
    SimulationSpace simulationSpace = SimulationSpace::World;
    // The object whose frame Custom simulates in; while it is gone, world space serves.
    Ref<GameObject> customSimulationSpace;

    // Starts a cycle (its burst comes at the next step); with children, every particle
    // system in the object's active children as well.
    void Play(bool withChildren = true);
    void Stop();  // stops emitting; live particles finish
    // Removes every particle, and a burst that Play queued and that has not come out yet.
    void Clear();
    void Emit(int count);  // at once, from where the system is now
    bool isPlaying() const { return playing_; }
    // Neither emitting nor showing anything.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    // Copies the live particles into `out`, as many as fit; returns how many it copied.
    int GetParticles(std::span<Particle> out) const;
    // The live particles become these (at most maxParticles of them).
    void SetParticles(std::span<const Particle> in);

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Draw(RenderContext& ctx) override;

private:
    // A world point in the simulation space.
    Vector2 ToSpace(Vector3 world) const;
    // A point of the simulation space in view pixels.
    Vector2 SpaceToView(const RenderContext& ctx, Vector2 p) const;
    GameObject* SpaceObject() const;

    std::vector<Particle> particles_;
    RandomStream random_{0x5eed};
    bool playing_ = false;
    bool burstPending_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
