// The size and fullscreen state the window opens with, from what the last launch left, what
// this launch's command line asks and the screen it opens on.
#include "engine/render/WindowPlacement.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// An asked size wins and is taken as given. Otherwise the remembered size, or 540x960 without one,
// is cut to the screen and then raised to at least 90x160. The order matters: 600x800 on a 60x100
// screen is cut to 60x100, then raised to 90x160.
TEST(WindowPlacement, RememberedSizeWithinTheScreenAndFlagsForThisLaunch) {
    const WindowSize screen{1280, 1000};  // usable bounds: the desktop minus its panels
    struct Case {
        const char* what;
        // A field left out means not known or not asked, which differs from false: askedFullscreen
        // = false overrides a remembered true, while leaving it out keeps the remembered state. An
        // unknown or empty screen sets no limit.
        WindowPlacement in;
        // The size is checked for fullscreen openings too, as it still has to be chosen. Width and
        // height are limited separately, so 540x960 on a 1024x740 screen becomes 540x740 and the
        // shape is not kept.
        WindowOpening out;
    } cases[] = {
        {"first launch", {.usable = screen}, {{540, 960}, false}},
        {"first launch, small screen", {.usable = WindowSize{1024, 740}}, {{540, 740}, false}},
        {"remembered", {.remembered = WindowSize{600, 800}, .rememberedFullscreen = false, .usable = screen},
         {{600, 800}, false}},
        {"remembered fullscreen", {.remembered = WindowSize{600, 800}, .rememberedFullscreen = true, .usable = screen},
         {{600, 800}, true}},
        {"remembered on a bigger screen than this one", {.remembered = WindowSize{1920, 2000}, .usable = screen},
         {{1280, 1000}, false}},
        {"remembered smaller than sane", {.remembered = WindowSize{3, -40}, .usable = screen}, {{90, 160}, false}},
        {"screen smaller than sane", {.remembered = WindowSize{600, 800}, .usable = WindowSize{60, 100}},
         {{90, 160}, false}},
        {"screen unknown", {.remembered = WindowSize{3000, 800}}, {{3000, 800}, false}},
        {"screen reported empty", {.remembered = WindowSize{600, 800}, .usable = WindowSize{0, 0}},
         {{600, 800}, false}},
        {"--window-size over remembered, as given",
         {.remembered = WindowSize{600, 800}, .asked = WindowSize{2000, 1200}, .usable = screen},
         {{2000, 1200}, false}},
        {"--fullscreen over remembered windowed",
         {.remembered = WindowSize{600, 800}, .rememberedFullscreen = false, .askedFullscreen = true, .usable = screen},
         {{600, 800}, true}},
        {"--windowed over remembered fullscreen",
         {.remembered = WindowSize{600, 800}, .rememberedFullscreen = true, .askedFullscreen = false, .usable = screen},
         {{600, 800}, false}},
        {"--fullscreen on a first launch", {.askedFullscreen = true, .usable = screen}, {{540, 960}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowOpening got = c.in.Choose();
        EXPECT_EQ(got.size.width, c.out.size.width);
        EXPECT_EQ(got.size.height, c.out.size.height);
        EXPECT_EQ(got.fullscreen, c.out.fullscreen);
    }
}

}  // namespace
}  // namespace engine
