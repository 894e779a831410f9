#include "engine/scene/draw/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> c;
    return c;
}
Vector2& ScreenSize() {
    static Vector2 s{540, 960};
    return s;
}
}  // namespace

float Screen::width() { return ScreenSize().x; }
float Screen::height() { return ScreenSize().y; }
void Screen::SetSize(Vector2 size) { ScreenSize() = size; }

Camera* Camera::main() { return Cameras().empty() ? nullptr : Cameras().front(); }

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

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
