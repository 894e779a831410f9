#include "play/AimLineDots.h"

#include <cmath>

#include "engine/scene/GameObject.h"

void AimLineDots::Draw(engine::RenderContext& ctx) {
    if (!source) source = GetComponent<engine::SpriteRenderer>();
    const engine::SpriteRenderer* line = source.Get();
    if (!line) return;
    const float length = line->size.x;
    const float dot = line->size.y * strokeFraction;
    if (length <= 0 || dot <= 0) return;

    engine::Transform& t = transform();
    const engine::Vector3 scale = t.lossyScale();
    const float ppu = ctx.pixelsPerUnit;
    // Local shapes are y-up; the builder is y-down, hence the negative y scale.
    const engine::Transform2D xf{ctx.WorldToView(t.position()), ctx.ViewRotation(t.eulerZ()), {scale.x * ppu, -scale.y * ppu}};
    const engine::Color c{color.r * line->color.r, color.g * line->color.g, color.b * line->color.b, color.a * line->color.a};
    const float step = dot * spacing;
    // The first dot sits a little off the pivot so it does not hide under the ball's centre.
    for (float x = step; x <= length; x += step) ctx.builder.Circle({x, 0}, dot * 0.5f, c, xf);
    ctx.Flush();
}
