#pragma once
// Receives the user's region (on the SDK's thread); for an EU user whose data-protection
// consent is still unknown it asks the SDK to show its consent dialog.
#include <cstdint>

#include "platform/adsdk/SdkListeners.h"

class GetLocationListener : public adsdk::IGetLocationListener {
public:
    void didGetUserLocation(std::int32_t location) override;
};
