/*
 * Refills the countdown at each showing, runs it down by scaled frame time, and deactivates the
 * object when it reaches 0; mHasOperated stops a second pass.
 */
#include "ui/DelayActiveFalse.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void DelayActiveFalse::Awake() { gameObject().SetActive(false); }

void DelayActiveFalse::OnEnable() {
    mHasOperated = false;
    mDelayTimer = DelayTimer;
}

void DelayActiveFalse::OnDisable() { mHasOperated = false; }

void DelayActiveFalse::Update() {
    if (mHasOperated) return;
    mDelayTimer -= engine::Time::deltaTime();
    if (mDelayTimer > 0) return;
    gameObject().SetActive(false);
    mHasOperated = true;
}
