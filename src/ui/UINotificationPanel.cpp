/*
 * Clones the template toast, fills the copy in and gives it a limited life.
 */
#include "ui/UINotificationPanel.h"

#include "engine/scene/GameObject.h"
#include "ui/TimerDestroy.h"

void UINotificationPanel::ShowANoatifaction(const std::string& strShow, engine::Color c) {
    gameObject().SetActive(true);
    NotificationView* tpl = NotifyOri.Get();
    if (!tpl) return;
    engine::GameObject& copy =
        engine::GameObject::Instantiate(tpl->gameObject(), tpl->transform().parent(), /*worldPositionStays*/ false);
    // The template is inactive, so its copy has to be switched on to be seen.
    copy.SetActive(true);
    if (auto* view = copy.GetComponent<NotificationView>()) view->SetContent(strShow, c);
    copy.AddComponent<TimerDestroy>().Timer = kToastLife;
}
