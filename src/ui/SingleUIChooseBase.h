#pragma once
// SingleUIChooseBase: a control with a highlight marker, used as an on/off toggle or as one
// member of a choose-one group. The on/off state is not a field: it is whether `highLight` is
// active. Clicks arrive through the control's UIEventListener (found by Init on the control or,
// failing that, its first child that has one) and go to OnClickBtn, which hands the control to
// the choose callback.
//
// Points at its marker and its listener through Refs; owns only its callback, which a copy
// does not take along. A control without a marker never changes it; its clicks still run.
// Main thread only.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "ui/UIEventListener.h"

class SingleUIChooseBase : public engine::Cloneable<SingleUIChooseBase> {
public:
    using ChooseCallBack = std::function<void(SingleUIChooseBase&)>;

    engine::Ref<engine::GameObject> highLight;
    ChooseCallBack mCacheChooseCallBack;
    engine::Ref<UIEventListener> btnListener;

    SingleUIChooseBase() = default;
    SingleUIChooseBase(const SingleUIChooseBase& o)
        : engine::Cloneable<SingleUIChooseBase>(o), highLight(o.highLight), btnListener(o.btnListener) {}

    // Finds the listener and binds its click to OnClickBtn (through the virtual slot).
    virtual void Init();
    // Runs the choose callback with this control, if one is set.
    virtual void OnClickBtn(engine::GameObject& clicked);

    // Replaces any earlier callback.
    void AddChooseListener(ChooseCallBack act);
    void DoChooseHighLight();
    void UnChooseHighLight();
    // Whether the marker shows (false without a marker).
    [[nodiscard]] bool IsHighLighted() const;

    // Highlights needHighlight and un-highlights every other member of the group. A member
    // that is gone is skipped; a null needHighlight only clears the group.
    template <class T>
    static void OnSelectOne(const std::vector<engine::Ref<T>>& listGroup, T* needHighlight) {
        if (needHighlight) needHighlight->DoChooseHighLight();
        for (const engine::Ref<T>& member : listGroup) {
            T* live = member.Get();
            if (live && live != needHighlight) live->UnChooseHighLight();
        }
    }

protected:
    // The start of an on/off toggle: binds its click, shows the saved switch `on`, and sends
    // every click to toggle.onClick for as long as the toggle lives.
    template <class Toggle>
    void StartToggle(Toggle& toggle, bool on) {
        Init();
        ShowHighLight(on);
        AddChooseListener([self = engine::Ref<Toggle>(toggle)](SingleUIChooseBase& clicked) {
            if (Toggle* live = self.Get()) live->onClick(clicked);
        });
    }
    // A toggle's click: flips the marker and answers the new state.
    bool FlipHighLight();

private:
    void ShowHighLight(bool on);
};
