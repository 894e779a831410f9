#include "engine/render/SdlWindow.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

// SDL errors can span lines; the caller prints ours as one.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text.empty() ? std::string("unknown error") : text;
}

bool MapKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_SPACE: key = Key::Space; return true;
        case SDLK_ESCAPE: key = Key::Escape; return true;
        case SDLK_p: key = Key::P; return true;
        case SDLK_F11: key = Key::F11; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = Key::Return; return true;
        case SDLK_LEFT: key = Key::Left; return true;
        case SDLK_RIGHT: key = Key::Right; return true;
        case SDLK_UP: key = Key::Up; return true;
        case SDLK_DOWN: key = Key::Down; return true;
        default: return false;
    }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSettings& settings, std::string& error) {
    // Touches and clicks are reported once each, as themselves; a click that focuses
    // the window still counts as a press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL tries its video drivers in turn, and Wayland's client library complains on stderr
    // when it finds no compositor. With neither display named there is nothing to try; with
    // only an X display named, X is the one driver worth trying.
    const char* namedDriver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool named = namedDriver && *namedDriver;
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 && *x11, hasWayland = wayland && *wayland;
    if (!named && !hasX11 && !hasWayland) {
        error = "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (!named && !hasWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (!named && !hasWayland) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        error = "cannot open a window: no usable display (" + OneLine(SDL_GetError()) + ")";
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; a player would get an
    // invisible game. Those drivers are used only when asked for by name (tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        error = std::string("cannot open a window: no display (only SDL's '") + driver + "' video driver works)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    WindowPlacement placement = settings.placement;
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0) placement.usable = WindowSize{usable.w, usable.h};
    const WindowOpening opening = placement.Choose();
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(opening.size.width, 1), std::max(opening.size.height, 1),
                                  SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
        error = "cannot open a window: " + OneLine(SDL_GetError());
        return nullptr;  // the destructor gives the video subsystem back
    }
    SDL_SetWindowMinimumSize(w->window_, WindowPlacement::kSmallest.width, WindowPlacement::kSmallest.height);
    w->RefreshView();
    // Opened windowed first, so leaving fullscreen returns to this size, with or without a
    // window manager.
    if (opening.fullscreen) w->SetFullscreen(true);
    return w;
}

void SdlWindow::StartControllers() {
    if (controllersStarted_) return;
    controllersStarted_ = true;
    // Rumble and button A are extras: the game plays without them. Starting the subsystem
    // scans the input devices; SDL then reports each controller already plugged in as
    // attached, so the next PollEvents opens them.
    controllerSupport_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllerSupport_) Log::Warning("no game controller support: " + OneLine(SDL_GetError()));
}

SdlWindow::~SdlWindow() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    if (controllerSupport_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Letterbox SdlWindow::View() const { return view_; }

void SdlWindow::PixelSize(int& width, int& height) const {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XWindowAttributes a;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) {
        width = a.width;
        height = a.height;
    }
}

void SdlWindow::RefreshView() {
    int w = 0, h = 0;
    PixelSize(w, h);
    view_ = Letterbox::Fit(w, h);
}

bool SdlWindow::HasWindowManager() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // A running window manager names its check window on the root window.
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data) == Success &&
                       type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return found;
}

void SdlWindow::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    RefreshView();
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("cannot switch fullscreen: " + OneLine(SDL_GetError()));
        return;
    }
    if (!HasWindowManager()) {
        // SDL asks the window manager to do the switch and takes it as done: with none running,
        // the window would keep its size while everything is laid out for the new one.
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (fullscreen) {
            SDL_Rect bounds;
            const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
            if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_GetWindowWMInfo(window_, &info)) {
                XMoveResizeWindow(info.info.x11.display, info.info.x11.window, bounds.x, bounds.y,
                                  static_cast<unsigned>(bounds.w), static_cast<unsigned>(bounds.h));
                XRaiseWindow(info.info.x11.display, info.info.x11.window);
                XSync(info.info.x11.display, False);
            }
        } else if (windowed_.w > 0 && windowed_.h > 0) {
            // SDL keeps the fullscreen size as its idea of the window; setting the size asks
            // the server and takes what it really has.
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }
    RefreshView();
}

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

WindowSize SdlWindow::WindowedSize() const {
    if (IsFullscreen() && windowed_.w > 0 && windowed_.h > 0) return {windowed_.w, windowed_.h};
    WindowSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

void SdlWindow::Rumble(float lowFrequency01, float highFrequency01, std::uint32_t milliseconds) {
    if (controllers_.empty()) return;
    auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    // Controllers without motors refuse; there is nothing to fall back to.
    SDL_GameControllerRumble(controllers_.front(), strength(lowFrequency01), strength(highFrequency01),
                             milliseconds);
}

std::span<const InputEvent> SdlWindow::PollEvents() {
    events_.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event);
    return events_;
}

Vector2 SdlWindow::UnitsToPixels(float x, float y) const {
    int uw = 0, uh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &uw, &uh);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    if (uw <= 0 || uh <= 0) return {x, y};
    return {x * static_cast<float>(pw) / static_cast<float>(uw), y * static_cast<float>(ph) / static_cast<float>(uh)};
}

void SdlWindow::PushPointer(InputEventType type, PointerSource source, std::int64_t finger, Vector2 pixel) {
    InputEvent e;
    e.type = type;
    e.source = source;
    e.fingerId = finger;
    e.position = View().OutputToViewBottomLeft(pixel);
    events_.push_back(e);
}

void SdlWindow::OpenController(int deviceIndex) {
    // SDL announces controllers present at start-up too; one may already be open.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (SDL_GameControllerFromInstanceID(id)) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.push_back(c);
        Log::Info(std::string("game controller attached: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
    }
}

void SdlWindow::CloseController(SDL_JoystickID instance) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance;
    });
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(*it);
    controllers_.erase(it);
}

void SdlWindow::Translate(const SDL_Event& event) {
    auto push = [this](InputEventType type) {
        InputEvent e;
        e.type = type;
        events_.push_back(e);
        return &events_.back();
    };
    switch (event.type) {
        case SDL_QUIT:
            // Closing the last window sends both a close and a quit: report one.
            if (!quitRequested_) push(InputEventType::Quit);
            quitRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != SDL_GetWindowID(window_)) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    if (!quitRequested_) push(InputEventType::Quit);
                    quitRequested_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: push(InputEventType::FocusGained); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: push(InputEventType::FocusLost); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    RefreshView();
                    push(InputEventType::Resized)->viewSize = View().ViewSize();
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            PushPointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
                        PointerSource::Mouse, 0,
                        UnitsToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            PushPointer(InputEventType::PointerMove, PointerSource::Mouse, 0,
                        UnitsToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions are fractions of the window.
            int pw = 0, ph = 0;
            SDL_GetWindowSizeInPixels(window_, &pw, &ph);
            const InputEventType type = event.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                                        : event.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                                     : InputEventType::PointerMove;
            PushPointer(type, PointerSource::Touch, static_cast<std::int64_t>(event.tfinger.fingerId),
                        {event.tfinger.x * static_cast<float>(pw), event.tfinger.y * static_cast<float>(ph)});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Alt+Enter is the desktop's other fullscreen key; the game never sees its Return,
            // which would resume a paused run.
            const SDL_Keycode sym = event.key.keysym.sym;
            if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT)) {
                if (event.type == SDL_KEYDOWN && !event.key.repeat) SetFullscreen(!IsFullscreen());
                break;
            }
            Key key;
            if (event.key.repeat || !MapKey(event.key.keysym.sym, key)) break;
            const bool down = event.type == SDL_KEYDOWN;
            push(down ? InputEventType::KeyDown : InputEventType::KeyUp)->key = key;
            if (down && key == Key::F11) SetFullscreen(!IsFullscreen());
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // B backs out as Esc does: it pauses and resumes.
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                push(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::KeyDown : InputEventType::KeyUp)->key =
                    Key::Escape;
                break;
            }
            if (event.cbutton.button != SDL_CONTROLLER_BUTTON_A) break;
            push(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::GamepadADown : InputEventType::GamepadAUp);
            break;
        default: break;
    }
}

}  // namespace engine
