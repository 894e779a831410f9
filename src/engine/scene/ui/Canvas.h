#pragma once
// A screen-space canvas: the root of a UI tree laid out in a 1080 × 1920 reference
// resolution, scaled to the portrait view. Canvases draw after the world, by sorting order.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class RenderBackend;
class ShapeBuilder;
class Graphic;

class Canvas : public Cloneable<Canvas> {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // View pixels per canvas unit for the current view.
    static float ScaleFactor();
    static Vector2 ScreenToCanvas(Vector2 screen);
    static Vector2 CanvasToScreen(Vector2 canvas);
    static void DrawAll(RenderBackend& backend, ShapeBuilder& builder);
    // The graphics that could take a hit at a canvas point, topmost first. Inactive
    // elements are left out unless asked for.
    static void Collect(Vector2 canvasPoint, bool includeInactive, std::vector<Graphic*>& out);
    static const std::vector<Canvas*>& All();
};

}  // namespace engine
