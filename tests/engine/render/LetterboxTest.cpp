#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FitRow {
    int outputWidth, outputHeight;
    int x, y, width, height;
};

TEST(Letterbox, LargestPortraitViewCentredInAnyOutput) {
    const FitRow rows[] = {
        {540, 960, 0, 0, 540, 960},       // exact 9:16, no bars
        {1080, 960, 270, 0, 540, 960},    // wide: bars left and right
        {540, 1200, 0, 120, 540, 960},    // tall: bars above and below
        {1920, 1080, 656, 0, 608, 1080},  // 607.5 wide rounds to whole pixels
        {1080, 1920, 0, 0, 1080, 1920},
    };
    for (const FitRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.outputWidth << "x" << r.outputHeight);
        const Letterbox box = Letterbox::Fit(r.outputWidth, r.outputHeight);
        EXPECT_EQ(box.x, r.x);
        EXPECT_EQ(box.y, r.y);
        EXPECT_EQ(box.width, r.width);
        EXPECT_EQ(box.height, r.height);

        // Pointer positions come out with the origin at the view's bottom-left, y up.
        const auto x = static_cast<float>(r.x), y = static_cast<float>(r.y);
        const auto w = static_cast<float>(r.width), h = static_cast<float>(r.height);
        EXPECT_EQ(box.OutputToViewBottomLeft({x, y + h}), Vector2(0, 0));
        EXPECT_EQ(box.OutputToViewBottomLeft({x + w, y}), Vector2(w, h));
        EXPECT_EQ(box.OutputToViewBottomLeft({x, y}), Vector2(0, h));
        EXPECT_EQ(box.OutputToViewBottomLeft({x + w / 2, y + h / 2}), Vector2(w / 2, h / 2));
        // The top-left output pixel lies in a bar when there is one: outside the view.
        if (r.x > 0) {
            EXPECT_LT(box.OutputToViewBottomLeft({0, 0}).x, 0);
        }
        if (r.y > 0) {
            EXPECT_GT(box.OutputToViewBottomLeft({0, 0}).y, h);
        }
    }
}

}  // namespace
}  // namespace engine
