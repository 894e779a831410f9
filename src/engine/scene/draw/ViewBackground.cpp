#include "engine/scene/draw/ViewBackground.h"

#include <algorithm>
#include <array>

#include "engine/scene/draw/Renderer.h"

namespace engine {
namespace {

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float SmoothStep(float t) { return t * t * (3 - 2 * t); }

// A few bands following a smooth step read as one soft gradient; a single linear band shows
// its kinks where the patch crosses it.
constexpr int kGradientBands = 6;
// Rings of the patch, centre to rim: the darkening falls off along a smooth step. Its rim is
// fully faded, so a coarse outline does not show, and a software rasteriser pays for every
// thin triangle of a finely divided one.
constexpr int kPatchRings = 5;
constexpr int kPatchSegments = 32;

}  // namespace

void DrawViewBackground(RenderContext& ctx, const Renderer& renderer, const ViewBackground& look) {
    const Color base = renderer.color;
    Color tint = look.tintProperty.empty() ? Color::White() : renderer.GetColor(look.tintProperty);
    tint = {tint.r * base.r, tint.g * base.g, tint.b * base.b, tint.a * base.a};
    if (tint.a <= 0.001f) return;
    const Vector2 view = ctx.viewSize;
    if (!(view.x > 0 && view.y > 0)) return;

    ShapeBuilder& b = ctx.builder;
    const Color top = Scaled(tint, look.topShade), bottom = Scaled(tint, look.bottomShade);
    const float bandHeight = view.y / kGradientBands;
    for (int i = 0; i < kGradientBands; ++i) {
        const float t0 = float(i) / kGradientBands, t1 = float(i + 1) / kGradientBands;
        // View pixels: y grows downwards, so band 0 is the top one.
        b.VerticalGradient({view.x * 0.5f, bandHeight * (float(i) + 0.5f)}, {view.x, bandHeight},
                           Lerp(top, bottom, SmoothStep(t0)), Lerp(top, bottom, SmoothStep(t1)));
    }

    const float darkness = std::clamp(look.patchDarkness, 0.0f, 1.0f);
    const float radius = look.patchRadius * view.x;
    if (darkness > 0 && radius > 0) {
        const float x = look.patchXProperty.empty() ? 0.5f : renderer.GetFloat(look.patchXProperty, 0.5f);
        const float y = look.patchYProperty.empty() ? 0.5f : renderer.GetFloat(look.patchYProperty, 0.5f);
        std::array<Color, kPatchRings> rings;
        for (int k = 0; k < kPatchRings; ++k)
            rings[size_t(k)] = {0, 0, 0, darkness * tint.a * (1 - SmoothStep(float(k) / (kPatchRings - 1)))};
        b.RadialRings({x * view.x, (1 - y) * view.y}, radius, rings, {}, kPatchSegments);
    }
    ctx.Flush();
}

}  // namespace engine
