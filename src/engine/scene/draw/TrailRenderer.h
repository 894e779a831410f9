#pragma once
// A fading ribbon behind a moving object: remembers where the object was for `time`
// seconds (scaled time) and draws a strip that narrows and fades towards its tail.
#include <vector>

#include "engine/scene/draw/Renderer.h"

namespace engine {

class TrailRenderer : public Cloneable<TrailRenderer, Renderer> {
public:
    float time = 0.2f;          // seconds a point lives
    float startWidth = 0.4f;    // world units at the head
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.03f;
    bool emitting = true;

    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& o);
    void Clear() { points_.clear(); }
    size_t positionCount() const { return points_.size(); }
    void LateUpdate() override;
    void Draw(RenderContext& ctx) override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::vector<Point> points_;
    std::vector<StripPoint> strip_;
};

}  // namespace engine
