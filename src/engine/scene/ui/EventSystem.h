#pragma once
// Hit-tests the pointer against the UI and delivers press, release, click, enter and exit
// to the handlers, once per frame before the Update pass.
#include <vector>

#include "engine/scene/Object.h"
#include "engine/base/Vector.h"

namespace engine {

class GameObject;

struct RaycastResult {
    GameObject* gameObject;
    bool activeSelf;  // the hit object's own flag
    int layer;
};

class EventSystem {
public:
    // The elements under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition, bool includeInactive = false);
    // Reads this frame's pointer input and calls the handlers.
    static void Process();
    static void Reset();
};

}  // namespace engine
