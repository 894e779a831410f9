#pragma once
// Opens a real window for tests: on the X display when there is one (Xvfb in CI),
// otherwise through SDL's offscreen or dummy driver, which still draw and read back.
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/SdlWindow.h"

namespace engine::test {

inline std::unique_ptr<SdlWindow> OpenTestWindow(std::string& error) {
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (display || std::getenv("SDL_VIDEODRIVER")) {
        if (auto w = SdlWindow::Create({}, error)) return w;
    }
    for (const char* driver : {"offscreen", "dummy"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        if (auto w = SdlWindow::Create({}, error)) return w;
    }
    return nullptr;
}

// SDL unloads the GL libraries when its video subsystem stops, and LeakSanitizer can
// then no longer name the library behind what they keep until exit, so the suppression
// file cannot match it. Marking every loaded library as never-unloaded keeps the names.
// Call before destroying the window.
inline void KeepLoadedLibrariesMapped() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace engine::test
