#pragma once
// DiamondNeedEat: a diamond the player aims at. When the ball enters it, it drives the hit
// through the process states 8, 9, 10 (the aiming code scores the hit during 9), hands itself to
// the scene object creator to move to its next slot, sends 11 (listeners see it at the new slot),
// and plays the hit feedback: a pooled effect 0.3 below where it was hit, a short vibration and
// the hit sound, stronger for a critical hit. Diamonds never move on their own.
//
// Listens to MSG_GAME_PROCESS_CHANGE and MSG_HIT_DATA from its creation; CustomsDestroy (the
// creator, at a run reset) removes both, and so does its destruction if the creator never ran.
// Points at the ball, its own animation and attached obstacles; owns nothing. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "core/SceneObjectBase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "level/ShimmerAnimation.h"

class DiamondNeedEat : public engine::Cloneable<DiamondNeedEat, SceneObjectBase> {
public:
    std::int32_t DiamondIndex = 0;
    engine::Ref<engine::GameObject> Ball;  // only contacts with this object count
    engine::Ref<ShimmerAnimation> effectAnimator;
    std::string HitDiamondEffectName = "HitDiamondEffect";
    std::string CriticalHitDiamondEffectName = "CriticalHitDiamondEffect";
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    std::vector<engine::Ref<SceneObjectBase>> ListContainsObstacle;
    engine::Ref<engine::SpriteRenderer> HighLight;  // no behaviour uses it
    bool isCri = false;
    engine::Vector3 posBeforeRest{};

    DiamondNeedEat() { ObjectType = EnumClass::E_Normal_Diamond_NeedEat; }

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void CustomsDestroy() override;

    void AddObstacle(SceneObjectBase& o) { ListContainsObstacle.emplace_back(&o); }
    void ClearObstacles() { ListContainsObstacle.clear(); }
    [[nodiscard]] std::vector<engine::Ref<SceneObjectBase>>& GetObstacles() { return ListContainsObstacle; }
    // Asks the creator to move this diamond to the next free slot.
    void CanRecycleDimond();

    void GameProcessChange(const ECPayload& o);
    void onCriticalHit(const ECPayload& o);

private:
    void StopListening();
    void PlayHitFeedback();

    bool listening_ = false;
};
