#pragma once
// The one way scene data puts an element on the canvas, and text on an element.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"

namespace content {

// An element at `pos` relative to its parent. Only elements on the "UI" layer keep a tap from
// firing the ball, so the HUD's stay off it.
inline engine::RectTransform& AddUiElement(const char* name, engine::Transform& parent, engine::Vector2 pos,
                                           engine::Vector2 size, bool onUiLayer) {
    engine::GameObject& o = engine::GameObject::Create(name, &parent);
    if (onUiLayer) o.SetLayer(engine::LayerMask::UI);
    auto& r = o.AddComponent<engine::RectTransform>();
    r.sizeDelta = size;
    r.SetAnchoredPosition(pos);
    return r;
}

inline engine::Text& AddText(engine::GameObject& o, const std::string& text, float fontSize, engine::Color colour) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = colour;
    return t;
}

}  // namespace content
