#pragma once
// UILookAD: the yes/no dialog with which the failure logic offers a rebirth for watching a
// rewarded video ("观看视频, 原地复活?", "观看", "放弃"). Yes calls the decision callback with true,
// no with false. The dialog never hides itself: its owner shows and hides its object.
//
// Points at its two buttons through Refs; owns the callback (the owner may also set mActCall
// directly). The buttons are bound when the dialog is first shown. Main thread only.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/UIEventListener.h"

class UILookAD : public engine::Cloneable<UILookAD> {
public:
    std::function<void(bool)> mActCall;
    engine::Ref<UIEventListener> Yes;
    engine::Ref<UIEventListener> No;

    UILookAD() = default;
    // A copy takes no callback along.
    UILookAD(const UILookAD& o) : engine::Cloneable<UILookAD>(o), Yes(o.Yes), No(o.No) {}

    void Awake() override;

    // Replaces any earlier callback.
    void AddActionEvent(std::function<void(bool)> act);
    void OnYes();
    void OnNo();
};
