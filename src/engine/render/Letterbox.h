#pragma once
// Where the 9:16 portrait view sits in an output of any size: the largest such rectangle,
// centred, with black bars filling the rest. Also maps output points into the view.
#include "engine/base/Vector.h"

namespace engine {

struct Letterbox {
    // The size every back end reports when there is no real output (headless runs).
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // The view inside the output, in output pixels, origin top-left.
    int x = 0, y = 0, width = kDefaultWidth, height = kDefaultHeight;

    static Letterbox Fit(int outputWidth, int outputHeight);

    Vector2 ViewSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // An output point (origin top-left, y down) in view pixels with origin bottom-left,
    // y up, as pointer positions are reported. Points in the bars land outside 0..size.
    Vector2 OutputToViewBottomLeft(Vector2 outputPoint) const;
};

}  // namespace engine
