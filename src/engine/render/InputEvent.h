#pragma once
// What a window reports each frame, free of any SDL type, so input code can be fed the
// same events from scripts in headless runs.
#include <cstdint>

#include "engine/base/Vector.h"

namespace engine {

enum class InputEventType {
    PointerDown,   // mouse left button or a finger
    PointerUp,
    PointerMove,   // mouse motion (held or not), finger motion
    KeyDown,       // only the keys in Key; auto-repeat is not reported; a controller's B is Escape
    KeyUp,
    GamepadADown,  // button A of any game controller
    GamepadAUp,
    FocusGained,
    FocusLost,
    Resized,       // viewSize holds the new view size
    Quit,          // the window was closed or the system asked to quit
};

enum class PointerSource { Mouse, Touch };

// The keys the game reacts to; others are not reported.
enum class Key { Space, Escape, P, F11, Return, Left, Right, Up, Down };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    // Pointer events: view pixels, origin bottom-left, y up. Outside 0..view size when
    // the pointer is over a letterbox bar.
    Vector2 position;
    PointerSource source = PointerSource::Mouse;
    // Touch: the finger's id, stable from down to up. Mouse: 0.
    std::int64_t fingerId = 0;
    Key key = Key::Space;
    Vector2 viewSize;
};

}  // namespace engine
