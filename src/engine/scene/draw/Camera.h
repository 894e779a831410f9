#pragma once
// The orthographic camera that draws the world. The first enabled camera is Camera::main.
// Its view rectangle is the whole portrait view; position and roll come from its object.
#include "engine/math/OrthoCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Screen.h"

namespace engine {

class Camera : public Cloneable<Camera> {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.05f, 0.08f, 0.16f, 1};

    static Camera* main();
    // The camera as of now (pose from the transform, pixel rect from the view size).
    OrthoCamera View() const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return View().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return View().ScreenToWorldPoint(screen); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return View().WorldToViewportPoint(world); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return View().ViewportToWorldPoint(viewport); }
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const { return View().aspect(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
