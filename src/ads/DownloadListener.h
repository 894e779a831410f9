/*
 * Declares a listener without fields that AdManager hands to the SDK before start-up; its
 * callbacks depend only on their arguments, so they need no order among themselves.
 */
#pragma once
// Logs the progress of app downloads started from ads; nothing else.
#include <cstdint>
#include <string>

#include "platform/adsdk/SdkListeners.h"

class DownloadListener : public adsdk::IDownloadListener {
public:
    // Start, update, pause and fail take the same parameters, which lets the implementation format
    // them in one helper; a change to one signature has to suit that helper too.
    void onDownloadStart(const std::string& placementId, const adsdk::CallbackInfo& callbackInfo,
                         std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                         const std::string& appName) override;
    void onDownloadUpdate(const std::string& placementId, const adsdk::CallbackInfo& callbackInfo,
                          std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                          const std::string& appName) override;
    void onDownloadPause(const std::string& placementId, const adsdk::CallbackInfo& callbackInfo,
                         std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                         const std::string& appName) override;
    void onDownloadFail(const std::string& placementId, const adsdk::CallbackInfo& callbackInfo,
                        std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                        const std::string& appName) override;
    // Takes the total but no current count, unlike the four callbacks above.
    void onDownloadFinish(const std::string& placementId, const adsdk::CallbackInfo& callbackInfo,
                          std::int64_t totalBytes, const std::string& fileName, const std::string& appName) override;
    // Reports the installation, a separate event from the finished download, with names only and
    // no sizes.
    void onInstalled(const std::string& placementId, const adsdk::CallbackInfo& callbackInfo,
                     const std::string& fileName, const std::string& appName) override;
};
