#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/RunFacet.h"
#include "support/Screenshot.h"

using support::At;
using support::Count;
using support::Pixel;

namespace {


}  // namespace

// An 800 × 800 window holds a 450 × 800 view with 175-pixel bars; canvas units are 450/1080
// of a pixel, so the canvas point (x, y) lands at (175 + x·0.417, 800 − y·0.417).
class GameWindow : public ::testing::Test {
protected:
    SDL_Surface* Shot(const std::string& name, const std::string& args) {
        dir_ = support::TempFolder("window-" + name);
        auto shot = dir_ / (name + ".png");
        auto r = support::RunFacet("--window-size 800x800 --screenshot " + shot.string() + " --data-dir " + dir_.string() +
                                       " " + args,
                                   dir_ / "stderr.txt");
        EXPECT_EQ(r.status, 0) << support::Slurp(dir_ / "stderr.txt");
        return support::LoadScreenshot(shot);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    static bool White(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
    static bool Black(Pixel p) { return p.r < 3 && p.g < 3 && p.b < 3; }
    static bool DiamondCyan(Pixel p) { return p.b > 200 && p.g > 170 && p.r < 170; }
    // A translucent white button over the dark field.
    static bool ButtonGrey(Pixel p) { return p.r > 45 && p.r < 95 && p.g > 50 && p.g < 100 && p.b > 65 && p.b < 115; }
    std::filesystem::path dir_;
};

TEST_F(GameWindow, TitleShowsBarsTheStartButtonAndChineseTexts) {
    SDL_Surface* s = Shot("title", "--frames 140");  // past the loading screen's 103 frames
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 800);
    EXPECT_EQ(Count(s, 0, 0, 170, 800, Black), 170 * 800);      // left bar
    EXPECT_EQ(Count(s, 630, 0, 800, 800, Black), 170 * 800);    // right bar
    EXPECT_LT(Count(s, 180, 300, 620, 320, Black), 10);          // the view itself is not black
    // "开始游戏" on the start button at canvas (540, 700): glyph pixels over the button's
    // width, not one missing-glyph box.
    int minX = 800, maxX = 0, white = 0;
    for (int y = 480; y < 540; ++y)
        for (int x = 300; x < 500; ++x)
            if (White(At(s, x, y))) {
                ++white;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_GT(white, 120);
    EXPECT_GT(maxX - minX, 60);
    // "最好成绩: 0" in the artwork above it, at canvas (540, 990), clear of the resting ball.
    EXPECT_GT(Count(s, 300, 368, 500, 408, White), 80);
    SDL_FreeSurface(s);
}

TEST_F(GameWindow, ARunInPlayShowsDiamondsAndTheScore) {
    SDL_Surface* s = Shot("run", "--autoplay --seed 5 --frames 300");
    ASSERT_NE(s, nullptr);
    EXPECT_GT(Count(s, 175, 0, 625, 800, DiamondCyan), 400);  // several diamonds in view
    EXPECT_GT(Count(s, 330, 20, 470, 100, White), 40);        // the score counter's digits
    EXPECT_EQ(Count(s, 0, 0, 170, 800, Black), 170 * 800);
    SDL_FreeSurface(s);
}

// The field's background on the title, where the ball rests at canvas (540, 486), the pixel
// (400, 597): a gradient in the background's own tint (not the camera's flat colour) from the
// top down to a darker bottom, darker again around the ball than beside it on the same row.
TEST_F(GameWindow, TheBackgroundIsAGradientInItsTintDarkerAroundTheBall) {
    SDL_Surface* s = Shot("background", "--frames 200");
    ASSERT_NE(s, nullptr);
    auto mean = [&](int x0, int y0, int x1, int y1) {
        double r = 0, g = 0, b = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = At(s, x, y);
                r += p.r, g += p.g, b += p.b;
            }
        const double n = double(x1 - x0) * (y1 - y0);
        return Pixel{int(r / n), int(g / n), int(b / n)};
    };
    auto sum = [](Pixel p) { return p.r + p.g + p.b; };
    const Pixel top = mean(260, 100, 560, 180);     // between the pause button and the title card
    const Pixel bottom = mean(180, 770, 230, 795);  // the lower left corner, far from the ball
    const Pixel camera{10, 23, 51};                  // the camera's own flat colour
    EXPECT_GT(std::abs(top.g - camera.g) + std::abs(top.b - camera.b), 40) << top.r << " " << top.g << " " << top.b;
    EXPECT_GT(sum(top), sum(bottom) + 60) << "no gradient from top to bottom";
    // On the ball's row: 50 to 70 pixels beside it against the view's edges.
    const int nearBall = sum(mean(330, 590, 350, 605)) + sum(mean(450, 590, 470, 605));
    const int edges = sum(mean(180, 590, 200, 605)) + sum(mean(600, 590, 620, 605));
    EXPECT_LT(nearBall * 10, edges * 8) << "not darker around the ball";
    SDL_FreeSurface(s);
}

// The player's road with real input events: clicks on 开始游戏, the pause button and 继续, as
// xdotool sends them to the window (no window manager: pointed at the window, not activated).
// None of these clicks may fire the ball, and after 继续 the run goes on undimmed. In a
// 540 × 960 window a canvas point (x, y) is the pixel (x / 2, 960 − y / 2).
TEST_F(GameWindow, PlayersRoadByClicksStartsPausesAndResumesWithoutFiring) {
    if (std::system("command -v xdotool xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs xdotool and xvfb-run";
    dir_ = support::TempFolder("window-road");
    const auto shot = dir_ / "road.png";
    // Start at canvas (540, 700), pause at (90, 1830), resume at (540, 850). Without a window
    // manager a click lands on whatever window is on top: the game gets a display of its own,
    // so the windows of tests running beside it cannot take its clicks.
    std::ofstream(dir_ / "road.sh")
        << "( W=$(xdotool search --sync --name '^Facet$' | head -1); sleep 2;\n"
           "  xdotool mousemove --window $W 270 610 click 1; sleep 2;\n"
           "  xdotool mousemove --window $W 45 45 click 1; sleep 1.5;\n"
           "  xdotool mousemove --window $W 270 535 click 1 ) >/dev/null 2>&1 &\n"
        << support::FacetCommand("--seed 3 --window-size 540x960 --frames 720 --screenshot " + shot.string() +
                                     " --data-dir " + dir_.string(),
                                 dir_ / "stderr.txt", {})
        << "\n";
    auto r = support::RunShell("xvfb-run -a -s '-screen 0 1280x1024x24' bash " + (dir_ / "road.sh").string());
    ASSERT_EQ(r.status, 0) << support::Slurp(dir_ / "stderr.txt");
    const std::string log = support::Slurp(dir_ / "stderr.txt");
    ASSERT_NE(log.find("CLICK START GAME!!!"), std::string::npos) << "the start click never arrived";
    SDL_Surface* s = support::LoadScreenshot(shot);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 540);
    // The title has gone and no result card came: the panels of "开始游戏" and "重新开始" both
    // sat at canvas (540, 700), 520 × 160.
    EXPECT_LT(Count(s, 145, 575, 395, 645, ButtonGrey), 200) << "a button is still, or again, on the screen";
    // The pause card is gone: "继续" was at canvas (540, 850).
    EXPECT_LT(Count(s, 230, 515, 310, 555, White), 30) << "the pause panel is still up";
    // The ball still rests where the run starts, at canvas (540, 486): white across its middle.
    EXPECT_GT(Count(s, 258, 705, 282, 729, White), 400) << "a click fired the ball";
    SDL_FreeSurface(s);
}

TEST(CommandLine, BadFlagExitsWithUsageAndNoDisplayHintsHeadless) {
    auto dir = support::TempFolder("cli");
    auto bad = support::RunFacet("--no-such-flag", dir / "bad.txt");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(support::Slurp(dir / "bad.txt").find("--headless"), std::string::npos);  // the usage

    auto headless = support::RunFacet("--headless --frames 5 --seed 3 --data-dir " + dir.string(), dir / "h.txt");
    EXPECT_EQ(headless.status, 0) << support::Slurp(dir / "h.txt");
    EXPECT_NE(headless.out.find("\"frames\":5"), std::string::npos) << headless.out;
    std::filesystem::remove_all(dir);
}

// The lines of a program's stderr.
static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

TEST(CommandLine, BadEnvironmentGivesOneClearLineAndACleanExit) {
    auto dir = support::TempFolder("env");
    // No display: one line, with a hint to play headless, and nothing from the libraries
    // that looked for one.
    for (const char* env : {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "-u DISPLAY SDL_VIDEODRIVER=x11",
                            "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR DISPLAY=:97"}) {
        SCOPED_TRACE(env);
        auto noDisplay = support::RunFacet("--frames 5 --data-dir " + dir.string(), dir / "nodisplay.txt", env);
        EXPECT_EQ(noDisplay.status, 1);
        const std::string err = support::Slurp(dir / "nodisplay.txt");
        ASSERT_EQ(Lines(err).size(), 1u) << err;
        EXPECT_NE(err.find("cannot open a window"), std::string::npos) << err;
        EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    }
    // A font that is not there names the package to install.
    auto noFont = support::RunFacet("--frames 5 --font /nonexistent/font.ttc --data-dir " + dir.string(),
                                    dir / "nofont.txt");
    EXPECT_EQ(noFont.status, 1);
    EXPECT_NE(support::Slurp(dir / "nofont.txt").find("fonts-wqy-microhei"), std::string::npos) << support::Slurp(dir / "nofont.txt");
    // A data folder that cannot be written: the game still runs on defaults.
    auto file = dir / "not-a-folder";
    std::ofstream(file) << "x";
    auto noData = support::RunFacet("--headless --frames 5 --data-dir " + file.string(), dir / "nodata.txt");
    EXPECT_EQ(noData.status, 0) << support::Slurp(dir / "nodata.txt");
    EXPECT_NE(noData.out.find("\"frames\":5"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// A machine without sound: one line says the game is muted, and neither OpenAL nor ALSA adds
// its own. An ALSA without any configuration has no device, wherever the test runs.
TEST(CommandLine, NoSoundDeviceGivesOneLine) {
    auto dir = support::TempFolder("nosound");
    std::ofstream(dir / "asound.conf") << "";
    auto r = support::RunFacet("--frames 5 --window-size 270x480 --data-dir " + dir.string(), dir / "err.txt",
                               "-u ALSOFT_LOGLEVEL ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH=" + (dir / "asound.conf").string());
    EXPECT_EQ(r.status, 0);
    const std::string err = support::Slurp(dir / "err.txt");
    int audio = 0;
    for (const std::string& line : Lines(err)) {
        EXPECT_TRUE(line.starts_with("[info] ") || line.starts_with("[warning] ") || line.starts_with("[error] "))
            << "not a line of ours: " << line;
        if (line.find("audio") != std::string::npos) ++audio;
    }
    EXPECT_EQ(audio, 1) << err;
    EXPECT_NE(err.find("[warning] audio: no output device, sounds are muted"), std::string::npos) << err;
    EXPECT_EQ(err.find("Out of Memory"), std::string::npos) << err;
    std::filesystem::remove_all(dir);
}
