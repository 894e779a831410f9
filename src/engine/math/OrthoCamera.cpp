/*
 * Converts points by way of viewport space: the world-to-screen pair chains the viewport
 * conversions, so a change to one direction must be mirrored in its inverse.
 */
#include "engine/math/OrthoCamera.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {

float DivideOrZero(float a, float b) { return b != 0 ? a / b : 0.0f; }

}  // namespace

float OrthoCamera::aspect() const { return pixelRect.height > 0 ? pixelRect.width / pixelRect.height : 1.0f; }

Vector3 OrthoCamera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = Mathf::RotateZ(world - position, -rotation);
    // With the default camera, world (0, 2.5, 0) has local y 2.5 of a visible 10, so viewport y is
    // 0.75 and z is 10. A zero view size gives the centre, 0.5.
    return {DivideOrZero(local.x, VisibleWidth()) + 0.5f, DivideOrZero(local.y, VisibleHeight()) + 0.5f, local.z};
}

Vector3 OrthoCamera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 local{(viewport.x - 0.5f) * VisibleWidth(), (viewport.y - 0.5f) * VisibleHeight(), viewport.z};
    // Undoes WorldToViewportPoint in reverse order: scale, turn, then shift. Viewport z 0 lands on
    // the camera's own z.
    return position + Mathf::RotateZ(local, rotation);
}

Vector3 OrthoCamera::ScreenToViewportPoint(Vector3 screen) const {
    return {DivideOrZero(screen.x - pixelRect.x, pixelRect.width), DivideOrZero(screen.y - pixelRect.y, pixelRect.height), screen.z};
}

Vector3 OrthoCamera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * pixelRect.width + pixelRect.x, viewport.y * pixelRect.height + pixelRect.y, viewport.z};
}

Vector3 OrthoCamera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 OrthoCamera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace engine
