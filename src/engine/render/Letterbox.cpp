/*
 * Fits the view by comparing aspect ratios, then cutting the dimension that is too long.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    Letterbox box;
    const int w = std::max(outputWidth, 0);
    const int h = std::max(outputHeight, 0);
    // Compare in integers so an exact 9:16 output gets no bar from rounding.
    if (static_cast<long long>(w) * 16 > static_cast<long long>(h) * 9) {
        box.height = h;
        // 1920x1080 is too wide: 607.5 rounds to 608, and x becomes 656.
        box.width = std::min(w, static_cast<int>(std::lround(h * 9.0 / 16.0)));
    } else {
        box.width = w;
        box.height = std::min(h, static_cast<int>(std::lround(w * 16.0 / 9.0)));
    }
    box.x = (w - box.width) / 2;
    box.y = (h - box.height) / 2;
    return box;
}

Vector2 Letterbox::OutputToViewBottomLeft(Vector2 p) const {
    // y + height is the view's bottom edge, so a point on it maps to 0.
    return {p.x - static_cast<float>(x), static_cast<float>(y + height) - p.y};
}

}  // namespace engine
