#pragma once
// What the settings file holds: the ad and store account values and the behaviour of the two
// SDK stand-ins. Only the values read are kept, never the document they came from.
#include <string>

#include "platform/adsdk/SdkConfig.h"
#include "platform/storesdk/StoreSdkConfig.h"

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

// The TapTap store: the game's client id (18 characters, lowercase letters and digits) and the
// store ids of this game and of the maker's other game (1 to 10 digits, a 32-bit number above 0,
// no leading zero).
struct StoreSettings {
    std::string ClientId = "fct7kq2m9x4v8w3p6d";
    std::string ThisGameId = "236913";
    std::string OtherGameId = "198547";
};

struct AppSettings {
    AdAccountSettings ads;
    PowerbarSettings powerbar;
    adsdk::SdkConfig adsdk;
    StoreSettings store;
    storesdk::StoreSdkConfig storesdk;
};

}  // namespace platform
