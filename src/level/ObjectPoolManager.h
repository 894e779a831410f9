#pragma once
// ObjectPoolManager: placed in the game scene, it registers the two diamond hit effects in the
// object pool when it is created and empties the whole pool when it is destroyed, so each load
// of the game scene starts with one inactive copy of each effect. Points at the two templates
// (scene data); owns nothing.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class ObjectPoolManager : public engine::Cloneable<ObjectPoolManager> {
public:
    std::string HitDiamondEffectName = "HitDiamondEffect";
    engine::Ref<engine::GameObject> HitDiamondEffectOri;
    std::string CriticalHitDiamondEffectName = "CriticalHitDiamondEffect";
    engine::Ref<engine::GameObject> CriticalHitDiamondEffectOri;

    void Awake() override;
    void OnDestroy() override;

private:
    static void Register(const std::string& name, const engine::Ref<engine::GameObject>& origin);
};
