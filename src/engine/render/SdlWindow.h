#pragma once
// The game's one window: creates it (with SDL's video subsystem; the game controller one
// is started on request), turns SDL events into InputEvents, toggles fullscreen on F11 and
// Alt+Enter, opens game controllers as they are attached and rumbles the first one. Owns the
// SDL_Window; an SdlRenderBackend draws into it and must be destroyed first. Main thread only.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/InputEvent.h"
#include "engine/render/Letterbox.h"
#include "engine/render/WindowPlacement.h"

namespace engine {

struct WindowSettings {
    std::string title = "Facet";
    // The display's usable bounds are filled in here, once the display is known.
    WindowPlacement placement;
};

class SdlWindow {
public:
    // Null when no window can be made (no display, for one); `error` then holds a
    // one-line reason. It is not logged: the caller knows how to go on without a window and
    // says so on the same line.
    static std::unique_ptr<SdlWindow> Create(const WindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }

    // Everything that happened since the last call; valid until the next call.
    std::span<const InputEvent> PollEvents();
    bool QuitRequested() const { return quitRequested_; }

    // Where the view sits in the window's pixels right now: fitted to the size the window
    // system reports, refreshed at every size change and fullscreen switch.
    Letterbox View() const;
    // Size in screen units; the window manager may adjust it, later reported as Resized.
    void SetSize(int width, int height);
    // Desktop fullscreen, and back to the size and place the window had before. Without a
    // window manager nobody carries the switch out, so the window is sized by hand.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // The size in screen units the window has, or had before it went fullscreen: the one to
    // open with next time.
    WindowSize WindowedSize() const;
    // The window's size in pixels as the window system has it (X11: asked of the server).
    void PixelSize(int& width, int& height) const;

    // Starts SDL's game controller subsystem (once; later calls do nothing). Its device scan
    // costs milliseconds, so the engine calls this after its first frame is on screen rather
    // than in Create. Controllers plugged in before are then reported as attached and opened
    // by the next PollEvents.
    void StartControllers();

    // Strengths 0..1 for the low and high frequency motors; nothing without a controller.
    void Rumble(float lowFrequency01, float highFrequency01, std::uint32_t milliseconds);
    bool HasGameController() const { return !controllers_.empty(); }
    std::size_t ControllerCount() const { return controllers_.size(); }

private:
    SdlWindow() = default;
    void Translate(const SDL_Event& event);
    void PushPointer(InputEventType type, PointerSource source, std::int64_t finger, Vector2 pixel);
    // A point in window units (mouse events) to the window's pixels.
    Vector2 UnitsToPixels(float x, float y) const;
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID instance);
    // Re-reads the real size into the letterbox.
    void RefreshView();
    // True when something other than this program places and sizes the window (always so
    // outside X11).
    bool HasWindowManager() const;

    SDL_Window* window_ = nullptr;
    bool controllerSupport_ = false;
    bool controllersStarted_ = false;
    bool quitRequested_ = false;
    Letterbox view_;
    SDL_Rect windowed_{0, 0, 0, 0};  // place and size before going fullscreen
    std::vector<SDL_GameController*> controllers_;  // in the order they were attached
    std::vector<InputEvent> events_;
};

}  // namespace engine
