/*
 * Runs the glow as a small state machine inside Update. StartTrans resets the state and activates
 * the object, StartFlsah starts the countdown, and Update hides the object when the count is
 * spent. A failure message hides it without waiting for that.
 */
#include "fx/InvincibleColorTransition.h"

#include "core/EC.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void InvincibleColorTransition::Start() {
    spr = GetComponent<engine::SpriteRenderer>();
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&InvincibleColorTransition::GameProcessChange>(this), E_Multi);
}

void InvincibleColorTransition::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&InvincibleColorTransition::GameProcessChange>(this));
}

void InvincibleColorTransition::StartTrans() {
    isStartFlash = false;
    canStart = true;
    FlashOverTime = 4;
    t__ = 0;
    gameObject().SetActive(true);
    engine::Log::Info("无敌");
}

void InvincibleColorTransition::StartFlsah() {
    isStartFlash = true;
    // Faster pulses say "about to end". The pace stays: later glows pulse at it too.
    speed = 3;
}

void InvincibleColorTransition::Update() {
    // Before the first StartTrans this hides the object. After a finished run the count stays
    // spent, so activating the object without StartTrans hides it again at the next Update.
    if (!canStart || FlashOverTime <= 0) {
        gameObject().SetActive(false);
        return;
    }
    const float dt = engine::Time::deltaTime();
    t__ += dt;
    if (spr) spr->color = {ColorT.r, ColorT.g, ColorT.b, ColorCurve.Evaluate(t__ * speed)};
    // Until StartFlsah the count stays at 4, so the glow has no end.
    if (isStartFlash) FlashOverTime -= dt;
}

void InvincibleColorTransition::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState == EnumClass::e_Failed) gameObject().SetActive(false);
}
