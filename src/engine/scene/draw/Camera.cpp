/*
 * Enters the camera in the render system while it is enabled, and turns its object's pose into the
 * projection used for drawing and point conversion. View() builds a new value on each call, so a
 * moved object or resized screen counts at once.
 */
#include "engine/scene/draw/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/draw/RenderSystem.h"

namespace engine {

Camera* Camera::main() { return RenderSystem::Current().mainCamera(); }

void Camera::OnEnable() { RenderSystem::Current().AddCamera(*this); }
void Camera::OnDisable() { RenderSystem::Current().RemoveCamera(*this); }

OrthoCamera Camera::View() const {
    OrthoCamera c;
    c.position = transform().position();
    c.orthographicSize = orthographicSize;
    c.rotation = transform().eulerZ();
    c.pixelRect = {0, 0, Screen::width(), Screen::height()};
    return c;
}

float Camera::pixelWidth() const { return Screen::width(); }
float Camera::pixelHeight() const { return Screen::height(); }

}  // namespace engine
