// The guide page and the about card in a real window, opened by clicks that xdotool sends to
// the title's 玩法 and 关于 buttons: the page covers the title and its Chinese lines render as
// glyphs; the card sits whole on the screen with its lines written on it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include "support/RunFacet.h"
#include "support/Screenshot.h"

using support::At;
using support::Count;
using support::Pixel;

namespace {

// Text: the white lines and the card's softer grey-blue ones, over dark panels.
bool Light(Pixel p) { return p.r > 170 && p.g > 170 && p.b > 170; }
// The about card's own blue (0.08, 0.18, 0.3), not the field's darker one behind it.
bool CardBlue(Pixel p) { return std::abs(p.r - 20) < 8 && std::abs(p.g - 46) < 8 && std::abs(p.b - 77) < 8; }
// The bright fill of a settings switch that is on.
bool SwitchCyan(Pixel p) { return p.r < 150 && p.g > 180 && p.b > 200; }

// Glyphs of one line of text inside a box: light pixels spread across it, not one box.
struct Glyphs {
    int white = 0, width = 0;
};
Glyphs GlyphsIn(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    Glyphs g;
    int minX = x1, maxX = x0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Light(At(s, x, y))) {
                ++g.white;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    g.width = g.white ? maxX - minX : 0;
    return g;
}

// In a 540 × 960 window a canvas point (x, y) is the pixel (x / 2, 960 − y / 2): 玩法 at canvas
// (165, 430) and 关于 at (915, 430) are the pixels (82, 745) and (457, 745).
class AboutWindow : public ::testing::Test {
protected:
    SDL_Surface* ClickAndShoot(const std::string& name, int x, int y) {
        dir_ = support::TempFolder("window-" + name);
        const auto shot = dir_ / (name + ".png");
        // Without a window manager a click lands on whatever window is on top: the game gets a
        // display of its own.
        std::ofstream(dir_ / "click.sh")
            << "( W=$(xdotool search --sync --name '^Facet$' | head -1); sleep 2;\n"
               "  xdotool mousemove --window $W "
            << x << " " << y << " click 1 ) >/dev/null 2>&1 &\n"
            << support::FacetCommand("--seed 3 --window-size 540x960 --frames 360 --screenshot " + shot.string() +
                                         " --data-dir " + dir_.string(),
                                     dir_ / "stderr.txt", {})
            << "\n";
        auto r = support::RunShell("xvfb-run -a -s '-screen 0 1280x1024x24' bash " + (dir_ / "click.sh").string());
        EXPECT_EQ(r.status, 0) << support::Slurp(dir_ / "stderr.txt");
        return support::LoadScreenshot(shot);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(AboutWindow, TheGuideCoversTheTitleAndTheAboutCardSitsWholeOnScreen) {
    if (std::system("command -v xdotool xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xdotool and xvfb-run";

    SDL_Surface* guide = ClickAndShoot("guide", 82, 745);
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->w, 540);
    // The music switch (canvas 270, 250, 220 × 120, on by default) is under the page, left of
    // the close button.
    EXPECT_LT(Count(guide, 85, 810, 160, 860, SwitchCyan), 20) << "the title shows through the guide";
    // The first section's lines, left-aligned from canvas x 270, at canvas y 1655 and 1597.
    for (int y : {1655, 1597}) {
        const int row = 960 - y / 2;
        const Glyphs g = GlyphsIn(guide, 135, row - 12, 530, row + 12);
        EXPECT_GT(g.white, 150) << "the line at canvas y " << y;
        EXPECT_GT(g.width, 200) << "the line at canvas y " << y;
    }
    // The close button's "关闭" at canvas (540, 200).
    EXPECT_GT(GlyphsIn(guide, 230, 845, 310, 875).white, 40);
    SDL_FreeSurface(guide);

    SDL_Surface* about = ClickAndShoot("about", 457, 745);
    ASSERT_NE(about, nullptr);
    // The card spans canvas x 40..1040 and y 815..1755: its blue just inside both side edges,
    // the field just outside them.
    for (int y : {1000, 1500}) {
        const int row = 960 - y / 2;
        EXPECT_TRUE(CardBlue(At(about, 24, row))) << "left edge, canvas y " << y;
        EXPECT_TRUE(CardBlue(At(about, 515, row))) << "right edge, canvas y " << y;
        EXPECT_FALSE(CardBlue(At(about, 12, row)));
        EXPECT_FALSE(CardBlue(At(about, 528, row)));
    }
    // "制作: Facet 制作组" at canvas y 1585 and "全屏: F11 / Alt+Enter" at 1285 − 188, from x 100.
    for (int y : {1585, 1097}) {
        const int row = 960 - y / 2;
        const Glyphs g = GlyphsIn(about, 50, row - 12, 500, row + 12);
        EXPECT_GT(g.width, 100) << "the line at canvas y " << y;
    }
    SDL_FreeSurface(about);
}
