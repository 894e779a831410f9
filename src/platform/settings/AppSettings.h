#pragma once
// What the settings file holds: the ad account values and the SDK stand-in's behaviour. Only
// the values read are kept, never the document they came from.
#include <string>

#include "platform/adsdk/SdkConfig.h"

namespace platform {

// The advertising account. Each value has a fixed form, checked when the file is read:
// AppId, PlacementAllId and ScenarioRebornId are 14 characters, a lowercase letter followed by
// 13 lowercase hexadecimal digits; AppKey is 32 lowercase hexadecimal digits. AppKey is a
// secret: nothing writes it to a log.
struct AdAccountSettings {
    std::string AppId = "a64f1c9e2b7d03";
    std::string AppKey = "5e0c9a7f3b2d8e41c6a09f7e3d5b2c18";
    std::string PlacementAllId = "b64f1c9e3a8d15";
    std::string ScenarioRebornId = "f64f1ca07c2e49";
};

// The power bar: the aim pick-up's share of the fills (0 to 1). 0, the built-in value, makes
// every fill launch the rocket.
struct PowerbarSettings {
    double aimShare = 0;
};

struct AppSettings {
    AdAccountSettings ads;
    PowerbarSettings powerbar;
    adsdk::SdkConfig adsdk;
};

}  // namespace platform
