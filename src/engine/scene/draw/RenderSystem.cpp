#include "engine/scene/draw/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "engine/scene/draw/Camera.h"
#include "engine/scene/draw/Renderer.h"
#include "engine/scene/ui/Canvas.h"

namespace engine {
namespace {
struct State {
    std::vector<Renderer*> renderers;
    std::vector<Renderer*> sorted;
    ShapeBuilder builder;
    bool screenshotOk = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void RenderSystem::Register(Renderer& r) { S().renderers.push_back(&r); }
void RenderSystem::Unregister(Renderer& r) { std::erase(S().renderers, &r); }
bool RenderSystem::lastScreenshotOk() { return S().screenshotOk; }

void RenderSystem::DrawFrame(RenderBackend& backend, const std::string& screenshotPath) {
    State& s = S();
    Camera* cam = Camera::main();
    Vector2 view = backend.ViewSize();
    Screen::SetSize(view);
    backend.BeginFrame(cam ? cam->backgroundColor : Color::Black());
    if (cam) {
        OrthoCamera oc = cam->View();
        RenderContext ctx{backend, oc, view, view.y / (2 * oc.orthographicSize), s.builder};
        s.sorted = s.renderers;
        std::stable_sort(s.sorted.begin(), s.sorted.end(),
                         [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
        for (Renderer* r : s.sorted) r->Draw(ctx);
    }
    Canvas::DrawAll(backend, s.builder);
    if (!screenshotPath.empty()) s.screenshotOk = backend.SaveScreenshot(screenshotPath);
    backend.EndFrame();
}

}  // namespace engine
