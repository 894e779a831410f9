#pragma once
// One font file (a TrueType collection's first face) rasterised through SDL_ttf at any
// whole pixel size. Keeps the file open (a package upgrade that replaces it changes nothing
// here) and one SDL_ttf face per size in use, each reading what it needs from the file;
// sizes unused the longest are closed beyond a handful. Main thread only.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class Font {
public:
    // Debian's fonts-wqy-microhei: covers the game's Chinese texts.
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // Null when the file is missing, unreadable, no regular file (a folder, a device) or over
    // 256 MiB; `error` then says which file and why (for a missing one, which package provides
    // the default), and has been logged.
    static std::unique_ptr<Font> Open(const std::string& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The box the text fills at this size; '\n' starts a new line.
    Vector2 Measure(std::string_view utf8, int pixelSize);
    // The text in white (coverage in alpha), ARGB8888, lines placed by `align`; the
    // caller frees it. Null for text without a visible box (empty, only newlines).
    SDL_Surface* Render(std::string_view utf8, int pixelSize, TextAlign align);

private:
    Font() = default;
    TTF_Font* Face(int pixelSize);
    // `line` as a C string for SDL_ttf, kept in a reused buffer.
    const char* Terminated(std::string_view line);

    struct SizedFace {
        int pixelSize;
        TTF_Font* face;
        std::uint64_t lastUse;
    };
    int fd_ = -1;
    std::size_t size_ = 0;
    std::vector<SizedFace> faces_;
    std::uint64_t uses_ = 0;
    std::string path_;
    std::string line_;
    bool ttfStarted_ = false;
};

}  // namespace engine
