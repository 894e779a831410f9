#pragma once
// The listener interfaces of the SDK's start-up: the app implements them and hands the SDK a
// shared instance, which the SDK keeps as long as it may still call it. Every callback may run
// on the SDK's own thread, never on the game's main thread; an implementation must not touch
// engine objects there.
#include <cstdint>
#include <string>

#include "platform/adsdk/SdkTypes.h"

namespace adsdk {

class IInitListener {
public:
    virtual ~IInitListener() = default;
    virtual void initSuccess() = 0;
    virtual void initFail(const std::string& msg) = 0;
};

class IGetLocationListener {
public:
    virtual ~IGetLocationListener() = default;
    virtual void didGetUserLocation(std::int32_t location) = 0;
};

// Progress of app downloads started from an ad.
class IDownloadListener {
public:
    virtual ~IDownloadListener() = default;
    virtual void onDownloadStart(const std::string& placementId, const CallbackInfo& callbackInfo,
                                 std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                                 const std::string& appName) = 0;
    virtual void onDownloadUpdate(const std::string& placementId, const CallbackInfo& callbackInfo,
                                  std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void onDownloadPause(const std::string& placementId, const CallbackInfo& callbackInfo,
                                 std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                                 const std::string& appName) = 0;
    virtual void onDownloadFail(const std::string& placementId, const CallbackInfo& callbackInfo,
                                std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                                const std::string& appName) = 0;
    virtual void onDownloadFinish(const std::string& placementId, const CallbackInfo& callbackInfo,
                                  std::int64_t totalBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void onInstalled(const std::string& placementId, const CallbackInfo& callbackInfo,
                             const std::string& fileName, const std::string& appName) = 0;
};

}  // namespace adsdk
