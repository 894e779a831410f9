#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "support/RunFacet.h"

namespace {

struct Pixel {
    int r, g, b;
};

Pixel At(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace

// An 800 × 800 window holds a 450 × 800 view with 175-pixel bars; the camera shows 5 world
// units across, so one unit is 90 pixels and the view's centre is at (400, 400).
TEST(CheckSceneWindow, ScreenshotShowsBarsShapesAndChineseText) {
    auto dir = support::TempFolder("check-window");
    auto shot = dir / "check.png";
    auto r = support::RunFacet("--window-size 800x800 --frames 20 --screenshot " + shot.string() +
                                   " --data-dir " + dir.string(),
                               dir / "stderr.txt");
    ASSERT_EQ(r.status, 0) << Slurp(dir / "stderr.txt");
    SDL_Surface* s = IMG_Load(shot.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    ASSERT_EQ(s->w, 800);
    ASSERT_EQ(s->h, 800);
    SDL_LockSurface(s);

    struct Row {
        const char* what;
        int x, y;
        Pixel expect;
        int tolerance;
    } rows[] = {
        {"left bar", 40, 400, {0, 0, 0}, 2},
        {"right bar", 760, 400, {0, 0, 0}, 2},
        {"square", 400, 202, {255, 128, 89}, 12},
        {"disc", 508, 202, {255, 217, 77}, 12},
        {"diamond", 292, 202, {217, 247, 255}, 12},
    };
    for (const Row& row : rows) {
        Pixel p = At(s, row.x, row.y);
        EXPECT_NEAR(p.r, row.expect.r, row.tolerance) << row.what;
        EXPECT_NEAR(p.g, row.expect.g, row.tolerance) << row.what;
        EXPECT_NEAR(p.b, row.expect.b, row.tolerance) << row.what;
    }
    // The title "最好成绩: 0" is drawn at canvas (540, 1600): near-white glyph pixels in its
    // box, spread over the width of seven characters, not one missing-glyph box.
    int white = 0, minX = 800, maxX = 0;
    for (int y = 110; y < 160; ++y)
        for (int x = 250; x < 550; ++x) {
            Pixel p = At(s, x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) {
                ++white;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    EXPECT_GT(white, 150);
    EXPECT_GT(maxX - minX, 150);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, BadEnvironmentGivesOneClearLineAndACleanExit) {
    auto dir = support::TempFolder("env");
    // No display at all: a hint to play headless.
    auto noDisplay = support::RunFacet("--frames 5 --data-dir " + dir.string(), dir / "nodisplay.txt",
                                       "-u DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(noDisplay.status, 1);
    EXPECT_NE(Slurp(dir / "nodisplay.txt").find("--headless"), std::string::npos) << Slurp(dir / "nodisplay.txt");
    // A font that is not there names the package to install.
    auto noFont = support::RunFacet("--frames 5 --font /nonexistent/font.ttc --data-dir " + dir.string(),
                                    dir / "nofont.txt");
    EXPECT_EQ(noFont.status, 1);
    EXPECT_NE(Slurp(dir / "nofont.txt").find("fonts-wqy-microhei"), std::string::npos) << Slurp(dir / "nofont.txt");
    // A data folder that cannot be written: the game still runs on defaults.
    auto file = dir / "not-a-folder";
    std::ofstream(file) << "x";
    auto noData = support::RunFacet("--headless --frames 5 --data-dir " + file.string(), dir / "nodata.txt");
    EXPECT_EQ(noData.status, 0) << Slurp(dir / "nodata.txt");
    EXPECT_NE(noData.out.find("\"frames\":5"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, BadFlagExitsWithUsageAndNoDisplayHintsHeadless) {
    auto dir = support::TempFolder("cli");
    auto bad = support::RunFacet("--no-such-flag", dir / "bad.txt");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(Slurp(dir / "bad.txt").find("--headless"), std::string::npos);  // the usage

    auto headless = support::RunFacet("--headless --frames 5 --seed 3 --data-dir " + dir.string(), dir / "h.txt");
    EXPECT_EQ(headless.status, 0) << Slurp(dir / "h.txt");
    EXPECT_NE(headless.out.find("\"frames\":5"), std::string::npos) << headless.out;
    std::filesystem::remove_all(dir);
}
