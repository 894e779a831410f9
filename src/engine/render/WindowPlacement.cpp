#include "engine/render/WindowPlacement.h"

#include <algorithm>

namespace engine {

WindowOpening WindowPlacement::Choose() const {
    WindowOpening out;
    out.fullscreen = askedFullscreen.value_or(rememberedFullscreen.value_or(false));
    if (asked) {
        out.size = *asked;
        return out;
    }
    WindowSize size = remembered.value_or(fallback);
    if (usable && usable->width > 0 && usable->height > 0) {
        size.width = std::min(size.width, usable->width);
        size.height = std::min(size.height, usable->height);
    }
    // The smallest size wins over a screen smaller still: the window manager copes with that.
    size.width = std::max(size.width, kSmallest.width);
    size.height = std::max(size.height, kSmallest.height);
    out.size = size;
    return out;
}

}  // namespace engine
