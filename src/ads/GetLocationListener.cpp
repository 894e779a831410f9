/*
 * Decides inside the region callback whether the consent dialog is needed.
 */
#include "ads/GetLocationListener.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/adsdk/AdSdk.h"

void GetLocationListener::didGetUserLocation(std::int32_t location) {
    engine::Log::Info("Developer callback didGetUserLocation(): " + std::to_string(location));
    adsdk::AdSdk& sdk = adsdk::AdSdk::Shared();
    // The consent level is queried only for an EU location, since && stops early.
    if (location == adsdk::kLocationInEU && sdk.GetGdprLevel() == adsdk::kGdprUnknown) sdk.ShowGdprAuth();
}
