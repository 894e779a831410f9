/*
 * Draws the enabled canvases and finds the graphics under a point by walking the same object
 * trees. Both walks take canvases by sorting order and parents before children, so what comes
 * later lies on top; Collect reverses its result to put the topmost first. The list of enabled
 * canvases lives in the EventSystem and is changed by OnEnable and OnDisable.
 */
#include "engine/scene/ui/Canvas.h"

#include <algorithm>

#include "engine/render/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/EventSystem.h"
#include "engine/scene/ui/Graphic.h"
#include "engine/scene/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Canvas*>& Canvases() { return EventSystem::Current().canvases(); }

std::vector<Canvas*> Sorted() {
    std::vector<Canvas*> s = Canvases();
    // Sorting a copy leaves the shared list in enabling order, and the stable sort uses that order
    // to settle ties.
    std::stable_sort(s.begin(), s.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return s;
}

// The context is passed by value, so a group's alpha reaches its own subtree but not its siblings:
// 0.5 inside 0.5 draws at 0.25.
void DrawTree(GameObject& o, CanvasDrawContext ctx) {
    if (!o.activeInHierarchy()) return;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) ctx.alpha *= g->alpha;
    if (ctx.alpha <= 0.001f) return;
    for (auto& c : o.components())
        if (auto* gr = ComponentCast<Graphic>(c.get()); gr && gr->enabled()) gr->DrawUI(ctx);
    for (int i = 0; i < o.transform().childCount(); ++i) DrawTree(o.transform().GetChild(i).gameObject(), ctx);
}

// Alpha plays no part here: a group faded to 0 can still take hits while blocksRaycasts is on.
void CollectTree(GameObject& o, Vector2 p, bool includeInactive, bool parentActive, std::vector<Graphic*>& out) {
    bool active = parentActive && o.activeSelf();
    if (!active && !includeInactive) return;
    // Drops the whole subtree; a nested group cannot turn hits back on.
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return;
    for (auto& c : o.components()) {
        auto* gr = ComponentCast<Graphic>(c.get());
        // Asking for inactive objects does not bring in disabled graphics.
        if (!gr || !gr->raycastTarget || !gr->enabled()) continue;
        if (RectTransform* r = gr->rect(); r && r->Contains(p)) out.push_back(gr);
    }
    for (int i = 0; i < o.transform().childCount(); ++i)
        CollectTree(o.transform().GetChild(i).gameObject(), p, includeInactive, active, out);
}
}  // namespace

void Canvas::OnEnable() { Canvases().push_back(this); }
void Canvas::OnDisable() { std::erase(Canvases(), this); }
const std::vector<Canvas*>& Canvas::All() { return Canvases(); }

float Canvas::ScaleFactor() { return Screen::width() / kReferenceWidth; }

Vector2 Canvas::ScreenToCanvas(Vector2 screen) {
    float f = ScaleFactor();
    // On a view 540 pixels wide the factor is 0.5, so screen x 270 becomes canvas x 540. A view
    // without width gives the origin instead of a division by zero.
    return f > 0 ? Vector2{screen.x / f, screen.y / f} : Vector2{};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) { return canvas * ScaleFactor(); }

void Canvas::DrawAll(RenderBackend& backend, ShapeBuilder& builder) {
    Vector2 view = backend.ViewSize();
    for (Canvas* c : Sorted()) {
        CanvasDrawContext ctx{backend, builder, view.x / kReferenceWidth, view.y, 1};
        DrawTree(c->gameObject(), ctx);
    }
}

void Canvas::Collect(Vector2 canvasPoint, bool includeInactive, std::vector<Graphic*>& out) {
    out.clear();
    std::vector<Canvas*> sorted = Sorted();
    for (Canvas* c : sorted) CollectTree(c->gameObject(), canvasPoint, includeInactive, true, out);
    // Drawn later means on top.
    std::reverse(out.begin(), out.end());
}

}  // namespace engine
