#pragma once
// A UI text label: UTF-8, font size in canvas units, colour and horizontal alignment.
// Text is vertically centred on the element's rectangle.
#include <string>

#include "engine/render/RenderTypes.h"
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
};

}  // namespace engine
