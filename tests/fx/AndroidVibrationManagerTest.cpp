// The vibration manager: the switch gates every pulse, and each request reaches the native
// vibrator at once, in order, with its own duration and amplitude.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/Settings.h"
#include "engine/scene/GameObject.h"
#include "fx/AndroidVibrationManager.h"
#include "platform/vibrator/VibratorTool.h"
#include "ui/ScreensWorld.h"

namespace {

using Pulse = std::pair<std::int64_t, std::int32_t>;

class AndroidVibrationManagerTest : public screens_test::ScreensWorld {
protected:
    AndroidVibrationManagerTest() {
        VibratorTool::SetSinkForTests([this](std::int64_t ms, std::int32_t amplitude) { pulses.emplace_back(ms, amplitude); });
    }
    ~AndroidVibrationManagerTest() override { VibratorTool::SetSinkForTests(nullptr); }

    std::vector<Pulse> pulses;
};

}  // namespace

TEST_F(AndroidVibrationManagerTest, PassesEveryPulseOnAtOnceWhileSwitchedOn) {
    content::BuildVibration(refs);
    Frames(1);
    AndroidVibrationManager& m = AndroidVibrationManager::Instance();
    m.CVibrateOneShot(AndroidVibrationManager::kNormalHitMs, AndroidVibrationManager::kNormalHitAmplitude);
    m.CVibrateOneShot(AndroidVibrationManager::kCriticalHitMs, AndroidVibrationManager::kCriticalHitAmplitude);
    m.CVibrateOneShot(AndroidVibrationManager::kFailedMs, AndroidVibrationManager::kFailedAmplitude);
    EXPECT_EQ(pulses, (std::vector<Pulse>{{1, 80}, {5, 150}, {50, 255}}));
}

TEST_F(AndroidVibrationManagerTest, SwitchedOffNothingReachesTheVibrator) {
    content::BuildVibration(refs);
    Frames(1);
    Settings::Instance().SetVirabriation(false);
    AndroidVibrationManager::Instance().CVibrateOneShot(50, 255);
    EXPECT_TRUE(pulses.empty());

    // Read at each request: switching on again lets the next one through.
    Settings::Instance().SetVirabriation(true);
    AndroidVibrationManager::Instance().CVibrateOneShot(1, 80);
    EXPECT_EQ(pulses, (std::vector<Pulse>{{1, 80}}));
}

TEST_F(AndroidVibrationManagerTest, AManagerMadeByItsFirstRequestDoesNotLoseIt) {
    // No manager in the scene: Instance makes one, whose Start has not run yet.
    AndroidVibrationManager::Instance().CVibrateOneShot(5, 150);
    EXPECT_EQ(pulses, (std::vector<Pulse>{{5, 150}}));
}
