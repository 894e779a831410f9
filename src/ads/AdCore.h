#pragma once
// AdCore: the facade the rest of the game uses for ads. It holds the advertising account
// settings (read from the settings file when it is first used) and offers three operations:
// start the ad SDK, prepare the rewarded videos, and show one for a purpose.
//
// A plain Singleton; its settings are fixed once made. InitAdSdk and ShowAd are main-thread
// calls; InitVideoAds runs where the SDK reports its start-up, on the SDK's thread.
#include <functional>
#include <string>

#include "ads/E_AD_PlaceType.h"
#include "ads/VideoAdBase.h"
#include "core/Singleton.h"

class AdCore : public Singleton<AdCore> {
public:
    std::string AppId;
    std::string AppKey;  // secret: never logged
    std::string PlacementAllId;
    std::string ScenarioRebornId;

    // Starts the SDK with AppId and AppKey; overCall(true) on success, overCall(false) on failure.
    void InitAdSdk(std::function<void(bool)> overCall);
    // InitVideo(PlacementAllId), then keep the placement's video loaded.
    void InitVideoAds();
    // Shows a rewarded video for E_Reborn and reports one result to rewardStateCall: at once, on
    // the calling thread, with E_Fail when no video is ready; later, on the SDK's thread,
    // otherwise. Any other purpose returns at once and never calls rewardStateCall.
    void ShowAd(E_AD_PlaceType type, const VideoAdBase::RewardCall& rewardStateCall);

protected:
    friend class Singleton<AdCore>;
    AdCore();
};
