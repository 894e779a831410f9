#include "engine/scene/Input.h"

#include "engine/base/Installed.h"

namespace engine {
namespace {
// The input of the frame that runs, kept by the running scene runtime.
FrameInput& Current() { return Installed<FrameInput>::Get(); }
}  // namespace

bool Input::GetMouseButton(int button) { return button == 0 && Current().pointerHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Current().pointerPressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Current().pointerReleased; }
Vector2 Input::mousePosition() { return Current().pointerPosition; }
bool Input::GetKey(KeyCode key) { return (Current().keysHeld >> unsigned(key)) & 1u; }
bool Input::GetKeyDown(KeyCode key) { return (Current().keysPressed >> unsigned(key)) & 1u; }
bool Input::focusLostThisFrame() { return Current().focusLost; }
const FrameInput& Input::Frame() { return Current(); }
void Input::SetFrame(const FrameInput& input) { Current() = input; }

}  // namespace engine
