/*
 * Checks a render backend that is built without a window: text is measured from fixed advances per
 * character, and a whole frame runs without drawing or saving a picture. Texture ids still come
 * out distinct and non-zero for valid input.
 */
#include "engine/render/HeadlessRenderBackend.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Expected sizes are in ems and scale with the 40 px font size: "最好成绩: 0" has four wide and three
// narrow characters, so its width is (4w + 3n) × 40.
TEST(HeadlessRenderBackend, EstimatesTextByCharacterNotByte) {
    HeadlessRenderBackend backend;
    constexpr float n = HeadlessRenderBackend::kNarrowAdvance, w = HeadlessRenderBackend::kWideAdvance;
    constexpr float h = HeadlessRenderBackend::kLineHeight;
    struct Row {
        const char* text;
        float widthEms, heightEms;
    } rows[] = {
        {"", 0, h},
        {"Score", 5 * n, h},
        {"最好成绩", 4 * w, h},  // three bytes each, one character each
        {"最好成绩: 0", 4 * w + 3 * n, h},
        {"ab\n最好成绩", 4 * w, 2 * h},  // the widest line sets the width
        {"！", w, h},                     // full-width punctuation
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const Vector2 size = backend.MeasureText(r.text, 40);
        EXPECT_NEAR(size.x, r.widthEms * 40, 1e-3f);
        EXPECT_NEAR(size.y, r.heightEms * 40, 1e-3f);
    }
}

TEST(HeadlessRenderBackend, RunsAFrameAsNeutralNoOps) {
    HeadlessRenderBackend backend;
    EXPECT_EQ(backend.ViewSize(), Vector2(540, 960));
    // Four pixels fill a 2 × 2 texture, while the 3 × 3 request needs nine and gets id 0.
    const std::vector<std::uint32_t> pixels(4, 0xFFFFFFFFu);
    const TextureId a = backend.CreateTexture(2, 2, pixels, true);
    const TextureId b = backend.CreateTexture(2, 2, pixels, false);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(backend.CreateTexture(3, 3, pixels, true), 0u) << "pixels that do not fill the size";
    backend.BeginFrame(Color::Black());
    backend.DrawText("最好成绩: 0", 40, {270, 480}, Color::White(), TextAlign::Center);
    EXPECT_FALSE(backend.SaveScreenshot("/tmp/never-written.png"));
    backend.EndFrame();
}

}  // namespace
}  // namespace engine
