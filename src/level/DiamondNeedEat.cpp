#include "level/DiamondNeedEat.h"

#include "core/EC.h"
#include "core/HitType.h"
#include "engine/base/Log.h"
#include "engine/scene/physics/Collider2D.h"
#include "fx/AndroidVibrationManager.h"
#include "fx/SoundLogic.h"
#include "level/ObjectPool.h"
#include "level/SceneObjectCreator.h"
#include "play/Ball.h"

namespace {

// The hit feedback: how far below the hit point the effect plays, and the two strengths.
constexpr float kEffectDrop = 0.3f;
struct Feedback {
    std::int64_t vibrateMs;
    std::int32_t amplitude;
    float pitch;
};
constexpr Feedback kNormalFeedback{1, 80, 0.8f};
constexpr Feedback kCriticalFeedback{5, 150, 0.7f};

// The ball's collider may sit on the ball's object or on a child of it.
bool IsOrIsUnder(const engine::GameObject& candidate, const engine::GameObject& target) {
    for (const engine::Transform* t = &candidate.transform(); t; t = t->parent())
        if (&t->gameObject() == &target) return true;
    return false;
}

}  // namespace

void DiamondNeedEat::Awake() {
    effectAnimator = engine::Ref<ShimmerAnimation>(gameObject().GetComponentInChildren<ShimmerAnimation>(true));
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&DiamondNeedEat::GameProcessChange>(this), E_Multi);
    EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&DiamondNeedEat::onCriticalHit>(this), E_Multi);
    listening_ = true;
}

void DiamondNeedEat::CustomsDestroy() { StopListening(); }

void DiamondNeedEat::OnDestroy() {
    // The creator removes the listeners at a run reset; a diamond destroyed any other way (a
    // scene switch) must not leave the bus calling a dead object.
    StopListening();
}

void DiamondNeedEat::StopListening() {
    if (!listening_) return;
    listening_ = false;
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&DiamondNeedEat::GameProcessChange>(this));
    EC::RemoveListener(MSG_HIT_DATA, ECListener::Bind<&DiamondNeedEat::onCriticalHit>(this));
}

void DiamondNeedEat::CanRecycleDimond() { SceneObjectCreator::Instance().reCreate(*this); }

void DiamondNeedEat::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState == EnumClass::e_Failed) {
        if (effectAnimator) effectAnimator->SetEnabled(false);
    } else if (eGameState == EnumClass::e_After_Start) {
        gameObject().SetActive(true);
        if (effectAnimator) effectAnimator->SetEnabled(true);
    } else if (eGameState == EnumClass::e_WillReborn) {
        // A reborn ball plays on in the same run; the field should not stay frozen until the next.
        if (effectAnimator) effectAnimator->SetEnabled(true);
    }
}

void DiamondNeedEat::onCriticalHit(const ECPayload& o) {
    const HitType* hit = o.As<HitType>();
    if (!hit) return;
    isCri = hit->Has(Hit_Type::E_CRILTICAL);
}

void DiamondNeedEat::OnTriggerEnter2D(engine::Collider2D& other) {
    if (eGameState == EnumClass::e_Failed) return;
    engine::GameObject* ball = Ball.Get();
    if (!ball || !IsOrIsUnder(other.gameObject(), *ball)) return;

    if (auto* b = ball->GetComponent<::Ball>()) b->SetJustHitDiamondPos(transform().position());

    // Synchronous: the aiming code scores the hit inside the second state, which sets isCri here.
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_OnJustHitDiamond_Normal);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_OnHitIng_Diamond_Normal);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_OnHitDiamond_Normal);
    posBeforeRest = transform().position();
    CanRecycleDimond();
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_OnAfterHitDiamond_Normal);
    PlayHitFeedback();
}

void DiamondNeedEat::PlayHitFeedback() {
    const Feedback& feedback = isCri ? kCriticalFeedback : kNormalFeedback;
    const std::string& effectName = isCri ? CriticalHitDiamondEffectName : HitDiamondEffectName;

    if (engine::GameObject* effect = ObjectPool::Instance().GetPooledObject(effectName, 1)) {
        effect->transform().SetPosition({posBeforeRest.x, posBeforeRest.y - kEffectDrop, posBeforeRest.z});
    } else {
        // An unregistered effect costs the hit its sparkle, never the hit itself.
        engine::Log::Error("hit effect not in the pool: " + effectName);
    }
    AndroidVibrationManager::Instance().CVibrateOneShot(feedback.vibrateMs, feedback.amplitude);
    SoundLogic::Instance().PlaySoundHit(feedback.pitch);
}
