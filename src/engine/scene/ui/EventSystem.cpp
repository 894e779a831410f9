/*
 * Turns the frame's pointer state into handler calls. Process hit-tests once, then deals with
 * hover, press and release in that order, so a press and release within one frame still make a
 * click. Events start at the topmost graphic and go to the nearest object up the tree that handles
 * them. What must last between frames is held in Ref handles, since objects may be destroyed
 * meanwhile.
 */
#include "engine/scene/ui/EventSystem.h"

#include "engine/base/Installed.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Graphic.h"
#include "engine/scene/ui/PointerEvents.h"

namespace engine {
namespace {

// Lets a label inside a button pass its hit on to the button. Only ancestors are tried, so a
// topmost graphic with no handler above it still shields the elements beneath.
template <class Handler>
GameObject* NearestHandler(GameObject* o) {
    for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (auto& c : o->components())
            if (ComponentCast<Handler>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

// Every matching component on the object gets the call. Its state is checked just before, so a
// handler that disables a sibling component keeps the event from it. A null object is ignored,
// which spares Process the checks.
template <class Handler, class F>
void Send(GameObject* o, F&& call) {
    if (!o) return;
    Ref<GameObject> alive(o);
    for (size_t i = 0; i < o->components().size() && alive; ++i) {
        Component* c = o->components()[i].get();
        if (auto* h = ComponentCast<Handler>(c); h && c->isActiveAndEnabled()) call(*h);
    }
}

}  // namespace

EventSystem& EventSystem::Current() { return Installed<EventSystem>::Get(); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition, bool includeInactive) {
    return Current().Raycast(screenPosition, includeInactive);
}

std::vector<RaycastResult> EventSystem::Raycast(Vector2 screenPosition, bool includeInactive) {
    Canvas::Collect(Canvas::ScreenToCanvas(screenPosition), includeInactive, scratch_);
    std::vector<RaycastResult> out;
    out.reserve(scratch_.size());
    // The flag and layer are copied, so they keep describing the moment of the hit test whatever
    // handlers do later.
    for (Graphic* g : scratch_) out.push_back({&g->gameObject(), g->gameObject().activeSelf(), g->gameObject().layer()});
    return out;
}

void EventSystem::Process() {
    const FrameInput& in = Input::Frame();
    PointerEventData e{in.pointerPosition, pressPosition_};
    std::vector<RaycastResult> hits = Raycast(in.pointerPosition, false);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    pressLayers_ = 0;

    GameObject* enterTarget = NearestHandler<IPointerEnterHandler>(top);
    GameObject* exitOld = hovered_.Get();
    // Compares handler objects, not graphics: moving from a button's icon to its label sends
    // neither exit nor enter.
    if (enterTarget != exitOld) {
        Send<IPointerExitHandler>(exitOld, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        Send<IPointerEnterHandler>(enterTarget, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        hovered_ = Ref<GameObject>(enterTarget);
    }
    if (in.pointerPressed) {
        // Collects every element under the pointer, covered ones included, not just the one that
        // gets the press.
        for (const RaycastResult& hit : hits) pressLayers_ |= LayerMask::GetMask(hit.layer);
        pressPosition_ = in.pointerPosition;
        e.pressPosition = pressPosition_;
        GameObject* down = NearestHandler<IPointerDownHandler>(top);
        GameObject* click = NearestHandler<IPointerClickHandler>(top);
        clickHandler_ = Ref<GameObject>(click);
        // An element that handles clicks but not presses is still remembered, so it can receive
        // the release.
        pressTarget_ = Ref<GameObject>(down ? down : click);
        Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    }
    if (in.pointerReleased) {
        // Goes to the element that was pressed, even if the pointer has since left it.
        Send<IPointerUpHandler>(pressTarget_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // A click needs the release over the same handler as the press.
        std::vector<RaycastResult> now = Raycast(in.pointerPosition, false);
        // Tested afresh because the handlers called above may have moved, hidden or removed
        // elements.
        GameObject* click = NearestHandler<IPointerClickHandler>(now.empty() ? nullptr : now.front().gameObject);
        if (click && click == clickHandler_.Get())
            Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        // Forgotten after the release, so a further release without a press reaches nobody.
        pressTarget_.Reset();
        clickHandler_.Reset();
    }
}

unsigned EventSystem::PressLayers() { return Current().pressLayers_; }

}  // namespace engine
