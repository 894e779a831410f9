// The video overlay as the player meets it: it covers the game while a video plays, counts
// down, then offers the close button; taps on it reach the SDK as a click and a close.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "content/AdsContent.h"
#include "engine/base/Log.h"
#include "engine/scene/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/EventSystem.h"
#include "platform/adsdk/AdSdk.h"
#include "platform/adsdk/VideoOverlay.h"

using engine::FrameInput;
using engine::Vector2;

namespace {

constexpr const char* kPlacement = "b64f1c9e3a8d15";
// Screen pixels of a 540 x 960 view: half the canvas units.
constexpr Vector2 kCloseButton{495, 920};
constexpr Vector2 kMiddle{270, 480};

class VideoOverlayTest : public ::testing::Test {
protected:
    VideoOverlayTest() {
        adsdk::AdSdk::ResetForTests();
        overlay = content::BuildAdVideoOverlay();
        adsdk::SdkConfig c;
        c.initDelaySeconds = 0;
        c.loadDelaySeconds = 0;
        c.videoSeconds = 2;
        adsdk::AdSdk& sdk = adsdk::AdSdk::Shared();
        sdk.Configure(c);
        adsdk::RewardedVideoEvents e;
        e.onAdClick = [this](const std::string&, const adsdk::CallbackInfo&) { ++clicks; };
        e.onReward = [this](const std::string&, const adsdk::CallbackInfo&) { ++rewards; };
        e.onAdVideoClosedEvent = [this](const std::string&, const adsdk::CallbackInfo&) { ++closes; };
        sdk.rewardedVideo().Subscribe(e);
        sdk.InitSdk("a64f1c9e2b7d03", "5e0c9a7f3b2d8e41c6a09f7e3d5b2c18", nullptr);
        sdk.rewardedVideo().AddAutoLoadPlacements({kPlacement});
        Frame({});
        Frame({});
    }
    ~VideoOverlayTest() override { adsdk::AdSdk::ResetForTests(); }

    void Frame(FrameInput in) {
        engine::Input::SetFrame(in);
        rt.Frame(1.0 / 60);
        engine::Input::SetFrame({});
    }
    void Tap(Vector2 at) {
        Frame({.pointerHeld = true, .pointerPressed = true, .pointerPosition = at});
        Frame({.pointerReleased = true, .pointerPosition = at});
    }
    bool Covered() { return overlay->Cover->activeSelf(); }
    std::string Countdown() { return overlay->Countdown->text; }

    engine::SceneRuntime rt;
    engine::LogCapture quiet;
    engine::Ref<adsdk::VideoOverlay> overlay;
    std::atomic<int> clicks{0}, rewards{0}, closes{0};
};

}  // namespace

TEST_F(VideoOverlayTest, CoversTheGameCountsDownAndClosesOnItsButton) {
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(engine::EventSystem::RaycastAll(kMiddle).empty());  // nothing in the way of play

    adsdk::AdSdk::Shared().rewardedVideo().ShowAutoAd(kPlacement, {{"Scenario", "f64f1ca07c2e49"}});
    Frame({});
    EXPECT_TRUE(Covered());
    EXPECT_EQ(Countdown(), "2 秒后获得奖励");
    EXPECT_EQ(overlay->CloseLabel->text, "×");
    EXPECT_LT(overlay->Progress->fillAmount, 0.05f);
    // The cover is the topmost element everywhere, so no tap reaches the game under it.
    auto hits = engine::EventSystem::RaycastAll(kMiddle);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().layer, engine::LayerMask::UI);

    Tap(kMiddle);
    Frame({});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(closes, 0);

    for (int f = 0; f < 2 * 60; ++f) Frame({});
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Countdown(), "奖励已发放");
    EXPECT_EQ(overlay->CloseLabel->text, "关闭");
    EXPECT_EQ(overlay->Progress->fillAmount, 1.0f);
    EXPECT_TRUE(Covered());  // the viewer closes it

    Tap(kCloseButton);
    Frame({});
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Covered());
}

TEST_F(VideoOverlayTest, ClosingBeforeTheEndGivesNoReward) {
    adsdk::AdSdk::Shared().rewardedVideo().ShowAutoAd(kPlacement, {});
    Frame({});
    Tap(kCloseButton);
    for (int f = 0; f < 3 * 60; ++f) Frame({});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(Covered());
}
