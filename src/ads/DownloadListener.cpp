/*
 * Turns each download callback into one Info log entry that starts with the event's name and the
 * callback info as JSON. Start, update, pause and fail go through Progress; finish and install
 * build their own text because they receive fewer values. Nothing is kept between calls.
 */
#include "ads/DownloadListener.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace {

// head is the event label and goes in front unchanged, so it must bring its own separator.
void Progress(const char* head, const adsdk::CallbackInfo& info, std::int64_t totalBytes, std::int64_t currBytes,
              const std::string& fileName, const std::string& appName) {
    // dump() without an indent keeps the JSON on one line. With totalBytes 100, currBytes 40,
    // fileName a.apk and appName A, the second line is ", totalBytes: 100, currBytes:40" and the
    // third ", fileName: a.apk, appName: A".
    engine::Log::Info(std::string(head) + nlohmann::json(info).dump() + "\n, totalBytes: " +
                      std::to_string(totalBytes) + ", currBytes:" + std::to_string(currBytes) +
                      "\n, fileName: " + fileName + ", appName: " + appName);
}

}  // namespace

void DownloadListener::onDownloadStart(const std::string&, const adsdk::CallbackInfo& callbackInfo,
                                       std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                                       const std::string& appName) {
    Progress("Developer onDownloadStart------->", callbackInfo, totalBytes, currBytes, fileName, appName);
}

// Every update is logged in full, so the number of entries follows how often the SDK reports.
void DownloadListener::onDownloadUpdate(const std::string&, const adsdk::CallbackInfo& callbackInfo,
                                        std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                                        const std::string& appName) {
    Progress("Developer onDownloadUpdate------->", callbackInfo, totalBytes, currBytes, fileName, appName);
}

void DownloadListener::onDownloadPause(const std::string&, const adsdk::CallbackInfo& callbackInfo,
                                       std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                                       const std::string& appName) {
    Progress("Developer onDownloadPause------->", callbackInfo, totalBytes, currBytes, fileName, appName);
}

// There is no error parameter; currBytes against totalBytes, such as 40 of 100, shows how far the
// download got.
void DownloadListener::onDownloadFail(const std::string&, const adsdk::CallbackInfo& callbackInfo,
                                      std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                                      const std::string& appName) {
    Progress("Developer onDownloadFail------->", callbackInfo, totalBytes, currBytes, fileName, appName);
}

void DownloadListener::onDownloadFinish(const std::string&, const adsdk::CallbackInfo& callbackInfo,
                                        std::int64_t totalBytes, const std::string& fileName,
                                        const std::string& appName) {
    // Without a currBytes value Progress does not fit, so the total stands alone on the second
    // line.
    engine::Log::Info("Developer onDownloadFinish------->" + nlohmann::json(callbackInfo).dump() +
                      "\n, totalBytes: " + std::to_string(totalBytes) + "\n, fileName: " + fileName +
                      ", appName: " + appName);
}

// No byte counts arrive here, so the entry has two lines instead of three.
void DownloadListener::onInstalled(const std::string&, const adsdk::CallbackInfo& callbackInfo,
                                   const std::string& fileName, const std::string& appName) {
    engine::Log::Info("Developer onInstalled------->" + nlohmann::json(callbackInfo).dump() + "\n, fileName: " +
                      fileName + ", appName: " + appName);
}
