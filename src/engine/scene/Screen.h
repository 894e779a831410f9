#pragma once
// The size of the portrait view in pixels (the window's letterboxed area, or 540 × 960
// headless). Screen positions of pointer, camera and canvas use it. The size is the running
// scene runtime's; drawing a frame sets it from the back end.
#include "engine/base/Vector.h"

namespace engine {

struct ScreenState {
    Vector2 size{540, 960};
};

class Screen {
public:
    static float width();
    static float height();
    static void SetSize(Vector2 size);
};

}  // namespace engine
