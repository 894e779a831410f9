// A stand-in for the power bar until the real one lands: it fills and empties the bar as the
// display expects, but launches no pick-up (there is none in the field yet), so a full bar
// stays full until a buff comes on or the run starts again.
#include <algorithm>

#include "core/BuffBase.h"
#include "core/EC.h"
#include "core/HitType.h"
#include "core/ToolObjectData.h"
#include "engine/math/Random.h"
#include "powerups/PowerbarLogic.h"

namespace {

// BuffOn and BuffOff share this filter, so an entry is pushed and erased by the same rule,
// provided the record's kind does not change in between.
bool Handled(const BuffBase& b) {
    return b.E_BuffState == E_Buff_Type::E_Rocket || b.E_BuffState == E_Buff_Type::E_Bigger ||
           b.E_BuffState == E_Buff_Type::E_Aim;
}

}  // namespace

// Members such as Start are also defined in PowerbarLogic.cpp, so a program can link just one of
// the two files. The draw at the end gives buffType its first kind; while it is E_NONE,
// OnPlusPowerData adds nothing.
void PowerbarLogic::Start() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&PowerbarLogic::GameProcessChange>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&PowerbarLogic::BuffOn>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&PowerbarLogic::BuffOff>(this), E_Multi);
    EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&PowerbarLogic::onCriticalHit>(this), E_Multi);
    EC::AddListener(MSG_HIT_TOOLS, ECListener::Bind<&PowerbarLogic::onHitTools>(this), E_Multi);
    reRandomData();
}

// Each handler added in Start needs its counterpart here, since a binding left behind would hold a
// pointer to a destroyed object.
void PowerbarLogic::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&PowerbarLogic::GameProcessChange>(this));
    EC::RemoveListener(MSG_GAME_BUFF_ON, ECListener::Bind<&PowerbarLogic::BuffOn>(this));
    EC::RemoveListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&PowerbarLogic::BuffOff>(this));
    EC::RemoveListener(MSG_HIT_DATA, ECListener::Bind<&PowerbarLogic::onCriticalHit>(this));
    EC::RemoveListener(MSG_HIT_TOOLS, ECListener::Bind<&PowerbarLogic::onHitTools>(this));
}

void PowerbarLogic::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState == EnumClass::e_After_Start) reRandomData();
}

void PowerbarLogic::BuffOn(const ECPayload& o) {
    if (const BuffBase* b = o.As<BuffBase>(); b && Handled(*b)) listPowerWillHandleBuff.push_back(b);
    // A new fill begins for any on message, whether or not its buff went into the list.
    reRandomData();
}

void PowerbarLogic::BuffOff(const ECPayload& o) {
    const BuffBase* b = o.As<BuffBase>();
    if (!b || !Handled(*b)) return;
    auto it = std::find(listPowerWillHandleBuff.begin(), listPowerWillHandleBuff.end(), b);
    if (it != listPowerWillHandleBuff.end()) listPowerWillHandleBuff.erase(it);
}

void PowerbarLogic::onCriticalHit(const ECPayload& o) {
    const HitType* hit = o.As<HitType>();
    if (!hit) return;
    const auto& list = hit->GetHitData();
    if (std::find(list.begin(), list.end(), Hit_Type::E_CRILTICAL) == list.end()) return;
    // The list takes only handled kinds, so a single entry is enough to make critical hits add
    // nothing.
    if (!listPowerWillHandleBuff.empty()) return;
    if (pData.progressValue >= 1) return;  // the pick-up of a full bar would be in the field
    OnPlusPowerData(0.1f);
}

// Tool hits skip the buff and full-bar checks of onCriticalHit; one that arrives at 1 is clamped
// back to 1.
void PowerbarLogic::onHitTools(const ECPayload& o) {
    if (const PowerToolData* tool = o.As<PowerToolData>()) OnPlusPowerData(tool->PowerValue());
}

void PowerbarLogic::OnRocketStateChange(BuffObject& /*buffObj*/) {}
void PowerbarLogic::OnAimStateChange(BuffObject& /*buffObj*/) {}

// Both fields are set before the listener is called, so it never sees the old kind with an empty
// bar.
void PowerbarLogic::reRandomData() {
    pData.progressValue = 0;
    const float r = engine::Random::Range(0.0f, 1.0f);
    pData.buffType = r <= 1 ? E_Buff_Type::E_Rocket : E_Buff_Type::E_Aim;
    if (funcPowerDataChange) funcPowerDataChange(pData);
}

void PowerbarLogic::OnPlusPowerData(float f) {
    if (pData.buffType == E_Buff_Type::E_Rocket || pData.buffType == E_Buff_Type::E_Aim) {
        pData.progressValue += f;
        // A bar at 0.7 that gets a tool hit of 0.5 ends at 1, not 1.2; the excess does not carry
        // over to the next fill.
        if (pData.progressValue >= 1) pData.progressValue = 1;
    }
    if (funcPowerDataChange) funcPowerDataChange(pData);
}
