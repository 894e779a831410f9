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
    // The layers (a LayerMask bit set) of the elements that were under the pointer when this
    // frame's press arrived, taken before any handler ran: a click may hide the very element it
    // landed on, and code that runs later in the frame still needs to know the press was on
    // it. 0 in a frame without a press; kept until the next frame's input is processed.
    static unsigned PressLayers();
    static void Reset();
};

}  // namespace engine
