/*
 * Polls the shared SDK's presentation each frame and copies it into the cover, countdown, close
 * label, progress bar and spinning picture. Enabling and disabling register and remove it as a
 * view, and taps go straight to the SDK, so their effect shows at a later poll.
 */
#include "platform/adsdk/VideoOverlay.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "platform/adsdk/AdSdk.h"

namespace adsdk {

namespace {

constexpr float kPictureSpinDegreesPerSecond = 90;

}  // namespace

void VideoOverlay::OnEnable() {
    // Keeps attach and detach paired, so this overlay counts as one view at most.
    if (attached_) return;
    AdSdk::Shared().rewardedVideo().AttachView();
    attached_ = true;
}

void VideoOverlay::OnDisable() {
    if (!attached_) return;
    AdSdk::Shared().rewardedVideo().DetachView();
    attached_ = false;
}

void VideoOverlay::Update() {
    const RewardedVideo::Presentation p = AdSdk::Shared().rewardedVideo().CurrentPresentation();
    if (engine::GameObject* cover = Cover.Get()) {
        if (cover->activeSelf() != p.showing) cover->SetActive(p.showing);
    }
    if (!p.showing) return;

    if (engine::Text* countdown = Countdown.Get()) {
        // Rounds up: 4.2 seconds left reads as 5, and 1 stays until the time runs out.
        countdown->text = p.rewarded ? std::string("奖励已发放")
                                     : std::to_string(int(std::ceil(p.secondsLeft))) + " 秒后获得奖励";
    }
    if (engine::Text* label = CloseLabel.Get()) label->text = p.rewarded ? "关闭" : "×";
    if (engine::Image* bar = Progress.Get()) {
        // With 2 of 5 seconds left the bar is 0.6 full; a zero length counts as fully played.
        const double played = p.secondsTotal > 0 ? 1.0 - p.secondsLeft / p.secondsTotal : 1.0;
        bar->fillAmount = p.rewarded ? 1.0f : static_cast<float>(played);
    }
    if (engine::GameObject* picture = Picture.Get()) {
        // The video runs in real time: the game under it may be in slow motion or paused.
        spin_ = std::fmod(spin_ + engine::Time::unscaledDeltaTime() * kPictureSpinDegreesPerSecond, 360.0f);
        picture->transform().SetLocalEulerZ(spin_);
    }
}

void VideoOverlay::OnCloseClicked() { AdSdk::Shared().rewardedVideo().ViewerClosed(); }

void VideoOverlay::OnVideoClicked() { AdSdk::Shared().rewardedVideo().ViewerClicked(); }

}  // namespace adsdk
