// Game controllers in a running engine: one plugged in before the launch and one plugged in
// during play are both opened, and the engine's rumble reaches the first one's motors. SDL's
// virtual joysticks stand in for real pads. Needs an X display (Xvfb in CI).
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

struct Motors {
    int calls = 0;
    Uint16 low = 0, high = 0;
};

int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* m = static_cast<Motors*>(userdata);
    ++m->calls;
    m->low = low;
    m->high = high;
    return 0;
}

class GameControllers : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
        setenv("ALSOFT_DRIVERS", "null", 0);  // the engine opens its sound too; nothing plays
        // The joystick subsystem of the test itself, so pads can be plugged in before the
        // engine exists.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override {
        engine_.reset();
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        test::KeepLoadedLibrariesMapped();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    // A pad with the usual buttons and sticks, which SDL maps as a game controller itself.
    static void PlugIn(Motors& motors, const char* name) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        desc.userdata = &motors;
        desc.Rumble = RecordRumble;
        ASSERT_GE(SDL_JoystickAttachVirtualEx(&desc), 0) << SDL_GetError();
    }
    void Launch() {
        EngineSettings s;
        s.headless = false;
        std::string error;
        engine_ = Engine::Create(s, error);
        ASSERT_NE(engine_, nullptr) << error;
    }
    // Frames until the window has opened `count` controllers.
    bool FramesUntilOpened(std::size_t count) {
        for (int i = 0; i < 50; ++i) {
            engine_->Frame();
            if (engine_->window()->ControllerCount() == count) return true;
            SDL_Delay(5);
        }
        return false;
    }
    std::unique_ptr<Engine> engine_;
};

TEST_F(GameControllers, PadsPluggedInBeforeAndDuringPlayAreOpenedAndTheFirstRumbles) {
    Motors first, second;
    PlugIn(first, "pad plugged in before the launch");
    Launch();
    ASSERT_TRUE(FramesUntilOpened(1)) << "the pad plugged in before the launch was never opened";
    EXPECT_TRUE(engine_->window()->HasGameController());

    engine_->Rumble(0.5f, 200);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.low, 0x7FFF);
    EXPECT_EQ(first.high, 0x7FFF);

    PlugIn(second, "pad plugged in during play");
    ASSERT_TRUE(FramesUntilOpened(2)) << "the pad plugged in during play was never opened";
    // The first one attached keeps the rumble.
    engine_->Rumble(1, 200);
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(first.low, 0xFFFF);
    EXPECT_EQ(second.calls, 0);
}

}  // namespace
