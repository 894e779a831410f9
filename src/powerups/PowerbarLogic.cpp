/*
 * Turns hits into one running fill and a full fill into a pick-up launch. Critical hits pass the
 * filters of onCriticalHit, tool hits come straight through, and both end in OnPlusPowerData,
 * which adds to pData and launches the drawn kind at 1. The bar then stays at 1 until a pick-up
 * reports that it is out, a buff comes on or a run starts; each of these calls reRandomData. Start
 * must run before hits count, since buffType is E_NONE until the first draw.
 */
#include "powerups/PowerbarLogic.h"

#include <algorithm>

#include "core/EC.h"
#include "core/GameMain.h"
#include "core/HitType.h"
#include "core/ToolObjectData.h"
#include "engine/math/Random.h"
#include "play/Ball.h"
#include "powerups/BuffAim.h"
#include "powerups/BuffRocket.h"

namespace {

// The kinds the bar waits out before critical hits count again.
bool HoldsFill(E_Buff_Type kind) {
    // BuffOn and BuffOff both filter with this, so a record must still carry a held kind when its
    // off message comes, or its pointer stays in the list.
    return kind == E_Buff_Type::E_Rocket || kind == E_Buff_Type::E_Bigger || kind == E_Buff_Type::E_Aim;
}

constexpr float kCriticalPower = 0.1f;

}  // namespace

void PowerbarLogic::Start() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&PowerbarLogic::GameProcessChange>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&PowerbarLogic::BuffOn>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&PowerbarLogic::BuffOff>(this), E_Multi);
    EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&PowerbarLogic::onCriticalHit>(this), E_Multi);
    EC::AddListener(MSG_HIT_TOOLS, ECListener::Bind<&PowerbarLogic::onHitTools>(this), E_Multi);
    if (BuffRocket* rocket = RocketBuff.Get())
        rocket->OnAddBuffStateChange([this](BuffObject& b) { OnRocketStateChange(b); });
    if (BuffAim* aim = AimtBuff.Get()) aim->OnAddBuffStateChange([this](BuffObject& b) { OnAimStateChange(b); });
    reRandomData();
}

void PowerbarLogic::OnDestroy() {
    // The pick-ups keep their callbacks: both go with the same scene.
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&PowerbarLogic::GameProcessChange>(this));
    EC::RemoveListener(MSG_GAME_BUFF_ON, ECListener::Bind<&PowerbarLogic::BuffOn>(this));
    EC::RemoveListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&PowerbarLogic::BuffOff>(this));
    EC::RemoveListener(MSG_HIT_DATA, ECListener::Bind<&PowerbarLogic::onCriticalHit>(this));
    EC::RemoveListener(MSG_HIT_TOOLS, ECListener::Bind<&PowerbarLogic::onHitTools>(this));
}

void PowerbarLogic::Notify() {
    if (funcPowerDataChange) funcPowerDataChange(pData);
}

// With a share of 0.25, r = 0.75 and up gives the aim. The test for a share above 0 matters at r =
// 1, which would otherwise pass 1 >= 1 and pick the aim.
E_Buff_Type PowerbarLogic::DrawBuffType(float r, float aimShare) {
    // The rocket owns [0, 1 - aimShare), the aim the rest; with no share every fill is the rocket.
    if (aimShare > 0 && r >= 1 - aimShare) return E_Buff_Type::E_Aim;
    return E_Buff_Type::E_Rocket;
}

void PowerbarLogic::reRandomData() {
    pData.progressValue = 0;
    pData.buffType = DrawBuffType(engine::Random::value(), aimShare);
    Notify();
}

void PowerbarLogic::OnPlusPowerData(float f) {
    if (pData.buffType == E_Buff_Type::E_Rocket) {
        pData.progressValue += f;
        if (pData.progressValue >= 1) {
            // Held at exactly 1, because OnRocketStateChange and OnAimStateChange compare with 1:
            // 0.95 plus a tool hit of 0.4 must not leave 1.35.
            pData.progressValue = 1;
            if (BuffRocket* rocket = RocketBuff.Get()) {
                const Ball* ball = GameMain::Instance().MainBall.Get();
                rocket->SetStartY(ball ? ball->transform().position().y : 0);
                rocket->SetState(E_Buff_Rocket_State::E_Move_Normal);
            }
        }
    }
    if (pData.buffType == E_Buff_Type::E_Aim) {
        pData.progressValue += f;
        if (pData.progressValue >= 1) {
            pData.progressValue = 1;
            if (BuffAim* aim = AimtBuff.Get()) {
                aim->SetStartY();
                aim->SetState(E_Buff_Aim_State::E_Move_Normal);
            }
        }
    }
    Notify();
}

void PowerbarLogic::onCriticalHit(const ECPayload& o) {
    const HitType* hit = o.As<HitType>();
    if (!hit) return;
    const std::vector<Hit_Type>& kinds = hit->GetHitData();
    if (std::find(kinds.begin(), kinds.end(), Hit_Type::E_CRILTICAL) == kinds.end()) return;
    // Reads through the stored pointers, so a buff record must stay alive until its off message.
    if (std::any_of(listPowerWillHandleBuff.begin(), listPowerWillHandleBuff.end(),
                    [](const BuffBase* b) { return HoldsFill(b->E_BuffState); }))
        return;
    const BuffRocket* rocket = RocketBuff.Get();
    const BuffAim* aim = AimtBuff.Get();
    // A pick-up that is not wired counts as out. While either one is still in play the hit is
    // dropped, so a critical hit cannot relaunch a pick-up that is in the field.
    const bool rocketOut = !rocket || rocket->GetRocketState() == E_Buff_Rocket_State::E_Move_Out;
    const bool aimOut = !aim || aim->GetAimState() == E_Buff_Aim_State::E_Move_Out_Over;
    if (!rocketOut || !aimOut) return;
    OnPlusPowerData(kCriticalPower);
}

void PowerbarLogic::onHitTools(const ECPayload& o) {
    if (const PowerToolData* tool = o.As<PowerToolData>()) OnPlusPowerData(tool->PowerValue());
}

void PowerbarLogic::BuffOn(const ECPayload& o) {
    if (const BuffBase* b = o.As<BuffBase>(); b && HoldsFill(b->E_BuffState)) listPowerWillHandleBuff.push_back(b);
    // Runs for every on message, also for kinds HoldsFill leaves out, so a buff of any kind
    // empties the bar.
    reRandomData();
}

void PowerbarLogic::BuffOff(const ECPayload& o) {
    const BuffBase* b = o.As<BuffBase>();
    if (!b || !HoldsFill(b->E_BuffState)) return;
    auto it = std::find(listPowerWillHandleBuff.begin(), listPowerWillHandleBuff.end(), b);
    if (it != listPowerWillHandleBuff.end()) listPowerWillHandleBuff.erase(it);
}

void PowerbarLogic::OnRocketStateChange(BuffObject& buffObj) {
    // If BuffOn has already emptied the bar, the pick-up's later exit is ignored here and the new
    // fill keeps what it has gained.
    if (pData.progressValue != 1) return;
    const auto* rocket = dynamic_cast<const BuffRocket*>(&buffObj);
    if (rocket && rocket->GetRocketState() == E_Buff_Rocket_State::E_Move_Out) reRandomData();
}

void PowerbarLogic::OnAimStateChange(BuffObject& buffObj) {
    if (pData.progressValue != 1) return;
    const auto* aim = dynamic_cast<const BuffAim*>(&buffObj);
    if (aim && aim->GetAimState() == E_Buff_Aim_State::E_Move_Out_Over) reRandomData();
}

void PowerbarLogic::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    // A new run empties the bar but leaves the list of held buffs alone.
    if (eGameState == EnumClass::e_After_Start) reRandomData();
}
