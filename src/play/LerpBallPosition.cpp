/*
 * Closes a share of the gap to the target each frame, then switches itself off and reports the
 * arrival, callback first and message second.
 */
#include "play/LerpBallPosition.h"

#include <utility>

#include "core/EC.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

// Does not enable the component: after an arrival it stays off until someone enables it.
void LerpBallPosition::SetPos(engine::Vector3 posT, std::function<void(EnumClass::E_Game_Processs)> a) {
    position_T = posT;
    OnThisBallToPos = std::move(a);
}

void LerpBallPosition::Update() {
    engine::Transform& self = transform();
    engine::Vector3 p = self.position();
    if (engine::Vector3::Distance(p, position_T) <= kArriveDistance) {
        // Off before the callback, so a callback that enables it again is not overruled.
        SetEnabled(false);
        // Copied first: the callback may set a new target and callback on this component.
        auto arrived = OnThisBallToPos;
        if (arrived) arrived(EnumClass::e_OnAfterHitDiamond_Normal);
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_OnAfterHitDiamond_Normal);
        return;
    }
    self.SetPosition(p + (position_T - p) * engine::Mathf::Clamp01(kGlideRate * engine::Time::deltaTime()));
}
