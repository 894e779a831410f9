#pragma once
// AdManager starts the ad SDK: channel labels, debug log, the user's region (with the consent
// dialog for an EU user whose consent is unknown), a listener that logs downloads started from
// ads, and finally the start-up with the account's id and key. A plain Singleton with no state;
// main thread.
#include <functional>
#include <string>

#include "core/Singleton.h"

class AdManager : public Singleton<AdManager> {
public:
    // Build settings of the SDK integration.
    static constexpr const char* kChannel = "facet_test_channel";
    static constexpr const char* kSubChannel = "facet_test_subchannel";
    static constexpr bool kLogDebug = true;

    // overCall is called once, on the SDK's thread: true when the SDK started, false when not.
    void InitAdSdk(std::function<void(bool)> overCall, const std::string& aId, const std::string& aKey);

protected:
    friend class Singleton<AdManager>;
    AdManager() = default;
};
