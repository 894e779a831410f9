/*
 * Stands in for real drawing with plain arithmetic: a fixed view size, texture ids with no pixels
 * behind them, and text boxes estimated from character widths. The texture id counter is the one
 * piece of state, and it moves on only for pixels that match their size.
 */
#include "engine/render/HeadlessRenderBackend.h"

#include <algorithm>

#include "engine/render/Letterbox.h"

namespace engine {
namespace {

// East Asian scripts and full-width forms take a full em; half-width forms do not.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

Vector2 HeadlessRenderBackend::ViewSize() const {
    return {static_cast<float>(Letterbox::kDefaultWidth), static_cast<float>(Letterbox::kDefaultHeight)};
}

TextureId HeadlessRenderBackend::CreateTexture(int width, int height, std::span<const std::uint32_t> argb, bool) {
    if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height) return 0;
    return nextTexture_++;
}

Vector2 HeadlessRenderBackend::MeasureText(std::string_view utf8, float pixelSize) {
    float widest = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Keeps the lead byte's payload bits; the loop adds six per following byte. E4 B8 AD gives
        // 4, 0x138, then 0x4E2D, a wide character.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        line += (IsWide(c) ? kWideAdvance : kNarrowAdvance) * pixelSize;
    }
    // The last line has no '\n' to close it, so it is compared here. "ab\nc" at 20 gives 22 by 48.
    return {std::max(widest, line), kLineHeight * pixelSize * static_cast<float>(lines)};
}

}  // namespace engine
