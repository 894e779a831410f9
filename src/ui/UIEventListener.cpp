#include "ui/UIEventListener.h"

#include <utility>

#include "engine/base/Log.h"

namespace {

// Keeps only the newer callback, but says so: a second binding is usually a wiring mistake.
// The line is the game's own warning text, written at error level; the game goes on as
// bound, so it is not one of the errors a run counts.
void Replace(UIEventListener::VoidDelegate& slot, UIEventListener::VoidDelegate act, const char* warning) {
    if (slot) engine::Log::Error(warning, engine::LogTag::NotAnError);
    slot = std::move(act);
}

}  // namespace

void UIEventListener::SetOnClickListener(VoidDelegate act) {
    Replace(OnClick, std::move(act), "已经绑定过 点击 事件 此时会取代前面的调用 注意是否出错 !!!");
}

void UIEventListener::SetOnPointerEnter(VoidDelegate act) {
    Replace(OnMouseEnter, std::move(act), "已经绑定过 鼠标进入 事件 此时会取代前面的调用 注意是否出错 !!!");
}

void UIEventListener::SetOnPointerExit(VoidDelegate act) {
    Replace(OnMouseExit, std::move(act), "已经绑定过 鼠标离开 事件 此时会取代前面的调用 注意是否出错 !!!");
}

// The callback may rebind the slot it is called from; a copy keeps the running one alive.
void UIEventListener::OnPointerClick(const engine::PointerEventData&) {
    if (VoidDelegate act = OnClick) act(gameObject());
}

void UIEventListener::OnPointerEnter(const engine::PointerEventData&) {
    if (VoidDelegate act = OnMouseEnter) act(gameObject());
}

void UIEventListener::OnPointerExit(const engine::PointerEventData&) {
    if (VoidDelegate act = OnMouseExit) act(gameObject());
}
