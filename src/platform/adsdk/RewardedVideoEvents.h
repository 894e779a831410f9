#pragma once
// The events of the SDK's auto-loading rewarded video. A subscriber fills the handlers it wants;
// empty ones are skipped. Handlers run on the SDK's own thread, one event at a time, in the
// order the events happen; they may call the SDK again (nothing is locked while they run) but
// must never wait for the game's main thread.
#include <functional>
#include <string>

#include "platform/adsdk/SdkTypes.h"

namespace adsdk {

struct RewardedVideoEvents {
    using PlacementCall = std::function<void(const std::string& placementId)>;
    using InfoCall = std::function<void(const std::string& placementId, const CallbackInfo& info)>;
    using ErrorCall = std::function<void(const std::string& placementId, const ErrorInfo& error)>;

    PlacementCall onAdLoad;            // a video finished loading
    ErrorCall onAdLoadFail;            // a video failed to load
    InfoCall onAdVideoStartEvent;      // playback started
    InfoCall onAdVideoEndEvent;        // playback reached its end
    ErrorCall onAdVideoPlayFail;       // playback failed
    InfoCall onAdClick;                // the viewer clicked the ad
    InfoCall onReward;                 // the reward was granted
    InfoCall onAdVideoClosedEvent;     // the video was closed
};

}  // namespace adsdk
