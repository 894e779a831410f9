/*
 * Stateless position blends; the caller keeps the progress t.
 */
#include "ui/ScreenSlide.h"

#include "engine/math/Mathf.h"

namespace ScreenSlide {

engine::Vector3 Slerp(engine::Vector3 from, engine::Vector3 to, float t) {
    // Only x and y turn; z stays out of the angle.
    const engine::Vector2 planar = engine::Mathf::Slerp(engine::Vector2{from.x, from.y}, engine::Vector2{to.x, to.y}, t);
    return {planar.x, planar.y, engine::Mathf::Lerp(from.z, to.z, t)};
}

engine::Vector3 Approach(engine::Vector3 from, engine::Vector3 to, float t) {
    // From 5000 to 1100, t = 0.5 gives 3050.
    return from + (to - from) * engine::Mathf::Clamp01(t);
}

}  // namespace ScreenSlide
