#pragma once
// What a renderer needs to draw itself this frame: the back end, the camera's mapping from
// world units to view pixels (origin top-left, y down) and a reusable shape builder.
#include "engine/math/OrthoCamera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ShapeBuilder.h"

namespace engine {

struct RenderContext {
    RenderBackend& backend;
    OrthoCamera camera;
    Vector2 viewSize;
    float pixelsPerUnit;
    ShapeBuilder& builder;

    Vector2 WorldToView(Vector3 world) const {
        Vector3 s = camera.WorldToScreenPoint(world);
        return {s.x, viewSize.y - s.y};
    }
    // A world rotation as seen on screen (the camera may be rolled).
    float ViewRotation(float worldDegrees) const { return worldDegrees - camera.rotation; }
    void Flush(TextureId texture = 0) {
        if (builder.TriangleCount() > 0) backend.DrawGeometry(builder.Vertices(), builder.Indices(), texture);
        builder.Clear();
    }
};

}  // namespace engine
