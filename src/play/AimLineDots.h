#pragma once
// AimLineDots: draws the aim line as a row of dots. The aiming code sizes the line's
// SpriteRenderer (length × 1.6, the height of a texture whose visible stroke is a thin band
// through its middle); this renderer draws that stroke: dots along the local x axis from the
// pivot to the sprite's length, strokeFraction of its height across. The sized sprite itself
// is kept disabled and only carries the size. A size of zero draws nothing.
//
// Sits on the aim line's object next to the sprite it reads (looked up when first drawn).
// Owns nothing. Main thread only.
#include "engine/scene/Ref.h"
#include "engine/scene/draw/Renderer.h"
#include "engine/scene/draw/SpriteRenderer.h"

class AimLineDots : public engine::Cloneable<AimLineDots, engine::Renderer> {
public:
    float strokeFraction = 0.03f;  // dot diameter as a share of the sprite's height
    float spacing = 2.4f;          // centre-to-centre distance in dot diameters
    engine::Ref<engine::SpriteRenderer> source;

    void Draw(engine::RenderContext& ctx) override;
};
