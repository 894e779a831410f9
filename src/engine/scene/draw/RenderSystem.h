#pragma once
// Draws the world through Camera::main: every enabled renderer, by sorting order. One of
// the scene runtime's systems: it points at the enabled renderers and cameras (which
// remove themselves when disabled) and keeps the shape builder the frame draws with. The
// runtime draws the UI over the world afterwards.
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/ShapeBuilder.h"

namespace engine {

class Camera;
class Renderer;

class RenderSystem {
public:
    RenderSystem() = default;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The running runtime's.
    static RenderSystem& Current();

    void Register(Renderer& r);
    void Unregister(Renderer& r);
    void AddCamera(Camera& c);
    void RemoveCamera(Camera& c);
    // The first enabled camera, if any.
    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

    // Starts the frame on the back end (clearing to the main camera's background) and
    // draws the world through the main camera.
    void DrawWorld(RenderBackend& backend);
    ShapeBuilder& builder() { return builder_; }

private:
    std::vector<Renderer*> renderers_;
    std::vector<Renderer*> sorted_;
    std::vector<Camera*> cameras_;
    ShapeBuilder builder_;
};

}  // namespace engine
