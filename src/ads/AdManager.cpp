/*
 * Sets up the shared SDK object and its listeners first, and calls InitSdk last.
 */
#include "ads/AdManager.h"

#include <memory>

#include "ads/DownloadListener.h"
#include "ads/GetLocationListener.h"
#include "ads/InitListener.h"
#include "platform/adsdk/AdSdk.h"

void AdManager::InitAdSdk(std::function<void(bool)> overCall, const std::string& aId, const std::string& aKey) {
    adsdk::AdSdk& sdk = adsdk::AdSdk::Shared();
    sdk.SetChannel(kChannel);
    sdk.SetSubChannel(kSubChannel);
    sdk.SetLogDebug(kLogDebug);
    sdk.GetUserLocation(std::make_shared<GetLocationListener>());
    sdk.SetDownloadListener(std::make_shared<DownloadListener>());
    // mOverCall is filled before InitSdk takes the listener, because the outcome arrives on
    // another thread and init is empty after the move.
    auto init = std::make_shared<InitListener>();
    init->mOverCall = std::move(overCall);
    sdk.InitSdk(aId, aKey, std::move(init));
}
