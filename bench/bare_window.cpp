// The least a game of ours must do before its first picture: open a window of the game's
// first size with the renderer the game asks for, open the font the game draws with, open
// the sound device, then draw and present one frame. It prints the time from the process's
// start to that present on the clock and in the words the game uses with --frame-stats, so
// scripts/bench startup can set the game's start-up beside it.
//
//   bare_window [FONT]    (default: WenQuanYi Micro Hei, as the game)
#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "engine/base/ProcessClock.h"

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kWidth = 540, kHeight = 960;  // the game's window at its first launch
constexpr int kTextSize = 64;

int Fail(const char* what, const char* why) {
    std::fprintf(stderr, "bare_window: %s: %s\n", what, why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* fontPath = argc > 1 ? argv[1] : kDefaultFont;

    // The window as the game's SDL back end opens it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!(wayland && *wayland) && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("no display", SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("Facet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) return Fail("no window", SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return Fail("no renderer", SDL_GetError());

    // The game's font: the first face of the collection.
    if (TTF_Init() != 0) return Fail("no font renderer", TTF_GetError());
    TTF_Font* font = TTF_OpenFontIndex(fontPath, kTextSize, 0);
    if (!font) return Fail("no font", TTF_GetError());

    // The default sound device, muted when there is none, as the game plays on.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (context) alcMakeContextCurrent(context);

    // One frame: the game's background and a line of its text.
    SDL_SetRenderDrawColor(renderer, 10, 23, 51, 255);
    SDL_RenderClear(renderer);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "FACET 开始游戏", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    if (texture) {
        const SDL_Rect at{(kWidth - text->w) / 2, (kHeight - text->h) / 2, text->w, text->h};
        SDL_RenderCopy(renderer, texture, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
    const double firstFrameMs = engine::ProcessClock::SecondsSinceStart() * 1000.0;
    std::fprintf(stderr, "first frame after %.0f ms\n", firstFrameMs);

    if (texture) SDL_DestroyTexture(texture);
    if (text) SDL_FreeSurface(text);
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
