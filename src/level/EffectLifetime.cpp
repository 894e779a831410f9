#include "level/EffectLifetime.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/ParticleSystem.h"

void EffectLifetime::OnEnable() {
    remaining_ = lifetime;
    // A pooled copy is shown many times but created once: replay the burst on every showing.
    std::vector<engine::ParticleSystem*> systems;
    gameObject().GetComponentsInChildren(systems);
    for (engine::ParticleSystem* ps : systems) {
        ps->Clear();
        ps->Play();
    }
}

void EffectLifetime::Update() {
    remaining_ -= engine::Time::deltaTime();
    if (remaining_ <= 0) gameObject().SetActive(false);
}
