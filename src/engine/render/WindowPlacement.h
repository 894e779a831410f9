#pragma once
// How the window opens: the size and fullscreen state kept from the last launch, what the
// command line asks for this launch, and the screen it opens on. Pure, so the rule is
// tested without a display.
#include <optional>

namespace engine {

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct WindowOpening {
    WindowSize size;
    bool fullscreen = false;
    bool operator==(const WindowOpening&) const = default;
};

struct WindowPlacement {
    // Smaller than this the view is too small to aim in; the window's minimum size too.
    static constexpr WindowSize kSmallest{90, 160};

    std::optional<WindowSize> remembered;  // saved by an earlier launch
    std::optional<bool> rememberedFullscreen;
    std::optional<WindowSize> asked;  // --window-size: taken as given, for this launch
    std::optional<bool> askedFullscreen;  // --fullscreen / --windowed, for this launch
    std::optional<WindowSize> usable;  // the display's usable bounds, when known
    WindowSize fallback{540, 960};     // the first launch's size

    // An asked size wins over a remembered one, which wins over the fallback. A remembered or
    // fallback size is kept within the screen (a smaller monitor than last time) and never
    // below kSmallest (a damaged or hand-edited store).
    [[nodiscard]] WindowOpening Choose() const;
};

}  // namespace engine
