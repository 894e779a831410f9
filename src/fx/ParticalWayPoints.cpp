/*
 * Pulls live particles to a target by reading them into a buffer, moving them and writing them
 * back each frame. Awake must find the system first, because the other methods return early or do
 * nothing without it.
 */
#include "fx/ParticalWayPoints.h"

#include <algorithm>
#include <span>

#include "engine/scene/GameObject.h"

void ParticalWayPoints::Awake() {
    par = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    // A negative maximum is taken as 0; cast to size_t it would ask for a huge buffer.
    if (const engine::ParticleSystem* ps = par.Get()) arrPar.resize(static_cast<size_t>(std::max(ps->maxParticles, 0)));
}

void ParticalWayPoints::Start() {
    SetTarget(UITarget);
    Play();
}

void ParticalWayPoints::SetTarget(const engine::Ref<engine::RectTransform>& tr) {
    UITarget = tr;
    engine::ParticleSystem* ps = par.Get();
    if (!ps) return;
    ps->simulationSpace = engine::ParticleSystem::SimulationSpace::Custom;
    const engine::RectTransform* target = tr.Get();
    ps->customSimulationSpace = engine::Ref<engine::GameObject>(target ? &target->gameObject() : nullptr);
}

void ParticalWayPoints::Play(const engine::Ref<engine::RectTransform>& tr) {
    SetTarget(tr);
    Play();
}

void ParticalWayPoints::Play() {
    if (engine::ParticleSystem* ps = par.Get(); ps && ps->isStopped()) ps->Play(true);
}

void ParticalWayPoints::Update() {
    engine::ParticleSystem* ps = par.Get();
    if (!ps) return;
    if (!CanPlay) {
        ps->Play(false);
        ps->Clear();
        return;
    }
    if (!UITarget) return;
    arrCount = ps->GetParticles(arrPar);
    for (std::int32_t i = 0; i < arrCount; ++i) {
        engine::Vector2& p = arrPar[static_cast<size_t>(i)].position;
        // The target's origin is (0, 0) in this space, so a coordinate of 100 goes to 95, then
        // 90.25.
        p += (engine::Vector2{0, 0} - p) / 20.0f;
    }
    // Only the first arrCount entries were read this frame; the rest may be left from earlier
    // ones.
    ps->SetParticles(std::span(arrPar).first(static_cast<size_t>(arrCount)));
}
