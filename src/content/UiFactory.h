#pragma once
// The one way scene data puts an element on the canvas, and text on an element; and the pieces
// every screen, panel and card is made of, so that they all look alike.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"
#include "ui/UIEventListener.h"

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

// ---- Screens, panels and cards --------------------------------------------------------------------
// In a namespace of their own: the HUD's files have their own, off the "UI" layer.
namespace screens {

// The canvas's reference resolution, in which every screen is laid out (origin bottom-left).
inline constexpr engine::Vector2 kScreen{1080, 1920};
inline constexpr engine::Vector2 kScreenCentre{540, 960};

// Rounded translucent buttons with white labels over the dark panels.
inline constexpr engine::Color kScreenButtonColour{1, 1, 1, 0.22f};
inline constexpr float kScreenCorner = 36;

// An element on the "UI" layer (so a tap on it never fires the ball), at `pos` relative to its parent.
inline engine::GameObject& Element(const char* name, engine::GameObject& parent, engine::Vector2 pos,
                                   engine::Vector2 size) {
    return AddUiElement(name, parent.transform(), pos, size, true).gameObject();
}

// A filled background for `o`; one that takes taps keeps them from what lies under it.
inline engine::Image& Panel(engine::GameObject& o, engine::Color c,
                            engine::ImageShape shape = engine::ImageShape::RoundedRect, bool takesTaps = true) {
    auto& img = o.AddComponent<engine::Image>();
    img.shape = shape;
    img.color = c;
    img.cornerRadius = kScreenCorner;
    img.raycastTarget = takesTaps;
    return img;
}

inline engine::Text& Label(engine::GameObject& parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                           const std::string& text, float fontSize, engine::Color c = engine::Color::White(),
                           engine::TextAlign align = engine::TextAlign::Center) {
    engine::Text& t = AddText(Element(name, parent, pos, size), text, fontSize, c);
    t.alignment = align;
    return t;
}

// A rounded translucent button with a label (none for a null `text`); clicks arrive through its
// UIEventListener.
inline UIEventListener& Button(const char* name, engine::GameObject& parent, engine::Vector2 pos, engine::Vector2 size,
                               const char* text, float textSize) {
    engine::GameObject& o = Element(name, parent, pos, size);
    Panel(o, kScreenButtonColour);
    if (text) Label(o, "Label", {0, 0}, size, text, textSize);
    return o.AddComponent<UIEventListener>();
}

}  // namespace screens
}  // namespace content
