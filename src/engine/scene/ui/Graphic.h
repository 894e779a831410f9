#pragma once
// A visible UI element: drawn by its canvas in hierarchy order (later siblings on top) and
// hit by pointer ray casts when raycastTarget is set. Needs a RectTransform on its object.
#include "engine/render/ShapeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
class RenderBackend;

struct CanvasDrawContext {
    RenderBackend& backend;
    ShapeBuilder& builder;
    float scale;        // view pixels per canvas unit
    float viewHeight;   // to flip y
    float alpha;        // product of the group alphas above
    Vector2 ToView(Vector2 canvas) const { return {canvas.x * scale, viewHeight - canvas.y * scale}; }
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rect() const;
    virtual void DrawUI(CanvasDrawContext& ctx) = 0;
};

}  // namespace engine
