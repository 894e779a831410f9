#include "ui/UILookAD.h"

#include <utility>

void UILookAD::Awake() {
    // Bound at creation, so the first showing can be answered in its first frame.
    if (Yes) Yes->SetOnClickListener(UIEventListener::Bind<&UILookAD::OnYes>(this));
    if (No) No->SetOnClickListener(UIEventListener::Bind<&UILookAD::OnNo>(this));
}

void UILookAD::AddActionEvent(std::function<void(bool)> act) { mActCall = std::move(act); }

// The owner usually replaces or clears the callback from inside it; a copy keeps it alive.
void UILookAD::OnYes() {
    if (std::function<void(bool)> act = mActCall) act(true);
}

void UILookAD::OnNo() {
    if (std::function<void(bool)> act = mActCall) act(false);
}
