/*
 * Keeps a list of timed positions and draws it as a strip. LateUpdate ages and extends the list
 * once the object has moved; Draw only reads it, working out width and colour from each point's
 * age.
 */
#include "engine/scene/draw/TrailRenderer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// The remembered points are not copied, so a clone starts without a ribbon.
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Cloneable(o),
      time(o.time),
      startWidth(o.startWidth),
      endWidth(o.endWidth),
      startColor(o.startColor),
      endColor(o.endColor),
      minVertexDistance(o.minVertexDistance),
      emitting(o.emitting) {
    sortingOrder = o.sortingOrder;
    color = o.color;
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    while (!points_.empty() && now - points_.front().born > time) points_.erase(points_.begin());
    // Old points are dropped before this test, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    Vector3 p = transform().position();
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
    else
        points_.back().position = p;
}

void TrailRenderer::Draw(RenderContext& ctx) {
    // One point has no length, and a zero time would divide by zero below.
    if (points_.size() < 2 || time <= 0) return;
    float now = Time::time();
    strip_.clear();
    for (const Point& pt : points_) {
        float t = std::min(1.0f, (now - pt.born) / time);  // 0 at the head, 1 at the tail
        Color c = Mix(startColor, endColor, t);
        c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
        // With the default widths and time, a point 0.05 s old has t = 0.25 and is 0.3 world units
        // wide.
        strip_.push_back({ctx.WorldToView(pt.position), (startWidth + (endWidth - startWidth) * t) * ctx.pixelsPerUnit, c});
    }
    ctx.builder.LineStrip(strip_);
    ctx.Flush();
}


}  // namespace engine
