// The desktop vibrator stand-in: the phone's amplitude mapped to a rumble strength, the handle
// the game calls through, and no rumble without a window and controller.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/vibrator/VibratorTool.h"

TEST(VibratorToolTest, AmplitudeMapsOntoRumbleStrength) {
    struct Row {
        std::int32_t amplitude;
        float strength;
    } rows[] = {{0, 0.0f}, {80, 80.0f / 255}, {150, 150.0f / 255}, {255, 1.0f}, {300, 1.0f}, {-1, 0.0f}};
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(VibratorTool::RumbleStrength(row.amplitude), row.strength) << "amplitude " << row.amplitude;
}

TEST(VibratorToolTest, TheHandleCallsTheStaticMethodWithBothValuesInOrder) {
    std::vector<std::pair<std::int64_t, std::int32_t>> seen;
    VibratorTool::SetSinkForTests([&](std::int64_t ms, std::int32_t amplitude) { seen.emplace_back(ms, amplitude); });
    const VibratorTool::Handle handle = VibratorTool::Obtain();
    ASSERT_TRUE(handle);
    handle.CallStatic(5'000'000'000LL, 150);  // a duration that needs all 64 bits
    VibratorTool::SetSinkForTests(nullptr);
    EXPECT_EQ(seen, (std::vector<std::pair<std::int64_t, std::int32_t>>{{5'000'000'000LL, 150}}));

    VibratorTool::Handle none;
    EXPECT_FALSE(none);
    none.CallStatic(1, 80);  // an unobtained handle does nothing
}

TEST(VibratorToolTest, WithoutAnEngineOrControllerItDoesNothing) {
    // No engine is running in this test program: the call must return quietly.
    VibratorTool::CVibrateOneShot(50, 255);
    VibratorTool::CVibrateOneShot(0, 255);
    VibratorTool::CVibrateOneShot(50, 0);
    SUCCEED();
}
