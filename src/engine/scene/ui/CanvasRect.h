#pragma once
// An axis-aligned box on the canvas, in canvas units (1080 × 1920, origin bottom-left), for
// laying out and checking what covers what. Rotation is not taken into account.
#include <algorithm>

#include "engine/base/Vector.h"

namespace engine {

struct CanvasRect {
    Vector2 min{}, max{};

    static CanvasRect Around(Vector2 centre, Vector2 size) {
        return {{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f}, {centre.x + size.x * 0.5f, centre.y + size.y * 0.5f}};
    }
    Vector2 Size() const { return {max.x - min.x, max.y - min.y}; }
    Vector2 Centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    // Boxes that only touch do not overlap.
    bool Overlaps(const CanvasRect& o) const {
        return !Empty() && !o.Empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Inside(const CanvasRect& outer) const {
        return min.x >= outer.min.x && min.y >= outer.min.y && max.x <= outer.max.x && max.y <= outer.max.y;
    }
    CanvasRect Grown(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
    CanvasRect Moved(Vector2 d) const { return {{min.x + d.x, min.y + d.y}, {max.x + d.x, max.y + d.y}}; }
    CanvasRect Union(const CanvasRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)}, {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
    }
};

}  // namespace engine
