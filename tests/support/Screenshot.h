#pragma once
// Reading the pixels of a screenshot the game saved, for the tests that look at a real window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace support {

struct Pixel {
    int r, g, b;
};

// The PNG at `path`, locked for reading, or null (with a test failure saying why).
inline SDL_Surface* LoadScreenshot(const std::filesystem::path& path) {
    SDL_Surface* s = IMG_Load(path.string().c_str());
    EXPECT_NE(s, nullptr) << IMG_GetError();
    if (s) SDL_LockSurface(s);
    return s;
}

inline Pixel At(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

// How many pixels of the box [x0, x1) × [y0, y1) match.
inline int Count(SDL_Surface* s, int x0, int y0, int x1, int y1, bool (*pred)(Pixel)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += pred(At(s, x, y)) ? 1 : 0;
    return n;
}

}  // namespace support
