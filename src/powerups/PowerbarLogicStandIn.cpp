// A stand-in power bar: fills from critical hits and tool hits and tells its listener, but
// launches nothing (the pick-ups do not exist yet). Replaced by the real bar.
#include <algorithm>

#include "core/EC.h"
#include "core/HitType.h"
#include "core/ToolObjectData.h"
#include "powerups/PowerbarLogic.h"

void PowerbarLogic::Start() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&PowerbarLogic::GameProcessChange>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&PowerbarLogic::BuffOn>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&PowerbarLogic::BuffOff>(this), E_Multi);
    EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&PowerbarLogic::onCriticalHit>(this), E_Multi);
    EC::AddListener(MSG_HIT_TOOLS, ECListener::Bind<&PowerbarLogic::onHitTools>(this), E_Multi);
    reRandomData();
}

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

void PowerbarLogic::BuffOn(const ECPayload&) { reRandomData(); }
void PowerbarLogic::BuffOff(const ECPayload&) {}

void PowerbarLogic::onCriticalHit(const ECPayload& o) {
    const HitType* hit = o.As<HitType>();
    if (!hit) return;
    const auto& kinds = hit->GetHitData();
    if (std::find(kinds.begin(), kinds.end(), Hit_Type::E_CRILTICAL) == kinds.end()) return;
    OnPlusPowerData(0.1f);
}

void PowerbarLogic::onHitTools(const ECPayload& o) {
    if (const PowerToolData* hit = o.As<PowerToolData>()) OnPlusPowerData(hit->PowerValue());
}

void PowerbarLogic::OnRocketStateChange(BuffObject&) {}
void PowerbarLogic::OnAimStateChange(BuffObject&) {}

void PowerbarLogic::reRandomData() {
    pData.progressValue = 0;
    pData.buffType = E_Buff_Type::E_Rocket;
    if (funcPowerDataChange) funcPowerDataChange(pData);
}

void PowerbarLogic::OnPlusPowerData(float f) {
    if (pData.buffType != E_Buff_Type::E_NONE) pData.progressValue = std::min(1.0f, pData.progressValue + f);
    if (funcPowerDataChange) funcPowerDataChange(pData);
}
