#include "engine/scene/ui/RectTransform.h"

#include <cmath>

namespace engine {

bool RectTransform::Contains(Vector2 canvasPoint) const {
    Vector3 local = transform().InverseTransformPoint({canvasPoint.x, canvasPoint.y, 0});
    float minX = -pivot.x * sizeDelta.x, minY = -pivot.y * sizeDelta.y;
    return local.x >= minX && local.x <= minX + sizeDelta.x && local.y >= minY && local.y <= minY + sizeDelta.y;
}

Vector2 RectTransform::CanvasCenter() const {
    Vector3 c = transform().TransformPoint({(0.5f - pivot.x) * sizeDelta.x, (0.5f - pivot.y) * sizeDelta.y, 0});
    return {c.x, c.y};
}

CanvasRect RectTransform::CanvasBox() const {
    const Vector3 s = transform().lossyScale();
    return CanvasRect::Around(CanvasCenter(), {sizeDelta.x * std::abs(s.x), sizeDelta.y * std::abs(s.y)});
}

}  // namespace engine
