/*
 * Builds the picture's triangles in the context's ShapeBuilder, hands them to the backend in one
 * draw and empties the builder again. All sizes are worked out in the element's own units around
 * its pivot, and one transform then carries the finished shape into the view.
 */
#include "engine/scene/ui/Image.h"

#include <algorithm>

#include "engine/render/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ui/RectTransform.h"

namespace engine {

void Image::DrawUI(CanvasDrawContext& ctx) {
    RectTransform* r = rect();
    if (!r) return;
    Color c = color;
    c.a *= ctx.alpha;
    if (c.a <= 0.001f) return;
    Vector3 s = transform().lossyScale();
    Vector2 size = r->sizeDelta;
    // The shape's centre as seen from the pivot: with pivot (0, 0) and size 100 by 40 it lies at
    // (50, 20).
    Vector2 center{(0.5f - r->pivot.x) * size.x, (0.5f - r->pivot.y) * size.y};
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        if (fill <= 0) return;
        bool h = fillMethod == FillMethod::Horizontal;
        float full = h ? size.x : size.y;
        float cut = full * (1 - fill);
        // The part that stays is the one at the origin: left or bottom, or right or top when
        // filling from the end (canvas y runs up here).
        float shift = (fillFromEnd ? -1.f : 1.f) * cut * 0.5f;
        // With width 200, pivot 0.5 and fill 0.25, cut is 150 and shift 75: the strip is 50 wide
        // around -75, so it spans -100 to -50, against the left edge.
        if (h) {
            center.x -= shift;
            size.x -= cut;
        } else {
            center.y -= shift;
            size.y -= cut;
        }
    }
    Vector3 pos = transform().position();
    // The y scale is negated because shapes are built with y up while ToView flips y.
    Transform2D xf{ctx.ToView({pos.x, pos.y}), transform().eulerZ(), {s.x * ctx.scale, -s.y * ctx.scale}};
    ShapeBuilder& b = ctx.builder;
    if (fillMethod == FillMethod::Radial360) {
        if (fill <= 0) return;
        float radius = std::min(size.x, size.y) * 0.5f;
        // Fills clockwise from the top, as a clock hand.
        b.Ring(center, radius, shape == ImageShape::Ring ? ringThickness : radius, c, 90 - 360 * fill, 90, xf);
    } else {
        switch (shape) {
            case ImageShape::Rect: b.Rect(center, size, c, xf); break;
            case ImageShape::Texture: b.Rect(center, size, c, xf, UvRect{{0, 1}, {1, 0}}); break;
            case ImageShape::RoundedRect:
                // Capped at half the shorter side, so a 100 by 30 panel gets corners of 15 instead
                // of 24.
                b.RoundedRect(center, size, std::min(cornerRadius, std::min(size.x, size.y) * 0.5f), c, xf);
                break;
            case ImageShape::Circle: b.Circle(center, std::min(size.x, size.y) * 0.5f, c, xf); break;
            case ImageShape::Ring: b.Ring(center, std::min(size.x, size.y) * 0.5f, ringThickness, c, 0, 360, xf); break;
        }
    }
    if (b.TriangleCount() > 0)
        ctx.backend.DrawGeometry(b.Vertices(), b.Indices(), shape == ImageShape::Texture ? texture : 0);
    b.Clear();
}

}  // namespace engine
