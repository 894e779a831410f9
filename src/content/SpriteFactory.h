#pragma once
// The one way scene data puts a flat shape on an object.
#include "engine/scene/GameObject.h"
#include "engine/scene/draw/SpriteRenderer.h"

namespace content {

inline engine::SpriteRenderer& AddSprite(engine::GameObject& o, engine::SpriteShape shape, engine::Vector2 size,
                                         engine::Color colour, int sortingOrder) {
    auto& s = o.AddComponent<engine::SpriteRenderer>();
    s.shape = shape;
    s.size = size;
    s.color = colour;
    s.sortingOrder = sortingOrder;
    return s;
}

}  // namespace content
