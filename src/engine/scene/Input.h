#pragma once
// The player's input as the game reads it during a frame. One primary pointer (mouse
// button, touch, space bar or gamepad A all press it), its position in screen pixels
// (origin bottom-left), and a few keys. Fed once per frame from a window or a script.
#include <cstdint>
#include <vector>

#include "engine/base/Vector.h"

namespace engine {

enum class KeyCode : uint8_t { Space, Escape, P, F11, Return, Left, Right, Up, Down, Count };

// Everything that happened to the input in one frame; the unit of scripts and recordings.
struct FrameInput {
    bool pointerHeld = false;      // held at the end of the frame
    bool pointerPressed = false;   // went down during the frame
    bool pointerReleased = false;  // went up during the frame
    Vector2 pointerPosition{};
    uint32_t keysPressed = 0;  // bit per KeyCode
    uint32_t keysHeld = 0;
    bool focusLost = false;
    bool quit = false;

    void PressKey(KeyCode k) { keysPressed |= 1u << unsigned(k); keysHeld |= 1u << unsigned(k); }
    bool operator==(const FrameInput&) const = default;
};

// What the running scene runtime keeps of the input: this frame's, and whether the press in
// progress was claimed (see ClaimPointerUntilRelease).
struct InputState {
    FrameInput frame;
    bool claimed = false;
};

class Input {
public:
    // Button 0 is the primary pointer; other buttons are never pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool focusLostThisFrame();
    static const FrameInput& Frame();

    // Installs the input of the frame that is starting.
    static void SetFrame(const FrameInput& input);

    // Hands the primary pointer's current press to whoever already acted on it (a key that
    // also presses the pointer, as Space does): from now until it is let go, the pointer
    // reads as up, and that release is not reported either. A press that began and ended in
    // this frame is simply dropped. Nothing happens while the pointer is up.
    static void ClaimPointerUntilRelease();
};

}  // namespace engine
