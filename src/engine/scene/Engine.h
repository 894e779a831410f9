#pragma once
// The running engine: the object world plus its back ends (window and drawing, audio,
// preference store) and the main loop. Windowed, it reads the window's input and paces
// itself to the target frame rate; headless, every frame is 1/60 s and has no input of its
// own. The frame hook may replace both (scripts, replays, the autoplayer). One engine at a
// time.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/WindowPlacement.h"
#include "engine/scene/Input.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

class RenderBackend;
class SdlWindow;

struct EngineSettings {
    bool headless = true;
    std::filesystem::path dataFolder;  // where the preference store lives; empty: in memory
    std::string fontPath;              // empty: the default CJK font
    uint64_t seed = 0;
    double headlessFrameTime = 1.0 / 60.0;
    bool drawHeadless = false;  // run the drawing code against the null back end too
    // This launch's window, over what the preference store remembers from the last one.
    std::optional<WindowSize> windowSize;
    std::optional<bool> fullscreen;
};

// What a frame runs on: its real delta (seconds) and its input.
struct FrameFeed {
    double delta = 0;
    FrameInput input;
};

struct FrameStats {
    std::vector<float> frameMs;  // real time of each frame, windowed runs
    std::vector<float> workMs;   // of that, the time spent running and drawing it
    double firstFrameMs = -1;    // from the process's start to the end of the first frame (presented, in a window)
};

class Engine {
public:
    // Null when a window was asked for and cannot be made; `error` says why in one line. A
    // missing font or renderer has been logged; a missing display ("cannot open a window")
    // is left to the caller, which knows how to play without one.
    static std::unique_ptr<Engine> Create(const EngineSettings& settings, std::string& error);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    SceneRuntime& runtime() { return *runtime_; }
    RenderBackend& renderer() { return *renderer_; }
    SdlWindow* window() { return window_.get(); }
    bool headless() const { return settings_.headless; }
    const EngineSettings& settings() const { return settings_; }

    // Called once at the start of each frame, before any of the game runs, with the frame's
    // real delta and the window's input (an empty one when headless); what it returns is what
    // the frame runs on. A returned quit ends the run after this frame.
    std::function<FrameFeed(double realDelta, const FrameInput& window)> frameHook;
    // Called after each frame.
    std::function<void()> afterFrame;

    // Runs one frame; a screenshot path saves that frame's picture.
    void Frame(const std::string& screenshotPath = {});
    // Runs until quit (window closed, Quit called, SIGINT or SIGTERM once QuitSignal is
    // installed) or maxFrames (0: no limit). The screenshot, if asked for, is of the last
    // frame. Returns false if saving it failed.
    bool Run(long maxFrames, const std::string& screenshotPath = {});
    void Quit() { quit_ = true; }
    bool QuitRequested() const;
    long frameCount() const { return frames_; }
    const FrameStats& stats() const { return stats_; }
    // Vibration stand-in: rumbles the first game controller, if any.
    void Rumble(float strength01, uint32_t milliseconds);

private:
    Engine() = default;
    FrameInput CollectWindowInput();
    // Keeps the window's size and fullscreen state in the preference store when the player
    // has changed them.
    void RememberWindow(bool resized);

    EngineSettings settings_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<RenderBackend> renderer_;
    std::unique_ptr<SceneRuntime> runtime_;
    FrameInput lastInput_;   // the window's, for what is still held
    FrameInput frameInput_;  // what the frame that runs reads
    int pointerHolders_ = 0;
    bool quit_ = false;
    long frames_ = 0;
    double lastFrameStart_ = -1;
    std::string pendingScreenshot_;
    bool screenshotOk_ = true;
    FrameStats stats_;
    WindowSize keptSize_;    // the windowed size as last remembered or opened with
    bool keptFullscreen_ = false;
};

}  // namespace engine
