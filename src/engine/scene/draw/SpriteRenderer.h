#pragma once
// A flat shape or a procedural texture drawn at the object's pose. `size` is the drawn
// size in local units (scaled by the object's scale); colour multiplies the shape's own.
// The material colour "_Tint" multiplies as well, and the float "_Darken" (0..1) darkens.
// ViewBackground ignores pose and size: it fills the view as `viewBackground` says.
#include <vector>

#include "engine/scene/draw/Renderer.h"
#include "engine/scene/draw/ViewBackground.h"

namespace engine {

enum class SpriteShape { Rect, RoundedRect, Circle, Ring, Diamond, Polygon, Texture, VerticalGradient, RadialGlow,
                         ViewBackground };

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    SpriteShape shape = SpriteShape::Rect;
    Vector2 size{1, 1};
    Vector2 offset{0, 0};           // local centre of the shape
    Color secondColor = Color::White();  // gradients: bottom / rim colour
    float cornerRadius = 0.1f;      // RoundedRect, local units
    float thickness = 0.1f;         // Ring
    float arcStart = 0, arcEnd = 360;  // Ring
    std::vector<Vector2> points;    // Polygon, local units, convex
    TextureId texture = 0;          // Texture
    bool flipX = false;
    ViewBackground viewBackground;  // ViewBackground

    void Draw(RenderContext& ctx) override;
};

}  // namespace engine
