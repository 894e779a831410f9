/*
 * Feeds made-up SDL events into the queue of a real window and checks the InputEvents that
 * PollEvents returns: positions turned into view pixels, unwanted input dropped, a controller's B
 * turned into Escape. Each fixture test opens its own window and first drains what opening it
 * queued, so that pushed input can be compared by order and count. The last test checks how Create
 * fails when there is no display.
 */
#include "engine/render/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "TestWindow.h"

namespace engine {
namespace {

class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = test::OpenTestWindow(error);
        ASSERT_TRUE(window) << error;
        window->PollEvents();  // what opening the window queued
    }
    // Runs before the fixture's window member is destroyed, so this call comes ahead of closing
    // the window.
    void TearDown() override { test::KeepLoadedLibrariesMapped(); }
    // Waits for the window system to carry out a resize.
    void ResizeTo(int width, int height) {
        window->SetSize(width, height);
        for (int i = 0; i < 300; ++i) {
            window->PollEvents();
            const Letterbox box = window->View();
            if (box.x * 2 + box.width == width && box.y * 2 + box.height == height) return;
            SDL_Delay(10);
        }
        // FAIL returns only from this helper; the calling test carries on and is still marked as
        // failed.
        FAIL() << "window never became " << width << "x" << height;
    }
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    // The last argument names the source device; SDL_TOUCH_MOUSEID marks a mouse event that SDL
    // made from a touch.
    void Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window->Handle());
        e.button.which = which;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Here x and y are fractions of the window from 0 to 1, measured from the top-left, not
    // pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = SDL_GetWindowID(window->Handle());
        Push(e);
    }
    void Keyboard(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window->Handle());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = key;
        Push(e);
    }
    // The window's own events (focus, motion from the real pointer) are not ours to check.
    std::vector<InputEvent> InputOnly() {
        std::vector<InputEvent> out;
        // Polling empties the queue, so a second call returns only later events. Touch moves stay
        // in; only moves from the mouse are dropped, since the real pointer can cause them.
        for (const InputEvent& e : window->PollEvents())
            if (e.type != InputEventType::FocusGained && e.type != InputEventType::FocusLost &&
                e.type != InputEventType::Resized && !(e.type == InputEventType::PointerMove && e.source == PointerSource::Mouse))
                out.push_back(e);
        return out;
    }

    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, PointerAndKeysArriveInViewPixelsFromTheBottomLeft) {
    ResizeTo(1080, 960);  // view 540 × 960 with 270 px bars left and right
    // Output y runs down and view y runs up: (270, 960) is the view's bottom-left corner and
    // becomes (0, 0), while (810, 0) further down becomes (540, 960).
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 960);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 500, 500);                // not the game's button
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 500, 500, SDL_TOUCH_MOUSEID);  // a touch's echo
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 810, 0);
    // A press on a bar is still delivered, with x = 10 - 270 = -260.
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 480);                  // on a bar
    // 0.25 of 960 is 240 from the top, which is 720 from the bottom; 0.5 of 1080 less the 270 px
    // bar gives x 270.
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    Keyboard(SDL_KEYDOWN, SDLK_SPACE);
    Keyboard(SDL_KEYDOWN, SDLK_SPACE, true);  // auto-repeat
    Keyboard(SDL_KEYDOWN, SDLK_a);            // not a game key
    Keyboard(SDL_KEYUP, SDLK_SPACE);
    Keyboard(SDL_KEYDOWN, SDLK_ESCAPE);

    // Of the 13 events pushed, nine come out: the right button, the touch's echo, the auto-repeat
    // and the letter key are dropped.
    struct Expected {
        InputEventType type;
        PointerSource source;
        Vector2 position;
        std::optional<Key> key;
    } expected[] = {
        {InputEventType::PointerDown, PointerSource::Mouse, {0, 0}, {}},
        {InputEventType::PointerUp, PointerSource::Mouse, {540, 960}, {}},
        {InputEventType::PointerDown, PointerSource::Mouse, {-260, 480}, {}},
        {InputEventType::PointerDown, PointerSource::Touch, {270, 720}, {}},
        {InputEventType::PointerMove, PointerSource::Touch, {270, 480}, {}},
        {InputEventType::PointerUp, PointerSource::Touch, {270, 480}, {}},
        {InputEventType::KeyDown, PointerSource::Mouse, {}, Key::Space},
        {InputEventType::KeyUp, PointerSource::Mouse, {}, Key::Space},
        {InputEventType::KeyDown, PointerSource::Mouse, {}, Key::Escape},
    };
    const std::vector<InputEvent> events = InputOnly();
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].type, expected[i].type);
        // For key rows only the type and key are compared; their source and position are fillers.
        if (expected[i].key) {
            EXPECT_EQ(events[i].key, *expected[i].key);
            continue;
        }
        EXPECT_EQ(events[i].source, expected[i].source);
        EXPECT_NEAR(events[i].position.x, expected[i].position.x, 0.01f);
        EXPECT_NEAR(events[i].position.y, expected[i].position.y, 0.01f);
        if (expected[i].source == PointerSource::Touch) {
            EXPECT_EQ(events[i].fingerId, 7);
        }
    }
}

// A game controller's A is the primary button; its B backs out as Esc does.
TEST_F(SdlWindowTest, ControllerBArrivesAsEscape) {
    // Six events go in and four come out, because X yields nothing.
    for (Uint8 button : {Uint8(SDL_CONTROLLER_BUTTON_A), Uint8(SDL_CONTROLLER_BUTTON_B), Uint8(SDL_CONTROLLER_BUTTON_X)})
        for (Uint32 type : {Uint32(SDL_CONTROLLERBUTTONDOWN), Uint32(SDL_CONTROLLERBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.button = button;
            e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            Push(e);
        }
    const std::vector<InputEvent> events = InputOnly();
    const InputEventType expected[] = {InputEventType::GamepadADown, InputEventType::GamepadAUp,
                                       InputEventType::KeyDown, InputEventType::KeyUp};
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].type, expected[i]);
        // The first two events are A's, so the key is checked from B's pair on.
        if (i >= 2) {
            EXPECT_EQ(events[i].key, Key::Escape);
        }
    }
}

TEST_F(SdlWindowTest, ClosingTheWindowIsOneQuit) {
    // SDL can report one closing both as a window event and as a quit, so both are queued before a
    // single poll.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = SDL_GetWindowID(window->Handle());
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    int quits = 0;
    for (const InputEvent& e : window->PollEvents()) quits += e.type == InputEventType::Quit;
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(window->QuitRequested());
}

TEST_F(SdlWindowTest, RumbleWithoutAControllerDoesNothing) {
    if (window->HasGameController()) GTEST_SKIP() << "a game controller is attached";
    window->Rumble(1, 1, 100);
}

TEST(SdlWindowWithoutDisplay, FailsWithAOneLineReason) {
    struct Saved {
        const char* name;
        // An optional tells a variable that was unset from one set to an empty string, so each is
        // put back as it was.
        std::optional<std::string> value;
    } saved[] = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"SDL_VIDEODRIVER", {}}};
    // Values are copied before the changes below, since getenv's pointer may not survive setenv or
    // unsetenv.
    for (Saved& s : saved)
        if (const char* v = std::getenv(s.name)) s.value = v;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Naming x11 keeps SDL from choosing another driver that could work without a display.
    setenv("SDL_VIDEODRIVER", "x11", 1);

    std::string error;
    const auto window = SdlWindow::Create({}, error);
    // Restored before the checks, so later tests in the same process see the old environment even
    // when these fail.
    for (const Saved& s : saved)
        s.value ? setenv(s.name, s.value->c_str(), 1) : unsetenv(s.name);

    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("cannot open a window"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace engine
