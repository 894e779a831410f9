#pragma once
// Fades a UI subtree and can stop it from taking pointer hits.
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
};

}  // namespace engine
