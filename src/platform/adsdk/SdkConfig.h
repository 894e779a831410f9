#pragma once
// How the rewarded-video SDK stand-in behaves: its delays, its fill and the failures it is told
// to inject, so that every path of the rebirth offer can be played and tested. Read from the
// settings file at start-up; the built-in values give a video that is always there.
#include <cstdint>
#include <string>

#include "platform/adsdk/SdkTypes.h"

namespace adsdk {

// What the stand-in's imagined viewer does when nobody touches the video overlay.
enum class AutoClose : std::uint8_t {
    Off,          // wait for the close button
    AfterReward,  // close shortly after the reward, as a viewer who watches to the end
    Early,        // close shortly after the start, before the reward
};

struct SdkConfig {
    double initDelaySeconds = 0.5;   // start-up outcome after this long
    bool initFails = false;          // report initFail instead of initSuccess
    double loadDelaySeconds = 1.0;   // a video is loaded this long after it was asked for
    double fill = 1.0;               // chance (0 to 1) that a load finds a video
    std::int32_t loadFailures = 0;   // the first this many loads fail, whatever the fill
    double retryDelaySeconds = 3.0;  // a failed load is tried again after this long
    bool playFails = false;          // every show fails to play
    bool silentShow = false;         // a show is swallowed: no overlay, no event ever
    double videoSeconds = 5.0;       // length of a video: the overlay's countdown
    AutoClose autoClose = AutoClose::Off;
    double autoCloseSeconds = 1.0;   // how long the imagined viewer waits before closing
    std::int32_t location = kLocationOutOfEU;  // what didGetUserLocation reports
    std::int32_t gdprLevel = kGdprUnknown;     // the consent level until the dialog answers
    std::uint64_t seed = 1;          // the stand-in's own random stream (fill)
};

}  // namespace adsdk
