#include "powerups/BuffLogic.h"

#include <algorithm>
#include <string>

#include "core/BuffAimData.h"
#include "core/BuffBiggerData.h"
#include "core/BuffRocketData.h"
#include "core/EC.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "powerups/BuffAim.h"
#include "powerups/BuffRocket.h"

namespace {

// The kinds that run on time; the rocket runs on diamond hits.
float* ShowTimeOf(BuffBase& b) {
    if (auto* aim = dynamic_cast<BuffAimData*>(&b)) return &aim->ShowTime;
    if (auto* bigger = dynamic_cast<BuffBiggerData*>(&b)) return &bigger->ShowTime;
    return nullptr;
}

}  // namespace

void BuffLogic::Start() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&BuffLogic::GameProcessChange>(this), E_Multi);
}

void BuffLogic::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&BuffLogic::GameProcessChange>(this));
}

void BuffLogic::AddBuff(std::shared_ptr<BuffBase> b) {
    if (!b) return;
    // A pick-up touched before the first shot or after a failure: the buff is lost on purpose,
    // so a run never starts or ends with a buff.
    if (eGameState != EnumClass::e_On_Ball_Move && eGameState != EnumClass::e_OnAfterHitDiamond_Normal) {
        engine::Log::Error("has failed" + EnumClass::ProcessName(eGameState), engine::LogTag::NotAnError);
        return;
    }
    switch (b->E_BuffState) {
        case E_Buff_Type::E_Rocket:
        case E_Buff_Type::E_Bigger:
            EC::Dispatch(MSG_GAME_BUFF_ON, b.get());
            break;
        case E_Buff_Type::E_Aim:
            // The rocket steers the ball; an aim line would only confuse. The record still runs
            // its time and comes off.
            if (GetBuff(E_Buff_Type::E_Rocket).empty()) EC::Dispatch(MSG_GAME_BUFF_ON, b.get());
            break;
        default:
            break;
    }
    listRunTimeBuff.push_back(std::move(b));
}

void BuffLogic::RemoveBuff(const BuffBase* b) {
    auto it = std::find_if(listRunTimeBuff.begin(), listRunTimeBuff.end(),
                           [b](const std::shared_ptr<BuffBase>& r) { return r.get() == b; });
    if (it != listRunTimeBuff.end()) listRunTimeBuff.erase(it);
}

void BuffLogic::MinusBuffDataRoundType() {
    for (const std::shared_ptr<BuffBase>& r : listRunTimeBuff) {
        auto* rocket = dynamic_cast<BuffRocketData*>(r.get());
        if (!rocket) continue;
        rocket->EatRound -= 1;
        if (rocket->EatRound <= 0) {
            // Held here so the record outlives its removal until every listener has seen it off.
            std::shared_ptr<BuffBase> ended = r;
            RemoveBuff(ended.get());
            EC::Dispatch(MSG_GAME_BUFF_OFF, ended.get());
        }
        // Only the first rocket counts; a second one waits its turn.
        return;
    }
}

std::vector<std::shared_ptr<BuffBase>> BuffLogic::GetBuff(E_Buff_Type type) const {
    std::vector<std::shared_ptr<BuffBase>> out;
    for (const std::shared_ptr<BuffBase>& r : listRunTimeBuff)
        if (r->E_BuffState == type) out.push_back(r);
    return out;
}

void BuffLogic::Update() {
    bool ranOut = false;
    const float dt = engine::Time::deltaTime();
    for (const std::shared_ptr<BuffBase>& r : listRunTimeBuff) {
        if (float* showTime = ShowTimeOf(*r)) {
            *showTime -= dt;
            if (*showTime <= 0) ranOut = true;
        }
    }
    if (ranOut) checkBuffShowTime();
}

void BuffLogic::checkBuffShowTime() {
    // Listeners run inside the walk; walking a copy keeps the walk sound even if one of them
    // breaks the rule and touches the running list.
    std::vector<std::shared_ptr<BuffBase>> ended;
    const std::vector<std::shared_ptr<BuffBase>> running = listRunTimeBuff;
    for (const std::shared_ptr<BuffBase>& r : running) {
        float* showTime = ShowTimeOf(*r);
        if (!showTime || *showTime > 0) continue;
        ended.push_back(r);
        EC::Dispatch(MSG_GAME_BUFF_OFF, r.get());
    }
    for (const std::shared_ptr<BuffBase>& r : ended) RemoveBuff(r.get());
}

void BuffLogic::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    switch (eGameState) {
        case EnumClass::e_Failed: {
            // A rebirth or a restart begins with no buff running.
            const std::vector<std::shared_ptr<BuffBase>> running = listRunTimeBuff;
            for (const std::shared_ptr<BuffBase>& r : running) EC::Dispatch(MSG_GAME_BUFF_OFF, r.get());
            listRunTimeBuff.clear();
            break;
        }
        case EnumClass::e_After_Start:
            // A new run starts with the field clear of pick-ups.
            if (BuffRocket* rocket = RocketBuff.Get()) rocket->SetState(E_Buff_Rocket_State::E_Move_Out);
            if (BuffAim* aim = AimtBuff.Get()) aim->SetState(E_Buff_Aim_State::E_Move_Out_Over);
            break;
        case EnumClass::e_OnHitDiamond_Normal:
            MinusBuffDataRoundType();
            break;
        default:
            break;
    }
}
