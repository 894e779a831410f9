#include "engine/scene/Engine.h"

#include <chrono>
#include <optional>

#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessClock.h"
#include "engine/base/Installed.h"
#include "engine/base/QuitSignal.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/FramePacer.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SdlWindow.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;

double Now() {
    using namespace std::chrono;
    static const steady_clock::time_point origin = steady_clock::now();
    return duration<double>(steady_clock::now() - origin).count();
}

// The engine's own keys in the preference store, beside the game's.
constexpr std::string_view kWindowWidthKey = "WindowWidth";
constexpr std::string_view kWindowHeightKey = "WindowHeight";
constexpr std::string_view kWindowFullscreenKey = "WindowFullscreen";

KeyCode ToKeyCode(Key k) {
    switch (k) {
        case Key::Space: return KeyCode::Space;
        case Key::Escape: return KeyCode::Escape;
        case Key::P: return KeyCode::P;
        case Key::F11: return KeyCode::F11;
        case Key::Return: return KeyCode::Return;
        case Key::Left: return KeyCode::Left;
        case Key::Right: return KeyCode::Right;
        case Key::Up: return KeyCode::Up;
        case Key::Down: return KeyCode::Down;
    }
    return KeyCode::Count;
}
}  // namespace

std::unique_ptr<Engine> Engine::Create(const EngineSettings& settings, std::string& error) {
    std::unique_ptr<Engine> e(new Engine());
    e->settings_ = settings;
    // Opened first: the window opens as the last launch left it.
    PreferenceStore prefs = settings.dataFolder.empty()
                                ? PreferenceStore::InMemory()
                                : PreferenceStore::Open(settings.dataFolder / PreferenceStore::kDefaultFileName);
    // The sound device opens beside the window and its renderer; neither waits for the other.
    std::optional<OpenAlAudioBackend::Opening> audio;
    if (!settings.headless) audio = OpenAlAudioBackend::CreateAsync();
    if (settings.headless) {
        e->renderer_ = std::make_unique<HeadlessRenderBackend>();
    } else {
        WindowSettings ws;
        WindowPlacement& place = ws.placement;
        if (prefs.HasKey(kWindowWidthKey) && prefs.HasKey(kWindowHeightKey))
            place.remembered = WindowSize{prefs.GetInt(kWindowWidthKey), prefs.GetInt(kWindowHeightKey)};
        if (prefs.HasKey(kWindowFullscreenKey)) place.rememberedFullscreen = prefs.GetInt(kWindowFullscreenKey) != 0;
        place.asked = settings.windowSize;
        place.askedFullscreen = settings.fullscreen;
        e->window_ = SdlWindow::Create(ws, error);
        if (!e->window_) return nullptr;
        e->keptSize_ = e->window_->WindowedSize();
        e->keptFullscreen_ = e->window_->IsFullscreen();
        RenderSettings rs;
        if (!settings.fontPath.empty()) rs.fontPath = settings.fontPath;
        auto r = SdlRenderBackend::Create(*e->window_, rs, error);
        if (!r) return nullptr;
        e->renderer_ = std::move(r);
    }
    // Texts are measured outside drawing too (laying labels out), with the fonts that draw them.
    Installed<RenderBackend>::Set(e->renderer_.get());
    e->runtime_ = std::make_unique<SceneRuntime>();
    Systems& systems = e->runtime_->systems();
    systems.screen.size = e->renderer_->ViewSize();
    systems.audio.Use(audio ? audio->Take() : nullptr);
    systems.prefs = std::move(prefs);
    systems.random.InitState(settings.seed);

    // Real-time waits read the sum of the frames' real deltas rather than the wall clock, so
    // a run depends only on its recorded deltas and input and replays exactly.
    Engine* raw = e.get();
    e->runtime_->onInput = [raw] { Input::SetFrame(raw->frameInput_); };
    e->runtime_->onRender = [raw] {
        if (raw->settings_.headless && !raw->settings_.drawHeadless && raw->pendingScreenshot_.empty()) return;
        bool saved = raw->runtime_->DrawFrame(*raw->renderer_, raw->pendingScreenshot_);
        if (!raw->pendingScreenshot_.empty()) {
            raw->screenshotOk_ = saved;
            raw->pendingScreenshot_.clear();
        }
    };
    gEngine = raw;
    return e;
}

Engine::~Engine() {
    // The runtime (its objects, then its systems: the audio device among them) before the
    // renderer, and that before the window it draws in.
    runtime_.reset();
    if (Installed<RenderBackend>::Find() == renderer_.get()) Installed<RenderBackend>::Set(nullptr);
    renderer_.reset();
    window_.reset();
    if (gEngine == this) gEngine = nullptr;
}

Engine* Engine::Current() { return gEngine; }

FrameInput Engine::CollectWindowInput() {
    FrameInput in;
    in.pointerHeld = lastInput_.pointerHeld;
    in.keysHeld = lastInput_.keysHeld;
    in.pointerPosition = lastInput_.pointerPosition;
    auto press = [&] {
        if (pointerHolders_++ == 0) in.pointerPressed = true;
        in.pointerHeld = true;
    };
    auto release = [&] {
        if (pointerHolders_ > 0 && --pointerHolders_ == 0) {
            in.pointerReleased = true;
            in.pointerHeld = false;
        }
    };
    bool resized = false;
    for (const InputEvent& ev : window_->PollEvents()) {
        switch (ev.type) {
            case InputEventType::PointerDown:
                in.pointerPosition = ev.position;
                press();
                break;
            case InputEventType::PointerUp:
                in.pointerPosition = ev.position;
                release();
                break;
            case InputEventType::PointerMove: in.pointerPosition = ev.position; break;
            case InputEventType::KeyDown: {
                KeyCode k = ToKeyCode(ev.key);
                if (k == KeyCode::Count) break;
                in.PressKey(k);
                if (k == KeyCode::Space) press();
                break;
            }
            case InputEventType::KeyUp: {
                KeyCode k = ToKeyCode(ev.key);
                if (k == KeyCode::Count) break;
                in.keysHeld &= ~(1u << unsigned(k));
                if (k == KeyCode::Space) release();
                break;
            }
            case InputEventType::GamepadADown: press(); break;
            case InputEventType::GamepadAUp: release(); break;
            case InputEventType::FocusLost: in.focusLost = true; break;
            case InputEventType::Quit: in.quit = true; break;
            case InputEventType::Resized: resized = true; break;
            case InputEventType::FocusGained: break;
        }
    }
    RememberWindow(resized);
    lastInput_ = in;
    return in;
}

void Engine::RememberWindow(bool resized) {
    // Only what changed is written: a launch's --fullscreen, --windowed or --window-size is
    // for that launch, and stays so unless the player toggles or resizes during it. Going
    // fullscreen and back returns to the kept size, which is then not written again.
    PreferenceStore& prefs = runtime_->systems().prefs;
    const bool fullscreen = window_->IsFullscreen();
    if (fullscreen != keptFullscreen_) {
        keptFullscreen_ = fullscreen;
        prefs.SetInt(kWindowFullscreenKey, fullscreen ? 1 : 0);
    }
    if (!resized || fullscreen) return;
    const WindowSize size = window_->WindowedSize();
    if (size == keptSize_ || size.width <= 0 || size.height <= 0) return;
    keptSize_ = size;
    prefs.SetInt(kWindowWidthKey, size.width);
    prefs.SetInt(kWindowHeightKey, size.height);
}

void Engine::Frame(const std::string& screenshotPath) {
    pendingScreenshot_ = screenshotPath;
    double now = Now();
    double delta = settings_.headless ? settings_.headlessFrameTime
                                      : (lastFrameStart_ < 0 ? 1.0 / 60.0 : now - lastFrameStart_);
    if (!settings_.headless && lastFrameStart_ >= 0) stats_.frameMs.push_back(float(delta * 1000.0));
    lastFrameStart_ = now;
    FrameFeed feed{delta, settings_.headless ? FrameInput{} : CollectWindowInput()};
    if (frameHook) feed = frameHook(feed.delta, feed.input);
    if (feed.input.quit) quit_ = true;
    frameInput_ = feed.input;
    runtime_->Frame(feed.delta);
    if (!settings_.headless) stats_.workMs.push_back(float((Now() - now) * 1000.0));
    ++frames_;
    // What a player waits for from the launch: loading the program and its libraries too.
    if (frames_ == 1) {
        stats_.firstFrameMs = ProcessClock::SecondsSinceStart() * 1000.0;
        // Not needed to show the first frame, and scanning the input devices would delay it.
        if (window_) window_->StartControllers();
    }
    if (afterFrame) afterFrame();
}

bool Engine::QuitRequested() const { return quit_ || QuitSignal::Requested(); }

bool Engine::Run(long maxFrames, const std::string& screenshotPath) {
    FramePacer pacer(Application::targetFrameRate());
    while (!QuitRequested() && (maxFrames <= 0 || frames_ < maxFrames)) {
        bool last = maxFrames > 0 && frames_ + 1 >= maxFrames;
        Frame(last ? screenshotPath : std::string{});
        if (!settings_.headless) {
            pacer.SetTargetFrameRate(Application::targetFrameRate());
            pacer.Wait();
        }
    }
    // Closed before the frame limit: one more frame for the picture.
    if (!screenshotPath.empty() && (maxFrames <= 0 || frames_ < maxFrames)) Frame(screenshotPath);
    return screenshotOk_;
}

void Engine::Rumble(float strength01, uint32_t milliseconds) {
    if (window_) window_->Rumble(strength01, strength01, milliseconds);
}

}  // namespace engine
