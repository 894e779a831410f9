/*
 * Turns a contact into a failed run after two filters: the piece's own state, then the kind of the
 * object that entered.
 */
#include "level/Obstacle.h"

#include "core/EC.h"
#include "engine/scene/GameObject.h"
#include "fx/AndroidVibrationManager.h"

namespace {
// The long, full-strength pulse of a failed run.
constexpr std::int64_t kFailVibrateMs = 50;
constexpr std::int32_t kFailAmplitude = 255;
}  // namespace

void Obstacle::FailTheRun() {
    // The dispatch is synchronous, so listeners have handled the failure before the vibration
    // starts.
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_Failed);
    AndroidVibrationManager::Instance().CVibrateOneShot(kFailVibrateMs, kFailAmplitude);
}

void Obstacle::OnContactEnter(engine::Collider2D& other) {
    if (eGameState == EnumClass::e_OnHitDiamond_Normal) return;
    if (!SceneObjectBase::IsKind(other.gameObject(), EnumClass::E_Main_Ball)) return;
    FailTheRun();
}
