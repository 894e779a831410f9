#pragma once
// ParticalWayPoints: a particle effect whose particles are drawn to a user-interface target.
// The particle system on the same object simulates in the target's own space, and every frame
// each live particle closes a twentieth of its distance to the target's origin, so a burst
// flies to the target wherever the camera goes. With CanPlay off it shows nothing.
//
// Points at the particle system on its own object (looked up at creation) and at the target
// (set on the template); owns the particle buffer it reads the particles into. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/draw/ParticleSystem.h"
#include "engine/scene/ui/RectTransform.h"

class ParticalWayPoints : public engine::Cloneable<ParticalWayPoints> {
public:
    engine::Ref<engine::ParticleSystem> par;
    std::vector<engine::ParticleSystem::Particle> arrPar;  // sized to the system's maximum
    std::int32_t arrCount = 0;
    engine::Ref<engine::RectTransform> UITarget;
    bool CanPlay = true;

    // Retargets, then plays.
    void Play(const engine::Ref<engine::RectTransform>& tr);
    // Plays the system with its children, unless it is still going.
    void Play();
    // The system simulates in tr's space from now on.
    void SetTarget(const engine::Ref<engine::RectTransform>& tr);

    void Awake() override;
    void Start() override;
    void Update() override;
};
