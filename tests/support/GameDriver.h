#pragma once
// The real game scene, headless, built the way `facet` builds it, driven by a scripted finger
// and keyboard. Whole-game tests use it to check what depends on how the scene is put
// together: references between objects, the order of building, overlays, layers.
//
// Like `facet`, it opens the loading scene and runs its frames (about 105, see loadingFrames)
// until the game scene has replaced it: the driver hands the game over in the frame the game
// scene's objects woke, before any of them started.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdAsyncThreadCallMainThread.h"
#include "ads/AdCore.h"
#include "ads/AdManager.h"
#include "ads/VideoAdBase.h"
#include "content/Scenes.h"
#include "core/EnumClass.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/RectTransform.h"
#include "platform/adsdk/AdSdk.h"
#include "platform/settings/SettingsFile.h"
#include "platform/storesdk/StoreSdk.h"
#include "play/AimOperate.h"
#include "store/TapManager.h"
#include "ui/UIEventListener.h"
#include "ui/UIStart.h"

namespace support {

// How the game is launched.
struct GameSetup {
    uint64_t seed = 99;
    // How the rewarded-video stand-in behaves; its built-in values give a video that is always there.
    adsdk::SdkConfig sdk{};
    // The settings file's power bar section (the aim pick-up's share of the fills).
    platform::PowerbarSettings powerbar{};
    // The store ids and the store SDK stand-in's answers (its web page template among them).
    platform::StoreSettings store{};
    storesdk::StoreSdkConfig storesdk{};
    // Runs once the engine and its (empty, in-memory) preference store exist, before the scene
    // is built: what a launch finds saved, such as a best score.
    std::function<void()> beforeScene;
    // Runs once the first scene (the loading scene) is open, before its first frame.
    std::function<void()> onFirstScene;
};

class GameDriver {
public:
    // The ad and store sides start afresh for every driver, as in a new process. No browser
    // opens: the store pages the game asks for are kept in OpenedUrls.
    explicit GameDriver(const GameSetup& setup = {}) {
        ResetAds();
        ResetStore();
        platform::AppSettings settings;
        settings.adsdk = setup.sdk;
        settings.powerbar = setup.powerbar;
        settings.store = setup.store;
        settings.storesdk = setup.storesdk;
        platform::SettingsFile::Use(settings);
        storesdk::StoreSdk::Shared().SetUrlOpener([this](const std::string& url) {
            openedUrls_.push_back(url);
            return true;
        });
        engine::EngineSettings s;
        s.headless = true;
        s.seed = setup.seed;
        std::string error;
        engine_ = engine::Engine::Create(s, error);
        engine_->frameHook = [this](double realDelta, const engine::FrameInput&) {
            engine::FrameFeed feed{realDelta, next_};
            next_.pointerPressed = next_.pointerReleased = false;
            next_.keysPressed = 0;
            next_.keysHeld = 0;
            if (releaseNext_) {
                next_.pointerReleased = true;
                next_.pointerHeld = false;
                releaseNext_ = false;
            }
            return feed;
        };
        if (setup.beforeScene) setup.beforeScene();
        content::OpenFirstScene(*engine_);
        if (setup.onFirstScene) setup.onFirstScene();
        while (engine::SceneManager::ActiveSceneName() != kGameScene && loadingFrames_ < kLoadingLimit) {
            engine_->Frame();
            ++loadingFrames_;
        }
    }
    ~GameDriver() {
        engine_.reset();
        ResetStore();
        ResetAds();
    }
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    engine::Engine& engine() { return *engine_; }
    // The store pages the game had the browser open, in order.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    // The frames the loading scene ran before the game scene replaced it.
    [[nodiscard]] int loadingFrames() const { return loadingFrames_; }
    [[nodiscard]] bool InGameScene() const { return engine::SceneManager::ActiveSceneName() == kGameScene; }

    template <class T>
    T* Find(bool includeInactive = false) {
        return engine::SceneRuntime::Current().FindObjectOfType<T>(includeInactive);
    }

    // A tap: press in one frame, release in the next, then `settle` more frames.
    void Tap(engine::Vector2 screen, int settle = 2) {
        next_.pointerPosition = screen;
        next_.pointerPressed = true;
        next_.pointerHeld = true;
        releaseNext_ = true;
        Frames(1 + settle);
    }
    // A click whose press and release fall in one frame (a fast mouse, a short touch).
    void QuickTap(engine::Vector2 screen, int settle = 2) {
        next_.pointerPosition = screen;
        next_.pointerPressed = true;
        next_.pointerReleased = true;
        next_.pointerHeld = false;
        Frames(1 + settle);
    }
    // A press held for `frames` frames before it is released.
    void HeldTap(engine::Vector2 screen, int frames, int settle = 2) {
        next_.pointerPosition = screen;
        next_.pointerPressed = true;
        next_.pointerHeld = true;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            next_.pointerHeld = true;
        }
        releaseNext_ = true;
        Frames(1 + settle);
    }
    void PressKey(engine::KeyCode key, int settle = 2) {
        next_.PressKey(key);
        Frames(1 + settle);
    }
    // A key pressed and let go a frame later, as the window reports it: Space also presses the
    // primary pointer, where the pointer is.
    void KeyTap(engine::KeyCode key, int settle = 2) {
        next_.PressKey(key);
        if (key == engine::KeyCode::Space) {
            next_.pointerPressed = true;
            next_.pointerHeld = true;
            releaseNext_ = true;
        }
        Frames(1 + settle);
    }
    // A key held for `frames` frames; Space presses the pointer meanwhile, as the window does.
    void HeldTapKey(engine::KeyCode key, int frames, int settle = 2) {
        next_.PressKey(key);
        if (key == engine::KeyCode::Space) {
            next_.pointerPressed = true;
            next_.pointerHeld = true;
        }
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            next_.keysHeld |= 1u << unsigned(key);
            next_.pointerHeld = key == engine::KeyCode::Space;
        }
        if (key == engine::KeyCode::Space) releaseNext_ = true;
        Frames(1 + settle);
    }
    // Where the next taps and key presses point, without pressing.
    void MovePointer(engine::Vector2 screen) { next_.pointerPosition = screen; }

    static engine::Vector2 ScreenCenterOf(const engine::GameObject& element) {
        return engine::Canvas::CanvasToScreen(element.GetComponent<engine::RectTransform>()->CanvasCenter());
    }
    void TapButton(const UIEventListener* button, int settle = 2) {
        if (button) Tap(ScreenCenterOf(button->gameObject()), settle);
    }

    // Presses the title's start button and waits until the ball may be fired.
    bool StartRun(int settle = 2) {
        UIStart* start = Find<UIStart>();
        AimOperate* aim = Find<AimOperate>();
        if (!start || !aim) return false;
        TapButton(start->BtnStartListener.Get(), settle);
        return Until([&] { return aim->eGameState == EnumClass::e_After_Start; });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame();
    }
    // Runs frames until the condition holds; false after `limit` frames.
    bool Until(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine_->Frame();
        }
        return done();
    }

private:
    static void ResetAds() {
        adsdk::AdSdk::ResetForTests();  // first: its thread calls into the video wrapper
        VideoAdBase::ResetForTests();
        AdCore::ResetForTests();
        AdManager::ResetForTests();
        AdAsyncThreadCallMainThread::ResetForTests();
        platform::SettingsFile::ResetForTests();
    }

    static void ResetStore() {
        storesdk::StoreSdk::ResetForTests();  // first: its answers call into the store services
        TapManager::ResetForTests();
    }

    static constexpr const char* kGameScene = "Game";
    static constexpr int kLoadingLimit = 600;  // a load that never ends is the test's failure, not a hang

    std::unique_ptr<engine::Engine> engine_;
    int loadingFrames_ = 0;
    std::vector<std::string> openedUrls_;
    engine::FrameInput next_;
    bool releaseNext_ = false;
};

}  // namespace support
