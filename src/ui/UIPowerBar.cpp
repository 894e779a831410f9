/*
 * Switches one HUD spot between two views. Progress reports set the fill and `need`, the whole
 * percentage that decides between hint, icon and pulse; buff messages swap in the draining view
 * and back. The buff handlers keep listUIPowerBuff, and Update reads those records every frame to
 * size the drain, so a record must stay alive until its off message. Update also runs the pulse
 * and the backing's fade.
 */
#include "ui/UIPowerBar.h"

#include <algorithm>
#include <cmath>

#include "core/BuffAimData.h"
#include "core/BuffBiggerData.h"
#include "core/BuffRocketData.h"
#include "core/EC.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace {

// The kinds that have an icon and a drain reading in Update. Buffs of other kinds never enter
// listUIPowerBuff.
bool Shown(E_Buff_Type t) {
    return t == E_Buff_Type::E_Rocket || t == E_Buff_Type::E_Bigger || t == E_Buff_Type::E_Aim;
}

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
    if (T* e = element.Get()) e->gameObject().SetActive(shown);
}

}  // namespace

void UIPowerBar::Start() {
    PowerbarLogic::Instance().AddProgressBarChangeListener(
        [this](const PowerbarLogic::PowerbarData& d) { PorgressBarDataChange(d); });
    EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&UIPowerBar::BuffOn>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&UIPowerBar::BuffOff>(this), E_Multi);
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&UIPowerBar::GameProcessChange>(this), E_Multi);
    scaleCurve = engine::Ref<ScaleCurve>(gameObject().GetComponent<ScaleCurve>());
}

void UIPowerBar::OnDestroy() {
    EC::RemoveListener(MSG_GAME_BUFF_ON, ECListener::Bind<&UIPowerBar::BuffOn>(this));
    EC::RemoveListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&UIPowerBar::BuffOff>(this));
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&UIPowerBar::GameProcessChange>(this));
}

void UIPowerBar::PorgressBarDataChange(const PowerbarLogic::PowerbarData& pData) {
    if (engine::Image* fill = ImagePorgressPower.Get()) fill->fillAmount = pData.ProgressValue();
    // Rounded down: 0.456 gives 45, and a value from 0 up to just under 0.01 gives 0 and counts as
    // an empty bar. It is kept current during a buff too, because ShowBarView reads it when the
    // buff view closes.
    need = static_cast<std::int32_t>(std::floor(pData.ProgressValue() * 100.0f));
    if (need != 0) {
        SetShown(TextTips, false);
        // The percentage is part of the bar view only: the buff view drains in its place.
        SetShown(TextPowerProgress, listUIPowerBuff.empty());
        FadeBacking(1);
    } else {
        SetShown(TextPowerProgress, false);
        SetShown(ImageAim, false);
        SetShown(ImageRocket, false);
        SetShown(ImageBigger, false);
        if (listUIPowerBuff.empty()) SetShown(TextTips, true);
        FadeBacking(kDimBacking);
    }
    if (engine::Text* t = TextPowerProgress.Get()) t->text = std::to_string(need);
    if (need > 0) ShowIconOf(pData.BuffType());
}

void UIPowerBar::ShowIconOf(E_Buff_Type type) {
    if (!Shown(type)) return;  // a kind with no icon leaves the icons as they are
    SetShown(ImageRocket, type == E_Buff_Type::E_Rocket);
    SetShown(ImageBigger, type == E_Buff_Type::E_Bigger);
    SetShown(ImageAim, type == E_Buff_Type::E_Aim);
}

void UIPowerBar::BuffOn(const ECPayload& o) {
    // The pointer is what BuffOff searches for, so the on and off messages must carry the same
    // record.
    if (const BuffBase* b = o.As<BuffBase>(); b && Shown(b->E_BuffState)) listUIPowerBuff.push_back(b);
    SetShown(TextPowerProgress, false);
    SetShown(ImagePorgressPower, false);
    SetShown(TextTips, false);
    SetShown(ImageProgressBuffPeriod, true);
    FadeBacking(1);
}

void UIPowerBar::BuffOff(const ECPayload& o) {
    if (const BuffBase* b = o.As<BuffBase>(); b && Shown(b->E_BuffState)) {
        // Takes out one entry at most; a record that is not in the list is passed over.
        auto it = std::find(listUIPowerBuff.begin(), listUIPowerBuff.end(), b);
        if (it != listUIPowerBuff.end()) listUIPowerBuff.erase(it);
    }
    ShowBarView();
}

// The bar view: a hint over an empty bar, else the fill with its percentage (a power tool hit
// may have filled the bar while the buff ran, and the hint must not sit on a filled bar).
void UIPowerBar::ShowBarView() {
    SetShown(TextPowerProgress, need != 0);
    SetShown(ImagePorgressPower, true);
    SetShown(ImageProgressBuffPeriod, false);
    SetShown(TextTips, need == 0);
    FadeBacking(need != 0 ? 1 : kDimBacking);
}

void UIPowerBar::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState == EnumClass::e_After_Start) {
        SetShown(TextTips, need == 0);
        FadeBacking(kDimBacking);
    }
}

void UIPowerBar::FadeBacking(float alpha) {
    const engine::Image* back = BackColumn.Get();
    // Starts from the present opacity, so a fade begun while another is still running does not
    // jump.
    fadeFrom_ = back ? back->color.a : alpha;
    fadeTo_ = alpha;
    fadeLeft_ = kFadeSeconds;
}

void UIPowerBar::Update() {
    if (engine::Image* period = ImageProgressBuffPeriod.Get()) {
        // With several buffs running, the last one in the list decides the fill, as later passes
        // overwrite earlier ones. A rocket with EatRound 5 shows 5 / 20 = 0.25.
        for (const BuffBase* b : listUIPowerBuff) {
            if (const auto* aim = dynamic_cast<const BuffAimData*>(b)) period->fillAmount = aim->ShowTime / 10;
            else if (const auto* bigger = dynamic_cast<const BuffBiggerData*>(b)) period->fillAmount = bigger->ShowTime / 10;
            else if (const auto* rocket = dynamic_cast<const BuffRocketData*>(b))
                period->fillAmount = static_cast<float>(rocket->EatRound) / 20;
        }
    }
    if (ScaleCurve* pulse = scaleCurve.Get()) {
        // Only a full 100 pulses: a progress of 0.995 is rounded down to 99 and does not.
        if (need == 100) {
            pulse->SetEnabled(true);
        } else {
            pulse->SetEnabled(false);
            // Clears whatever scale the pulse had reached when it was switched off.
            transform().SetLocalScale(engine::Vector3::One());
        }
    }
    if (engine::Image* back = BackColumn.Get(); back && fadeLeft_ > 0) {
        // Clamped at zero so that the last step has t = 1 and lands on fadeTo_. Going from 0.2 to
        // 1 with 0.05 s left, t is 0.75 and the opacity 0.8.
        fadeLeft_ = std::max(0.0f, fadeLeft_ - engine::Time::deltaTime());
        const float t = 1 - fadeLeft_ / kFadeSeconds;
        back->color.a = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    }
}
