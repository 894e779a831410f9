/*
 * Draws a label and answers where it lies and how visible it is. Drawing and measuring share
 * Anchor, so CoveredBox describes the place where DrawUI puts the glyphs; a change to one
 * placement must go through that helper.
 */
#include "engine/scene/ui/Text.h"

#include <cmath>

#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/base/Installed.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/RectTransform.h"

namespace engine {
namespace {

// Where the text's box is anchored, in canvas units: as drawn below.
Vector3 Anchor(const Text& t, Vector2& size, Vector2& pivot) {
    const RectTransform* r = t.gameObject().GetComponent<RectTransform>();
    size = r ? r->sizeDelta : Vector2{0, 0};
    pivot = r ? r->pivot : Vector2{0.5f, 0.5f};
    // The point lies on the edge the text is aligned to: for width 200 and pivot 0.5, left gives
    // -100, centre 0 and right 100. Without a RectTransform the size is zero and the point is the
    // element's position.
    const float x = t.alignment == TextAlign::Left ? 0 : t.alignment == TextAlign::Right ? size.x : size.x * 0.5f;
    return t.transform().TransformPoint({x - pivot.x * size.x, (0.5f - pivot.y) * size.y, 0});
}

}  // namespace

CanvasRect Text::CoveredBox() const {
    if (text.empty()) return {};
    Vector2 size, pivot;
    const Vector3 anchor = Anchor(*this, size, pivot);
    // Measured at the size it is drawn, so the real font's hinting is in it.
    float scale = Canvas::ScaleFactor();
    // The scale is divided by below, so it must not be zero.
    if (scale <= 0) scale = 1;
    Vector2 box;
    if (RenderBackend* r = Installed<RenderBackend>::Find()) {
        // Measured in pixels, then brought back to canvas units: at scale 0.5 a font of 48 is
        // measured at 24 and the result doubled.
        box = r->MeasureText(text, fontSize * scale) * (1 / scale);
    } else {
        HeadlessRenderBackend estimate;
        box = estimate.MeasureText(text, fontSize);
    }
    const Vector3 s = transform().lossyScale();
    box = {box.x * std::abs(s.x), box.y * std::abs(s.x)};  // drawn with the x scale both ways
    const float left = alignment == TextAlign::Left ? anchor.x : alignment == TextAlign::Right ? anchor.x - box.x
                                                                                                : anchor.x - box.x * 0.5f;
    return {{left, anchor.y - box.y * 0.5f}, {left + box.x, anchor.y + box.y * 0.5f}};
}

float Text::VisibleAlpha() const {
    if (!gameObject().activeInHierarchy() || !enabled()) return 0;
    float a = color.a;
    // The walk starts at the label's own object, so a group there counts too; disabled groups are
    // passed over.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) a *= g->alpha;
    return a;
}

void Text::DrawUI(CanvasDrawContext& ctx) {
    if (text.empty()) return;
    Color c = color;
    c.a *= ctx.alpha;
    if (c.a <= 0.001f) return;
    Vector2 size, pivot;
    Vector3 anchor = Anchor(*this, size, pivot);
    Vector3 s = transform().lossyScale();
    float pixelSize = fontSize * ctx.scale;
    Vector2 at = ctx.ToView({anchor.x, anchor.y});
    float rot = transform().eulerZ();
    if (shadow) {
        // A twentieth of the pixel size, at least one pixel: 48 pixels give 2.4. View y runs down,
        // so adding it moves the shadow below the text, which is drawn afterwards to lie on top.
        float off = std::max(1.0f, pixelSize * 0.05f);
        ctx.backend.DrawText(text, pixelSize, {at.x + off * s.x, at.y + off * s.y}, {0, 0, 0, c.a * 0.35f}, alignment, rot,
                             s.x);
    }
    ctx.backend.DrawText(text, pixelSize, at, c, alignment, rot, s.x);
}

}  // namespace engine
