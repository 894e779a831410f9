/*
 * Connects a control's click to a replaceable callback and keeps its on/off state in the marker's
 * active flag. Init must run before clicks arrive here; OnClickBtn then passes the control to the
 * callback, which decides what happens to the highlight.
 */
#include "ui/SingleUIChooseBase.h"

#include <utility>

void SingleUIChooseBase::Init() {
    engine::GameObject& self = gameObject();
    UIEventListener* listener = self.GetComponent<UIEventListener>();
    if (!listener) {
        // Children are searched in order, and the loop ends at the first listener found.
        for (int i = 0; i < self.transform().childCount() && !listener; ++i)
            listener = self.transform().GetChild(i).gameObject().GetComponentInChildren<UIEventListener>(true);
    }
    btnListener = engine::Ref<UIEventListener>(listener);
    if (!listener) return;
    // Through the virtual slot, so a subclass's OnClickBtn is the one that runs.
    listener->SetOnClickListener(UIEventListener::Bind<&SingleUIChooseBase::OnClickBtn>(this));
}

void SingleUIChooseBase::OnClickBtn(engine::GameObject&) {
    // Calls a copy, so the callback may replace the stored one while it runs.
    if (ChooseCallBack act = mCacheChooseCallBack) act(*this);
}

void SingleUIChooseBase::AddChooseListener(ChooseCallBack act) { mCacheChooseCallBack = std::move(act); }

void SingleUIChooseBase::DoChooseHighLight() {
    if (engine::GameObject* marker = highLight.Get()) marker->SetActive(true);
}

void SingleUIChooseBase::UnChooseHighLight() {
    if (engine::GameObject* marker = highLight.Get()) marker->SetActive(false);
}

void SingleUIChooseBase::ShowHighLight(bool on) {
    if (on)
        DoChooseHighLight();
    else
        UnChooseHighLight();
}

bool SingleUIChooseBase::FlipHighLight() {
    const bool on = !IsHighLighted();
    ShowHighLight(on);
    // Answers the state asked for without rereading the marker, so with no marker it is true each
    // time.
    return on;
}

bool SingleUIChooseBase::IsHighLighted() const {
    engine::GameObject* marker = highLight.Get();
    return marker && marker->activeSelf();
}
