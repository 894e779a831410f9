#pragma once
// A polyline through given points, in world units or in the object's local space.
#include <vector>

#include "engine/scene/draw/Renderer.h"

namespace engine {

class LineRenderer : public Cloneable<LineRenderer, Renderer> {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = false;
    float startWidth = 0.05f, endWidth = 0.05f;
    Color startColor = Color::White(), endColor = Color::White();

    void Draw(RenderContext& ctx) override;

private:
    std::vector<StripPoint> strip_;
};

}  // namespace engine
