#include "engine/scene/Input.h"

#include "engine/base/Installed.h"

namespace engine {
namespace {
// The input of the frame that runs, kept by the running scene runtime.
InputState& State() { return Installed<InputState>::Get(); }
FrameInput& Current() { return State().frame; }
// The press in progress has been claimed and is hidden until it ends.
bool& Claimed() { return State().claimed; }
}  // namespace

bool Input::GetMouseButton(int button) { return button == 0 && Current().pointerHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Current().pointerPressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Current().pointerReleased; }
Vector2 Input::mousePosition() { return Current().pointerPosition; }
bool Input::GetKey(KeyCode key) { return (Current().keysHeld >> unsigned(key)) & 1u; }
bool Input::GetKeyDown(KeyCode key) { return (Current().keysPressed >> unsigned(key)) & 1u; }
bool Input::focusLostThisFrame() { return Current().focusLost; }
const FrameInput& Input::Frame() { return Current(); }
void Input::SetFrame(const FrameInput& input) {
    FrameInput& in = Current();
    in = input;
    if (!Claimed()) return;
    if (in.pointerReleased || !in.pointerHeld) {
        // The claimed press ends here; a new press in the same frame is the player's own.
        Claimed() = false;
        in.pointerReleased = false;
        in.pointerPressed = in.pointerPressed && in.pointerHeld;
        return;
    }
    in.pointerHeld = false;
    in.pointerPressed = false;
}

void Input::ClaimPointerUntilRelease() {
    FrameInput& in = Current();
    if (!in.pointerHeld && !in.pointerPressed) return;
    Claimed() = in.pointerHeld;
    in.pointerHeld = false;
    in.pointerPressed = false;
    in.pointerReleased = false;
}

}  // namespace engine
