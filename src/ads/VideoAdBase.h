#pragma once
// VideoAdBase wraps the SDK's auto-loading rewarded video for one placement: it subscribes to
// the video events and writes one log line for each, checks readiness, shows the video in a
// named scenario, and turns the events into one watch result for whoever asked for the show.
//
// A plain Singleton. The event handlers run on the SDK's thread; the show calls on the main
// thread. The pending result receiver (mActRewardCall) is taken and cleared in one atomic
// exchange, so however the play-failure, reward and close events race, a show's receiver is
// called at most once, and on the SDK's thread (the caller hands the result over to the main
// thread itself). The placement text is shared by the class and guarded, since the start-up
// may set it from the SDK's thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/Singleton.h"
#include "platform/adsdk/SdkTypes.h"

class VideoAdBase : public Singleton<VideoAdBase> {
public:
    enum E_Ad_Watch_Result : std::int32_t {
        E_Success = 0,      // the reward was granted
        E_ClientClose = 1,  // the player closed the video before the reward
        E_Fail = 2,         // no video was ready, or it failed to play
        E_Unknow = 99,      // not produced
    };
    using RewardCall = std::function<void(E_Ad_Watch_Result)>;

    // The built-in placement, replaced by InitVideo.
    static constexpr const char* kBuiltInPlacement = "b64f1c9e000000";

    virtual void InitVideo(const std::string& placementId);
    virtual void Clear();

    // Subscribes the handlers below, then asks the SDK to keep the placement's video loaded.
    void addAutoLoadAdPlacementID();
    void removeAutoLoadAdPlacementID();
    [[nodiscard]] bool autoReadyForPlacementID(const std::string& scenarioID);
    // Stores reCall as the pending receiver (replacing one never settled), then shows.
    void showAutoAd(RewardCall reCall, const std::string& showSId);
    // The manual load path; the game does not use it.
    void loadVideo();
    void isReady();

    // The placement every call uses.
    [[nodiscard]] static std::string PlacementId();

    // Subscribed video events (SDK thread).
    void onAdLoad(const std::string& placementId);
    void onAdLoadFail(const std::string& placementId, const std::string& code, const std::string& message);
    void onAdVideoStartEvent(const std::string& placementId, const adsdk::CallbackInfo& info);
    void onAdVideoEndEvent(const std::string& placementId, const adsdk::CallbackInfo& info);
    void onAdVideoPlayFail(const std::string& placementId, const std::string& code, const std::string& message);
    void onAdClick(const std::string& placementId, const adsdk::CallbackInfo& info);
    void onReward(const std::string& placementId, const adsdk::CallbackInfo& info);
    void onAdVideoClosedEvent(const std::string& placementId, const adsdk::CallbackInfo& info);

    // Log-only handlers of further SDK events, not subscribed by the game.
    void onAdClose(const std::string& placementId);
    void startLoadingADSource(const std::string& placementId, const adsdk::CallbackInfo& info);
    void finishLoadingADSource(const std::string& placementId, const adsdk::CallbackInfo& info);
    void startBiddingADSource(const std::string& placementId, const adsdk::CallbackInfo& info);
    void finishBiddingADSource(const std::string& placementId, const adsdk::CallbackInfo& info);
    void failToLoadADSource(const std::string& placementId, const adsdk::CallbackInfo& info,
                            const std::string& code, const std::string& message);
    void failBiddingADSource(const std::string& placementId, const adsdk::CallbackInfo& info,
                             const std::string& code, const std::string& message);
    void onRewardedVideoAdAgainPlayStart(const std::string& placementId, const adsdk::CallbackInfo& info);
    void onRewardedVideoAdAgainPlayEnd(const std::string& placementId, const adsdk::CallbackInfo& info);
    void onRewardedVideoAdAgainPlayClicked(const std::string& placementId, const adsdk::CallbackInfo& info);
    void onAgainReward(const std::string& placementId, const adsdk::CallbackInfo& info);
    void onRewardedVideoAdAgainPlayFail(const std::string& placementId, const std::string& code,
                                        const std::string& message);

    // Whether a show waits for its result.
    [[nodiscard]] bool HasPendingCall() const { return mActRewardCall.load() != nullptr; }
    // How many events of shown videos (start, end, play failure, click, reward, close) have
    // arrived since the program started: a caller that waits for a show's result sees the
    // show is alive when the count moves. Any thread.
    [[nodiscard]] std::uint64_t ShowEventCount() const { return mShowEvents.load(); }
    // Whether the SDK is playing a video on screen now. Main thread.
    [[nodiscard]] bool IsShowingVideo() const;

protected:
    friend class Singleton<VideoAdBase>;
    VideoAdBase() = default;

    // Takes the pending receiver and clears it in one step; calls it with result if there was one.
    void SettleResult(E_Ad_Watch_Result result);

    std::atomic<std::shared_ptr<const RewardCall>> mActRewardCall;
    std::atomic<std::uint64_t> mShowEvents{0};

private:
    static inline std::mutex mPlacementLock;
    static inline std::string mPlacementId_rewardvideo_all = kBuiltInPlacement;
};
