/*
 * Turns the game state into what the player sees of a run. The process message stores the state,
 * and LateUpdate works out both alphas afresh from it and the covers, so nothing has to be
 * restored when a cover closes. The return to the title also triggers EndRunViews, a one-time
 * clean-up of banners and toasts.
 */
#include "ui/RunViews.h"

#include <algorithm>

#include "core/EC.h"
#include "core/EnumClass.h"
#include "ui/NotificationView.h"

namespace {

bool TitleUp(std::int32_t state) { return state == EnumClass::e_Before_Start || state == EnumClass::E_AfterRestart; }
bool ResultUp(std::int32_t state) { return state == EnumClass::e_WillShowRestart || state == EnumClass::e_BeforeRestart; }

}  // namespace

void RunViews::Awake() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&RunViews::GameProcessChange>(this), E_Multi);
}

void RunViews::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&RunViews::GameProcessChange>(this));
}

void RunViews::GameProcessChange(const ECPayload& o) {
    // A payload of another kind leaves the stored state as it was.
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState == EnumClass::E_AfterRestart) EndRunViews();
}

void RunViews::LateUpdate() {
    // An empty list, or a Ref whose object is gone, covers nothing.
    const bool covered = std::any_of(covers.begin(), covers.end(), [](const engine::Ref<engine::GameObject>& c) {
        const engine::GameObject* o = c.Get();
        return o && o->activeSelf();
    });
    // In state 21 the HUD stays at 1 while the banners drop to 0; in state 25 both are 0.
    if (engine::CanvasGroup* g = hud.Get()) g->alpha = TitleUp(eGameState) ? 0.0f : 1.0f;
    if (engine::CanvasGroup* g = banners.Get())
        g->alpha = TitleUp(eGameState) || ResultUp(eGameState) || covered ? 0.0f : 1.0f;
}

void RunViews::EndRunViews() {
    for (const auto& ref : freeAtTitle)
        if (engine::GameObject* o = ref.Get()) o->SetActive(false);
    // At the end of their progress the curves leave them invisible; the next hit starts them anew.
    if (ContinuityHUD* p = praise.Get()) {
        p->aNumber.SetNumByUpdate(1);
        if (p->tmp) {
            p->tmp->text.clear();
            p->tmp->color.a = 0;
        }
    }
    if (CriticalHUD* p = power.Get()) {
        p->aNumber.SetNumByUpdate(1);
        if (p->tmp) {
            p->tmp->text.clear();
            p->tmp->color.a = 0;
        }
        if (p->imgPower) p->imgPower->color.a = 0;
    }
    UINotificationPanel* panel = toasts.Get();
    NotificationView* tpl = panel ? panel->NotifyOri.Get() : nullptr;
    // Toasts are looked for among the template's siblings, so without a panel, template or parent
    // there is nothing to sweep.
    engine::Transform* holder = tpl ? tpl->transform().parent() : nullptr;
    if (!holder) return;
    for (int i = 0; i < holder->childCount(); ++i) {
        engine::GameObject& child = holder->GetChild(i).gameObject();
        // The template itself must stay, because toasts are copied from it.
        if (&child != &tpl->gameObject() && child.GetComponent<NotificationView>()) engine::GameObject::Destroy(child);
    }
}
