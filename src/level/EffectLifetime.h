#pragma once
// EffectLifetime: makes a pooled effect copy give itself back. Each time its object is shown it
// replays the particle systems in its tree and, after `lifetime` seconds of scaled time, hides
// its object again, which frees the copy in the object pool. Owns nothing.
#include "engine/scene/Component.h"

class EffectLifetime : public engine::Cloneable<EffectLifetime> {
public:
    float lifetime = 0.6f;  // seconds

    void OnEnable() override;
    void Update() override;

private:
    float remaining_ = 0;
};
