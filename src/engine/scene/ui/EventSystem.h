#pragma once
// Hit-tests the pointer against the UI and delivers press, release, click, enter and exit
// to the handlers, once per frame at the start of the Update pass. One of the scene
// runtime's systems: it points at the enabled canvases (which remove themselves when
// disabled) and keeps handles of the hovered and pressed elements.
#include <vector>

#include "engine/base/Vector.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject;
    bool activeSelf;  // the hit object's own flag
    int layer;
};

class EventSystem {
public:
    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The running runtime's.
    static EventSystem& Current();
    // The elements under a screen point, topmost first (in the running runtime's UI).
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition, bool includeInactive = false);
    // Reads this frame's pointer input and calls the handlers.
    void Process();
    // The layers (a LayerMask bit set) of the elements that were under the pointer when this
    // frame's press arrived, taken before any handler ran: a click may hide the very element it
    // landed on, and code that runs later in the frame still needs to know the press was on
    // it. 0 in a frame without a press; kept until the next frame's input is processed.
    static unsigned PressLayers();

    // The enabled canvases, in the order they were enabled.
    std::vector<Canvas*>& canvases() { return canvases_; }

private:
    std::vector<RaycastResult> Raycast(Vector2 screenPosition, bool includeInactive);

    std::vector<Canvas*> canvases_;
    Ref<GameObject> hovered_;
    Ref<GameObject> pressTarget_;
    Ref<GameObject> clickHandler_;
    Vector2 pressPosition_;
    unsigned pressLayers_ = 0;
    std::vector<Graphic*> scratch_;
};

}  // namespace engine
