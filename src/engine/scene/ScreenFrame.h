#pragma once
// A component whose object is laid out on the screen rather than in the world (a UI element on
// a screen canvas). It says where a point of the object's own frame lands in screen pixels
// (origin bottom-left) and back, so systems of the world can place things in such a frame: a
// particle system that simulates in a UI element's space draws its particles where that element
// shows, however the camera moves.
#include "engine/base/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class ScreenFrame : public Component {
public:
    virtual Vector2 LocalToScreen(Vector3 local) const = 0;
    virtual Vector3 ScreenToLocal(Vector2 screen) const = 0;
};

}  // namespace engine
