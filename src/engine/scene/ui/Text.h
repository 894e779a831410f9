#pragma once
// A UI text label: UTF-8, font size in canvas units, colour and horizontal alignment.
// Text is vertically centred on the element's rectangle.
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/scene/ui/CanvasRect.h"
#include "engine/scene/ui/Graphic.h"

namespace engine {

class Text : public Cloneable<Text, Graphic> {
public:
    std::string text;
    float fontSize = 48;
    TextAlign alignment = TextAlign::Center;
    bool shadow = true;

    Text() { raycastTarget = false; }
    void DrawUI(CanvasDrawContext& ctx) override;

    // The box the glyphs cover on the canvas, scale counted, as the running engine's renderer
    // measures them (headless runs estimate). Empty for empty text.
    CanvasRect CoveredBox() const;
    // The colour's alpha times the alphas of the canvas groups above: 0 is not seen.
    float VisibleAlpha() const;
};

}  // namespace engine
