#pragma once
// A UI picture: a flat or rounded panel, a circle, or a texture, with an optional fill
// amount (horizontal, vertical or radial) for bars and timers.
#include "engine/render/RenderTypes.h"
#include "engine/scene/ui/Graphic.h"

namespace engine {

enum class ImageShape { Rect, RoundedRect, Circle, Ring, Texture };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Cloneable<Image, Graphic> {
public:
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 24;  // canvas units
    float ringThickness = 8;
    TextureId texture = 0;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1
    bool fillFromEnd = false;  // fill from the right or top instead of the left or bottom

    void DrawUI(CanvasDrawContext& ctx) override;
};

}  // namespace engine
