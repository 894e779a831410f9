#include "engine/scene/ui/EventSystem.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Graphic.h"
#include "engine/scene/ui/PointerEvents.h"

namespace engine {
namespace {

struct State {
    Ref<GameObject> hovered;
    Ref<GameObject> pressTarget;
    Ref<GameObject> clickHandler;
    Vector2 pressPosition;
    unsigned pressLayers = 0;
    std::vector<Graphic*> scratch;
};
State& S() {
    static State s;
    return s;
}

template <class Handler>
GameObject* NearestHandler(GameObject* o) {
    for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (auto& c : o->components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

template <class Handler, class F>
void Send(GameObject* o, F&& call) {
    if (!o) return;
    Ref<GameObject> alive(o);
    for (size_t i = 0; i < o->components().size() && alive; ++i) {
        Component* c = o->components()[i].get();
        if (auto* h = dynamic_cast<Handler*>(c); h && c->isActiveAndEnabled()) call(*h);
    }
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition, bool includeInactive) {
    State& s = S();
    Canvas::Collect(Canvas::ScreenToCanvas(screenPosition), includeInactive, s.scratch);
    std::vector<RaycastResult> out;
    out.reserve(s.scratch.size());
    for (Graphic* g : s.scratch) out.push_back({&g->gameObject(), g->gameObject().activeSelf(), g->gameObject().layer()});
    return out;
}

void EventSystem::Process() {
    State& s = S();
    const FrameInput& in = Input::Frame();
    PointerEventData e{in.pointerPosition, s.pressPosition};
    std::vector<RaycastResult> hits = RaycastAll(in.pointerPosition);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    s.pressLayers = 0;

    GameObject* enterTarget = NearestHandler<IPointerEnterHandler>(top);
    GameObject* exitOld = s.hovered.Get();
    if (enterTarget != exitOld) {
        Send<IPointerExitHandler>(exitOld, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        Send<IPointerEnterHandler>(enterTarget, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        s.hovered = Ref<GameObject>(enterTarget);
    }
    if (in.pointerPressed) {
        for (const RaycastResult& hit : hits) s.pressLayers |= LayerMask::GetMask(hit.layer);
        s.pressPosition = in.pointerPosition;
        e.pressPosition = s.pressPosition;
        GameObject* down = NearestHandler<IPointerDownHandler>(top);
        GameObject* click = NearestHandler<IPointerClickHandler>(top);
        s.clickHandler = Ref<GameObject>(click);
        s.pressTarget = Ref<GameObject>(down ? down : click);
        Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    }
    if (in.pointerReleased) {
        Send<IPointerUpHandler>(s.pressTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // A click needs the release over the same handler as the press.
        std::vector<RaycastResult> now = RaycastAll(in.pointerPosition);
        GameObject* click = NearestHandler<IPointerClickHandler>(now.empty() ? nullptr : now.front().gameObject);
        if (click && click == s.clickHandler.Get())
            Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        s.pressTarget.Reset();
        s.clickHandler.Reset();
    }
}

unsigned EventSystem::PressLayers() { return S().pressLayers; }

void EventSystem::Reset() { S() = State{}; }

}  // namespace engine
