/*
 * Turns a sprite's fields into one shape in the frame's builder and flushes it. Draw settles the
 * colours first, so an invisible sprite is dropped before any geometry is made, then builds the
 * transform to view pixels and picks the builder call for the shape. A view background takes none
 * of these steps.
 */
#include "engine/scene/draw/SpriteRenderer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (shape == SpriteShape::ViewBackground) {
        DrawViewBackground(ctx, *this, viewBackground);
        return;
    }
    Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Color tint = Mul(color, GetColor("_Tint"));
    float darken = std::clamp(GetFloat("_Darken"), 0.0f, 1.0f);
    // Alpha stays out of the darkening, so the sprite gets darker but no more transparent: a
    // "_Darken" of 0.25 turns a red of 0.8 into 0.6.
    if (darken > 0) tint = {tint.r * (1 - darken), tint.g * (1 - darken), tint.b * (1 - darken), tint.a};
    // Built from the finished tint, so tinting, darkening and fading reach both ends of a
    // gradient.
    Color second = Mul(secondColor, tint);
    // A faded-out overlay still costs a full-screen fill on a software rasteriser.
    const bool twoColours = shape == SpriteShape::RadialGlow || shape == SpriteShape::VerticalGradient;
    if (tint.a <= 0.001f && (!twoColours || second.a <= 0.001f)) return;
    // Shapes are given y-up in local units; the builder works in y-down pixels.
    float ppu = ctx.pixelsPerUnit;
    Transform2D xf{ctx.WorldToView(t.position()), ctx.ViewRotation(t.eulerZ()),
                   {scale.x * ppu * (flipX ? -1.f : 1.f), -scale.y * ppu}};
    ShapeBuilder& b = ctx.builder;
    switch (shape) {
        case SpriteShape::Rect: b.Rect(offset, size, tint, xf); break;
        case SpriteShape::Texture: b.Rect(offset, size, tint, xf, UvRect{{0, 1}, {1, 0}}); break;
        case SpriteShape::RoundedRect: b.RoundedRect(offset, size, cornerRadius, tint, xf); break;
        // The diameter is size.x alone; size.y has no effect on the round shapes.
        case SpriteShape::Circle: b.Circle(offset, size.x * 0.5f, tint, xf); break;
        case SpriteShape::RadialGlow: b.RadialGradient(offset, size.x * 0.5f, tint, second, xf); break;
        case SpriteShape::Ring: b.Ring(offset, size.x * 0.5f, thickness, tint, arcStart, arcEnd, xf); break;
        case SpriteShape::VerticalGradient: b.VerticalGradient(offset, size, tint, second, xf); break;
        case SpriteShape::Diamond: {
            Vector2 hx{size.x * 0.5f, 0}, hy{0, size.y * 0.5f};
            // Top, right, bottom, left: a size of 2 by 1 gives (0, 0.5), (1, 0), (0, -0.5), (-1,
            // 0) around the offset.
            Vector2 pts[4] = {offset + hy, offset + hx, offset - hy, offset - hx};
            b.ConvexPolygon(pts, tint, xf);
            break;
        }
        case SpriteShape::ViewBackground: break;  // drawn above
        case SpriteShape::Polygon:
            if (points.size() >= 3) b.ConvexPolygon(points, tint, xf);
            break;
    }
    // Other shapes flush with texture 0, so a texture left set on them is ignored.
    ctx.Flush(shape == SpriteShape::Texture ? texture : 0);
}

}  // namespace engine
