// The window opens as the last launch left it: one engine after another on the same data
// folder, as the game is launched again. Needs an X display (Xvfb in CI): no window manager
// there, so every fullscreen switch goes through the path the game itself carries out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "TestWindow.h"
#include "engine/render/SdlWindow.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

class WindowMemory : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
        setenv("ALSOFT_DRIVERS", "null", 0);  // the engine opens its sound too; nothing plays
        folder_ = std::filesystem::path(testing::TempDir()) / ("facet-window-memory-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override {
        test::KeepLoadedLibrariesMapped();
        std::filesystem::remove_all(folder_);
    }
    std::unique_ptr<Engine> Launch(std::optional<bool> fullscreen = {}) {
        EngineSettings s;
        s.headless = false;
        s.dataFolder = folder_;
        s.fullscreen = fullscreen;
        std::string error;
        auto e = Engine::Create(s, error);
        EXPECT_NE(e, nullptr) << error;
        if (e) {
            e->frameHook = [this](double delta, const FrameInput& window) {
                keysPressed_ |= window.keysPressed;
                return FrameFeed{delta, window};
            };
        }
        return e;
    }
    // A few frames for the window system to carry a change out and the engine to see it.
    static void Settle(Engine& e) {
        for (int i = 0; i < 20; ++i) {
            e.Frame();
            SDL_Delay(5);
        }
    }
    static void PressKey(Engine& e, SDL_Keycode key, Uint16 mod) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.key.windowID = SDL_GetWindowID(e.window()->Handle());
            ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            ev.key.keysym.sym = key;
            ev.key.keysym.mod = mod;
            SDL_PushEvent(&ev);
        }
        Settle(e);
    }
    static void ExpectWindowed(Engine& e, int width, int height) {
        ASSERT_FALSE(e.window()->IsFullscreen());
        int w = 0, h = 0;
        e.window()->PixelSize(w, h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        EXPECT_EQ(e.window()->View().ViewSize(), Letterbox::Fit(width, height).ViewSize()) << "letterboxed";
    }

    std::filesystem::path folder_;
    uint32_t keysPressed_ = 0;
};

TEST_F(WindowMemory, SizeAndFullscreenCarryOverAndAltEnterTogglesAsF11Does) {
    {
        auto first = Launch();
        ASSERT_TRUE(first);
        ExpectWindowed(*first, 540, 960);
        first->window()->SetSize(600, 800);  // the player drags the window's edge
        Settle(*first);
    }
    {
        // --windowed: the remembered state is not fullscreen anyway; the size is the last one.
        auto second = Launch(false);
        ASSERT_TRUE(second);
        ExpectWindowed(*second, 600, 800);
        PressKey(*second, SDLK_RETURN, KMOD_LALT);
        EXPECT_TRUE(second->window()->IsFullscreen()) << "Alt+Enter";
        PressKey(*second, SDLK_F11, KMOD_NONE);
        EXPECT_FALSE(second->window()->IsFullscreen()) << "F11";
        ExpectWindowed(*second, 600, 800);
        PressKey(*second, SDLK_KP_ENTER, KMOD_RALT);
        EXPECT_TRUE(second->window()->IsFullscreen()) << "Alt+Enter on the keypad";
        EXPECT_EQ(keysPressed_ & (1u << unsigned(KeyCode::Return)), 0u) << "Alt+Enter is not a Return for the game";
    }
    {
        // Toggled during the last launch, so remembered; --windowed is for this launch only.
        auto third = Launch(false);
        ASSERT_TRUE(third);
        ExpectWindowed(*third, 600, 800);
    }
    {
        auto fourth = Launch();
        ASSERT_TRUE(fourth);
        EXPECT_TRUE(fourth->window()->IsFullscreen());
        PressKey(*fourth, SDLK_F11, KMOD_NONE);
        ExpectWindowed(*fourth, 600, 800);  // the size it had before going fullscreen
    }
}

}  // namespace
