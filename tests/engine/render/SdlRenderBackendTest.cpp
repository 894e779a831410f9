/*
 * Draws real frames through the SDL backend, saves them as screenshots and checks colours at
 * chosen pixels. One window and one backend are shared by the suite, so a test that depends on the
 * size first resizes and waits until both agree on the view. A screenshot covers the whole output,
 * bars included, so view positions are shifted by the letterbox origin before a pixel is read. It
 * has to be taken between BeginFrame and EndFrame.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "TestWindow.h"
#include "engine/base/Log.h"
#include "engine/render/ShapeBuilder.h"

namespace engine {
namespace {

struct Rgb {
    int r, g, b;
};

// A screenshot read back as plain pixels.
class Picture {
public:
    // A picture that cannot be read or converted leaves surface_ null, so Loaded() must be checked
    // before the other methods, which dereference it. The converted copy is owned here and freed
    // by the destructor.
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Rgb At(int x, int y) const {
        // The pitch is in bytes, so it is divided by four to step over rows of 32-bit pixels; the
        // shifts then take red, green and blue out of 0xAARRGGBB and ignore alpha.
        const Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    bool IsWhite(int x, int y) const {
        const Rgb c = At(x, y);
        return c.r > 200 && c.g > 200 && c.b > 200;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

void ExpectColour(const Picture& p, int x, int y, Rgb expected, const char* what) {
    const Rgb c = p.At(x, y);
    // Eight levels of slack per channel absorb rounding and blending differences: an expected 128
    // accepts 120 to 136.
    EXPECT_TRUE(std::abs(c.r - expected.r) <= 8 && std::abs(c.g - expected.g) <= 8 && std::abs(c.b - expected.b) <= 8)
        << what << " at " << x << "," << y << " is " << c.r << "," << c.g << "," << c.b;
}

class SdlRenderBackendTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // Static raw pointers hold the pair for the whole suite, so release() hands ownership to
        // TearDownTestSuite. A failure keeps its reason in setupError_, and SetUp then fails each
        // test with it.
        window_ = test::OpenTestWindow(error).release();
        if (window_) backend_ = SdlRenderBackend::Create(*window_, {}, error).release();
        if (!backend_) setupError_ = new std::string(error);
    }
    static void TearDownTestSuite() {
        test::KeepLoadedLibrariesMapped();
        // The backend was created on the window, so it goes first.
        delete backend_;
        delete window_;
        delete setupError_;
        backend_ = nullptr;
        window_ = nullptr;
        setupError_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(backend_) << *setupError_; }

    // Resizes and waits for the window system to carry it out.
    static bool ResizeTo(int width, int height) {
        window_->SetSize(width, height);
        for (int i = 0; i < 300; ++i) {
            window_->PollEvents();
            const Letterbox box = window_->View();
            // Two equal bars plus the view must add up to the requested size: for 1000 × 960 that
            // is 2 × 230 + 540 = 1000. The backend's view has to match too, so drawing starts only
            // when both agree. After 300 tries of 10 ms the caller gets false.
            if (box.x * 2 + box.width == width && box.y * 2 + box.height == height &&
                backend_->ViewSize() == box.ViewSize())
                return true;
            SDL_Delay(10);
        }
        return false;
    }

    static SdlWindow* window_;
    static SdlRenderBackend* backend_;
    static std::string* setupError_;
};

SdlWindow* SdlRenderBackendTest::window_ = nullptr;
SdlRenderBackend* SdlRenderBackendTest::backend_ = nullptr;
std::string* SdlRenderBackendTest::setupError_ = nullptr;

TEST_F(SdlRenderBackendTest, DrawsShapesAndChineseTextIntoTheLetterboxedView) {
    ASSERT_TRUE(ResizeTo(1000, 960));
    const Letterbox box = window_->View();
    ASSERT_EQ(box.x, 230);
    ASSERT_EQ(backend_->ViewSize(), Vector2(540, 960));

    const Color grey{0.2f, 0.2f, 0.2f};
    const Rgb greyRgb{51, 51, 51};
    const char* score = "最好成绩: 0";
    constexpr float kSize = 48;
    const Vector2 scoreAt{270, 600};
    const Vector2 scoreBox = backend_->MeasureText(score, kSize);

    ShapeBuilder shapes;
    // Rect takes a centre and a size, so this one spans x 60 to 140 and y 70 to 130, with y
    // growing downwards. The probes at (62, 72) and (100, 140) fall just inside and just outside
    // it.
    shapes.Rect({100, 100}, {80, 60}, {1, 0, 0});
    shapes.Circle({400, 300}, 50, {0, 0, 1});
    const std::string path = testing::TempDir() + "facet-render-test.png";
    backend_->BeginFrame(grey);
    backend_->DrawGeometry(shapes.Vertices(), shapes.Indices());
    backend_->DrawText(score, kSize, scoreAt, Color::White(), TextAlign::Center);
    // Two characters on their own: real glyphs differ, missing-glyph boxes would not.
    backend_->DrawText("最", kSize, {100, 800}, Color::White(), TextAlign::Center);
    backend_->DrawText("好", kSize, {300, 800}, Color::White(), TextAlign::Center);
    ASSERT_TRUE(backend_->SaveScreenshot(path));
    backend_->EndFrame();

    const Picture p(path);
    std::remove(path.c_str());
    ASSERT_TRUE(p.Loaded());
    ASSERT_EQ(p.Width(), 1000);
    ASSERT_EQ(p.Height(), 960);
    auto at = [&](Vector2 view, const char* what, Rgb c) {
        ExpectColour(p, box.x + static_cast<int>(view.x), box.y + static_cast<int>(view.y), c, what);
    };

    // The view covers columns 230 to 769, so 229 and 770 are the bar columns that touch it.
    ExpectColour(p, 5, 480, {0, 0, 0}, "left bar");
    ExpectColour(p, 229, 10, {0, 0, 0}, "left bar edge");
    ExpectColour(p, 770, 950, {0, 0, 0}, "right bar edge");
    ExpectColour(p, 995, 5, {0, 0, 0}, "right bar");
    at({1, 1}, "view corner", greyRgb);
    at({538, 958}, "far view corner", greyRgb);
    at({100, 100}, "rect centre", {255, 0, 0});
    at({62, 72}, "rect corner", {255, 0, 0});
    at({100, 140}, "below the rect", greyRgb);
    at({400, 300}, "circle centre", {0, 0, 255});
    at({400 + 46, 300}, "inside the circle rim", {0, 0, 255});
    at({400, 300 - 46}, "inside the circle top", {0, 0, 255});
    // Diagonal offsets of 34 lie about 48 from the centre and offsets of 38 about 54, on either
    // side of the radius of 50.
    at({400 + 34, 300 + 34}, "circle diagonal inside", {0, 0, 255});
    at({400 + 38, 300 + 38}, "circle diagonal outside", greyRgb);

    // The score's glyphs: white pixels spread over its measured box, none outside it.
    const int left = box.x + static_cast<int>(scoreAt.x - scoreBox.x / 2);
    const int top = box.y + static_cast<int>(scoreAt.y - scoreBox.y / 2);
    int white = 0, outside = 0, first = p.Width(), last = -1;
    // The scan goes 20 rows beyond the box above and below and across the full width of the view,
    // so ink that spills out of the box is counted.
    for (int y = top - 20; y < top + static_cast<int>(scoreBox.y) + 20; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            if (!p.IsWhite(x, y)) continue;
            const bool inside = x >= left - 1 && x <= left + scoreBox.x + 1 && y >= top - 1 && y <= top + scoreBox.y + 1;
            (inside ? white : outside)++;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    EXPECT_GT(white, 1500);
    EXPECT_EQ(outside, 0);
    // Four square Chinese characters and three narrow ones.
    const int inked = last - first + 1;
    // At 48 px these bounds are 216 and 312: four squares of 48 make 192, and the narrow
    // characters add the rest.
    EXPECT_GT(inked, 4.5 * kSize);
    EXPECT_LT(inked, 6.5 * kSize);

    int differing = 0, inkedEither = 0;
    for (int dy = -30; dy < 30; ++dy)
        for (int dx = -30; dx < 30; ++dx) {
            const bool a = p.IsWhite(box.x + 100 + dx, box.y + 800 + dy);
            const bool b = p.IsWhite(box.x + 300 + dx, box.y + 800 + dy);
            differing += a != b;
            inkedEither += a || b;
        }
    EXPECT_GT(inkedEither, 300);
    // Identical drawings would leave differing at 0; real glyphs must disagree on more than a
    // third of the pixels inked in either window.
    EXPECT_GT(differing, inkedEither / 3) << "the two characters look alike: missing glyphs?";
}

TEST_F(SdlRenderBackendTest, TexturesAreColouredByVerticesAndClipped) {
    ASSERT_TRUE(ResizeTo(540, 1200));
    const Letterbox box = window_->View();
    ASSERT_EQ(box.y, 120);
    // A 2×1 texture: green on the left, transparent on the right.
    const std::uint32_t pixels[] = {0xFF00FF00u, 0x00000000u};
    const TextureId texture = backend_->CreateTexture(2, 1, pixels, false);
    ASSERT_NE(texture, 0u);
    ShapeBuilder quad;
    // The quad spans x 170 to 370 and y 430 to 530, so the green texel covers x 170 to 270. The
    // clip takes a top-left corner and a size, which keeps x 170 to 220.
    quad.Rect({270, 480}, {200, 100}, Color::White());
    const std::string path = testing::TempDir() + "facet-texture-test.png";
    backend_->BeginFrame(Color::Black());
    backend_->SetClip({170, 430}, {50, 100});  // keeps only the left half of the green
    backend_->DrawGeometry(quad.Vertices(), quad.Indices(), texture);
    // The second quad lies at y 675 to 725, outside the clip, so it would vanish without this
    // call.
    backend_->ClearClip();
    quad.Clear();
    // Vertex alpha 0.5 blends the green texel over black: 255 × 0.5 is about 128, read at x 240 in
    // the quad's green half, x 220 to 270.
    quad.Rect({270, 700}, {100, 50}, {1, 1, 1, 0.5f});
    backend_->DrawGeometry(quad.Vertices(), quad.Indices(), texture);
    ASSERT_TRUE(backend_->SaveScreenshot(path));
    backend_->EndFrame();
    backend_->DestroyTexture(texture);

    const Picture p(path);
    std::remove(path.c_str());
    ASSERT_TRUE(p.Loaded());
    ASSERT_EQ(p.Height(), 1200);
    ExpectColour(p, 270, 60, {0, 0, 0}, "top bar");
    ExpectColour(p, 200, box.y + 480, {0, 255, 0}, "texture's opaque half");
    ExpectColour(p, 245, box.y + 480, {0, 0, 0}, "clipped away");
    ExpectColour(p, 300, box.y + 480, {0, 0, 0}, "texture's transparent half");
    ExpectColour(p, 240, box.y + 700, {0, 128, 0}, "half-transparent vertices");
}

// F11 into fullscreen and out again, as the player presses it: each time, the window system's
// size, the view's letterbox and the frame that is drawn agree, and the whole view is drawn.
// Under Xvfb no window manager carries the switch out, which is the case that went wrong.
TEST_F(SdlRenderBackendTest, F11InAndOutLaysTheViewOutForTheRealWindow) {
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "needs an X display";
    ASSERT_TRUE(ResizeTo(540, 960));
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    struct Step {
        bool fullscreen;
        int width, height;
    } steps[] = {{true, display.w, display.h}, {false, 540, 960}, {true, display.w, display.h}, {false, 540, 960}};
    const Color teal{0, 0.5f, 0.5f};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.fullscreen ? "into fullscreen" : "back to the window");
        // The key goes through SDL's own queue, so the next PollEvents handles it as it would a
        // real press.
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.windowID = SDL_GetWindowID(window_->Handle());
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&key);
        window_->PollEvents();
        EXPECT_EQ(window_->IsFullscreen(), step.fullscreen);
        int w = 0, h = 0;
        // A few frames for the window system and the driver to settle.
        for (int i = 0; i < 50; ++i) {
            window_->PollEvents();
            backend_->BeginFrame(teal);
            backend_->EndFrame();
            window_->PixelSize(w, h);
            // At least four frames are drawn even if the sizes match at once. If they never match,
            // the loop ends after 50 tries and the checks below report it.
            if (w == step.width && h == step.height && backend_->ViewSize() == window_->View().ViewSize() && i >= 3)
                break;
            SDL_Delay(10);
        }
        ASSERT_EQ(w, step.width);
        ASSERT_EQ(h, step.height);
        const Letterbox box = Letterbox::Fit(w, h);
        EXPECT_EQ(window_->View().ViewSize(), box.ViewSize());
        EXPECT_EQ(backend_->ViewSize(), box.ViewSize());

        const std::string path = testing::TempDir() + "facet-f11-test.png";
        backend_->BeginFrame(teal);
        ASSERT_TRUE(backend_->SaveScreenshot(path));
        backend_->EndFrame();
        const Picture p(path);
        std::remove(path.c_str());
        ASSERT_TRUE(p.Loaded());
        ASSERT_EQ(p.Width(), w);
        ASSERT_EQ(p.Height(), h);
        int missing = 0;
        // Samples a grid 23 px across and 37 px down, starting two pixels in from the edges.
        // Teal's 0.5 channels come out near 128.
        for (int y = 2; y < box.height - 2; y += 37)
            for (int x = 2; x < box.width - 2; x += 23) {
                const Rgb c = p.At(box.x + x, box.y + y);
                missing += std::abs(c.r) > 8 || std::abs(c.g - 128) > 8 || std::abs(c.b - 128) > 8;
            }
        EXPECT_EQ(missing, 0) << "parts of the view were not drawn";
        // Side bars exist only when the output is wider than 9:16; the 540 × 960 steps have none.
        if (box.x > 2) {
            ExpectColour(p, box.x / 2, h / 2, {0, 0, 0}, "left bar");
        }
    }
}

TEST_F(SdlRenderBackendTest, ScreenshotOutsideAFrameFailsClearly) {
    LogCapture log;
    EXPECT_FALSE(backend_->SaveScreenshot(testing::TempDir() + "facet-never.png"));
    EXPECT_TRUE(log.Contains("between BeginFrame and EndFrame"));
}

TEST_F(SdlRenderBackendTest, MissingFontIsAClearErrorNamingThePackage) {
    LogCapture log;
    RenderSettings settings;
    settings.fontPath = "/nonexistent/font.ttc";
    std::string error;
    EXPECT_EQ(SdlRenderBackend::Create(*window_, settings, error), nullptr);
    EXPECT_NE(error.find("fonts-wqy-microhei"), std::string::npos) << error;
    // The failure is to be logged once, however many steps inside Create pass it on.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
