/*
 * Converts between the element's own frame, whose origin is the pivot, and the canvas, going
 * through Canvas for the last step to and from screen pixels.
 */
#include "engine/scene/ui/RectTransform.h"

#include <cmath>

#include "engine/scene/ui/Canvas.h"

namespace engine {

bool RectTransform::Contains(Vector2 canvasPoint) const {
    Vector3 local = transform().InverseTransformPoint({canvasPoint.x, canvasPoint.y, 0});
    // With pivot 0.5 and width 100, x runs from -50 to 50; points on the edge count as inside.
    float minX = -pivot.x * sizeDelta.x, minY = -pivot.y * sizeDelta.y;
    return local.x >= minX && local.x <= minX + sizeDelta.x && local.y >= minY && local.y <= minY + sizeDelta.y;
}

Vector2 RectTransform::CanvasCenter() const {
    Vector3 c = transform().TransformPoint({(0.5f - pivot.x) * sizeDelta.x, (0.5f - pivot.y) * sizeDelta.y, 0});
    return {c.x, c.y};
}

// Rotation is left out of the size, and abs keeps a mirrored element's box positive.
CanvasRect RectTransform::CanvasBox() const {
    const Vector3 s = transform().lossyScale();
    return CanvasRect::Around(CanvasCenter(), {sizeDelta.x * std::abs(s.x), sizeDelta.y * std::abs(s.y)});
}

Vector2 RectTransform::LocalToScreen(Vector3 local) const {
    const Vector3 c = transform().TransformPoint(local);
    return Canvas::CanvasToScreen({c.x, c.y});
}

Vector3 RectTransform::ScreenToLocal(Vector2 screen) const {
    const Vector2 c = Canvas::ScreenToCanvas(screen);
    return transform().InverseTransformPoint({c.x, c.y, 0});
}

}  // namespace engine
