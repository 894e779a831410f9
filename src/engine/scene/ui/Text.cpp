#include "engine/scene/ui/Text.h"

#include "engine/render/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ui/RectTransform.h"

namespace engine {

void Text::DrawUI(CanvasDrawContext& ctx) {
    if (text.empty()) return;
    Color c = color;
    c.a *= ctx.alpha;
    if (c.a <= 0.001f) return;
    RectTransform* r = rect();
    Vector2 size = r ? r->sizeDelta : Vector2{0, 0};
    Vector2 pivot = r ? r->pivot : Vector2{0.5f, 0.5f};
    float x = alignment == TextAlign::Left ? 0 : alignment == TextAlign::Right ? size.x : size.x * 0.5f;
    Vector3 anchor = transform().TransformPoint({x - pivot.x * size.x, (0.5f - pivot.y) * size.y, 0});
    Vector3 s = transform().lossyScale();
    float pixelSize = fontSize * ctx.scale;
    Vector2 at = ctx.ToView({anchor.x, anchor.y});
    float rot = transform().eulerZ();
    if (shadow) {
        float off = std::max(1.0f, pixelSize * 0.05f);
        ctx.backend.DrawText(text, pixelSize, {at.x + off * s.x, at.y + off * s.y}, {0, 0, 0, c.a * 0.35f}, alignment, rot,
                             s.x);
    }
    ctx.backend.DrawText(text, pixelSize, at, c, alignment, rot, s.x);
}

}  // namespace engine
