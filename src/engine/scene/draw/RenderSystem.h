#pragma once
// Draws one frame: the world through Camera::main (renderers by sorting order), then every
// canvas of the UI on top. Renderers register themselves while enabled.
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

class Renderer;

class RenderSystem {
public:
    static void Register(Renderer& r);
    static void Unregister(Renderer& r);
    // Draws and shows a frame; with a screenshot path, saves the frame to it before showing.
    static void DrawFrame(RenderBackend& backend, const std::string& screenshotPath = {});
    static bool lastScreenshotOk();
};

}  // namespace engine
