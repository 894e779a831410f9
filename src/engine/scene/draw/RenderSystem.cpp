/*
 * Draws a frame by passing one shared context to the registered renderers, lowest sortingOrder
 * first, as seen by the main camera. With no camera the frame is begun in black and no renderer is
 * drawn.
 */
#include "engine/scene/draw/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "engine/base/Installed.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/draw/Renderer.h"

namespace engine {

RenderSystem& RenderSystem::Current() { return Installed<RenderSystem>::Get(); }

void RenderSystem::Register(Renderer& r) { renderers_.push_back(&r); }
void RenderSystem::Unregister(Renderer& r) { std::erase(renderers_, &r); }
void RenderSystem::AddCamera(Camera& c) { cameras_.push_back(&c); }
void RenderSystem::RemoveCamera(Camera& c) { std::erase(cameras_, &c); }

void RenderSystem::DrawWorld(RenderBackend& backend) {
    Camera* cam = mainCamera();
    Vector2 view = backend.ViewSize();
    // Must come before View(), which takes its pixel rectangle from Screen.
    Screen::SetSize(view);
    backend.BeginFrame(cam ? cam->backgroundColor : Color::Black());
    if (!cam) return;
    OrthoCamera oc = cam->View();
    // The view is twice orthographicSize units high: 1000 pixels at size 5 give 100 pixels per
    // unit.
    RenderContext ctx{backend, oc, view, view.y / (2 * oc.orthographicSize), builder_};
    // Sorting a copy keeps renderers_ in registration order, which the stable sort then uses for
    // equal sortingOrder.
    sorted_ = renderers_;
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
    for (Renderer* r : sorted_) r->Draw(ctx);
}

}  // namespace engine
