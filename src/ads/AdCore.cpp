/*
 * Joins the ids from the settings to the SDK start-up in AdManager and to the rewarded videos in
 * VideoAdBase.
 */
#include "ads/AdCore.h"

#include "ads/AdManager.h"
#include "platform/settings/SettingsFile.h"

AdCore::AdCore() {
    const platform::AdAccountSettings& account = platform::SettingsFile::Current().ads;
    AppId = account.AppId;
    AppKey = account.AppKey;
    PlacementAllId = account.PlacementAllId;
    ScenarioRebornId = account.ScenarioRebornId;
}

void AdCore::InitAdSdk(std::function<void(bool)> overCall) {
    AdManager::Instance().InitAdSdk(std::move(overCall), AppId, AppKey);
}

void AdCore::InitVideoAds() {
    VideoAdBase& video = VideoAdBase::Instance();
    video.InitVideo(PlacementAllId);
    video.addAutoLoadAdPlacementID();
}

void AdCore::ShowAd(E_AD_PlaceType type, const VideoAdBase::RewardCall& rewardStateCall) {
    if (type != E_AD_PlaceType::E_Reborn) return;
    VideoAdBase& video = VideoAdBase::Instance();
    // Readiness and showing both use the scenario id, while InitVideoAds prepares videos with the
    // placement id.
    if (!video.autoReadyForPlacementID(ScenarioRebornId)) {
        // This runs before ShowAd returns, so the caller's state must be ready for the callback
        // beforehand.
        if (rewardStateCall) rewardStateCall(VideoAdBase::E_Fail);
        return;
    }
    video.showAutoAd(rewardStateCall, ScenarioRebornId);
}
