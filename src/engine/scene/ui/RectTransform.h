#pragma once
// The rectangle of a UI element in canvas units (the canvas is 1080 × 1920, origin
// bottom-left). The element's position is its Transform's local position relative to the
// parent element (anchoredPosition); the pivot says which point of the rectangle that is.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScreenFrame.h"
#include "engine/scene/ui/CanvasRect.h"

namespace engine {

class RectTransform : public Cloneable<RectTransform, ScreenFrame> {
public:
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    Vector2 anchoredPosition() const { return transform().localPosition(); }
    void SetAnchoredPosition(Vector2 p) {
        Vector3 l = transform().localPosition();
        transform().SetLocalPosition({p.x, p.y, l.z});
    }
    // Whether a point in canvas units lies inside the rectangle (rotation and scale count).
    bool Contains(Vector2 canvasPoint) const;
    // The rectangle's centre in canvas units.
    Vector2 CanvasCenter() const;
    // The rectangle on the canvas, scale counted.
    CanvasRect CanvasBox() const;

    // The element's own frame (origin at its pivot) against screen pixels, through the canvas.
    Vector2 LocalToScreen(Vector3 local) const override;
    Vector3 ScreenToLocal(Vector2 screen) const override;
};

}  // namespace engine
