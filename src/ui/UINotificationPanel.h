#pragma once
// UINotificationPanel: shows short toasts (for example "广告被关闭！"). Each toast is a copy of
// the inactive template NotifyOri, placed under the template's parent where the template sits,
// that destroys itself 3.5 s later (TimerDestroy); several may be alive at once. The panel's
// own object is shown by the first toast and never hidden again here.
//
// Points at the template through a Ref; the copies are owned by the scene. Without a template
// a toast shows nothing. Main thread only.
#include <string>

#include "engine/base/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/NotificationView.h"

class UINotificationPanel : public engine::Cloneable<UINotificationPanel> {
public:
    // A toast's life in TimerDestroy's seconds.
    static constexpr float kToastLife = 3.5f;

    engine::Ref<NotificationView> NotifyOri;

    // `c` is passed on to the toast, which ignores it.
    void ShowANoatifaction(const std::string& strShow, engine::Color c);
};
