/*
 * Turns the points into one strip whose width and colour run linearly from start to end, and
 * flushes it as a draw of its own.
 */
#include "engine/scene/draw/LineRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

void LineRenderer::Draw(RenderContext& ctx) {
    if (positions.size() < 2) return;
    strip_.clear();
    // Blending goes by index, not by distance: three points get t = 0, 0.5 and 1 however far apart
    // they lie. At least two points remain here, so n is never 0.
    const float n = float(positions.size() - 1);
    for (size_t i = 0; i < positions.size(); ++i) {
        float t = float(i) / n;
        Vector3 w = useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
        Color c{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
                startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
        c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
        strip_.push_back({ctx.WorldToView(w), (startWidth + (endWidth - startWidth) * t) * ctx.pixelsPerUnit, c});
    }
    ctx.builder.LineStrip(strip_);
    ctx.Flush();
}

}  // namespace engine
