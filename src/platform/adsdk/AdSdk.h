#pragma once
// The rewarded-video advertising SDK as the game sees it on a desktop: a stand-in that behaves
// like the phone SDK. It starts on its own thread and answers the start-up with success or
// failure after a short delay, reports the user's region, keeps a video loaded for the
// auto-loading placements (RewardedVideo) and plays it in the game's window. Delays, fill and
// injected failures come from SdkConfig.
//
// One shared instance for the whole program (Shared); it owns its thread (SdkWorker), its
// rewarded video and the listeners handed to it. All callbacks come from the SDK's thread.
// The clock of the stand-in moves when the app calls AdvanceTo once a frame; InitSdk, when an
// engine scene runtime exists, puts a small SdkTicker into the persistent scene to do it.
// The application key is never written to a log, debug log included.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/adsdk/RewardedVideo.h"
#include "platform/adsdk/SdkConfig.h"
#include "platform/adsdk/SdkListeners.h"
#include "platform/adsdk/SdkWorker.h"

namespace adsdk {

class AdSdk {
public:
    AdSdk();
    ~AdSdk();
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    // The program's SDK; made on first use and never destroyed (its thread may still be waiting
    // when the program ends).
    static AdSdk& Shared();
    // Tests only: stops the shared SDK's thread and replaces it with a fresh one. Nobody may be
    // using the old one.
    static void ResetForTests();

    // The behaviour of later requests. Main thread.
    void Configure(const SdkConfig& config);
    [[nodiscard]] SdkConfig config() const;

    // Start-up, main thread.
    void SetChannel(const std::string& channel);
    void SetSubChannel(const std::string& subChannel);
    void SetLogDebug(bool on);
    void GetUserLocation(std::shared_ptr<IGetLocationListener> listener);
    [[nodiscard]] std::int32_t GetGdprLevel() const;
    // Shows the data-protection consent dialog; the stand-in's dialog answers "personalized".
    void ShowGdprAuth();
    void SetDownloadListener(std::shared_ptr<IDownloadListener> listener);
    // Starts the SDK; the outcome reaches the listener on the SDK's thread. A second call while
    // started or starting is ignored (with a debug line).
    void InitSdk(const std::string& appId, const std::string& appKey, std::shared_ptr<IInitListener> listener);

    [[nodiscard]] bool started() const;
    [[nodiscard]] std::string channel() const;
    [[nodiscard]] std::string subChannel() const;
    [[nodiscard]] bool logDebug() const;
    [[nodiscard]] int consentDialogsShown() const;
    [[nodiscard]] std::shared_ptr<IDownloadListener> downloadListener() const;

    RewardedVideo& rewardedVideo() { return video_; }

    // The clock (main thread; see SdkWorker::AdvanceTo).
    void AdvanceTo(double seconds) { worker_.AdvanceTo(seconds); }
    [[nodiscard]] double Now() const { return worker_.Now(); }
    SdkWorker& worker() { return worker_; }

    // A random number in [0, 1) from the stand-in's own stream (seeded by the config), so the
    // game's random numbers are never drawn for ads.
    double NextRandom();
    // Writes a line of the SDK's debug log when it is on.
    void DebugLog(const std::string& text) const;

private:
    void EnsureTicker();

    mutable std::mutex lock_;
    SdkConfig config_;
    std::string channel_, subChannel_;
    bool logDebug_ = false;
    bool starting_ = false;
    bool started_ = false;
    int consentShown_ = 0;
    std::int32_t gdprLevel_ = kGdprUnknown;
    std::uint64_t randomState_ = 1;
    std::shared_ptr<IDownloadListener> download_;
    SdkWorker worker_;
    RewardedVideo video_{*this};
};

}  // namespace adsdk
