#pragma once
// The SDK stand-in's auto-loading rewarded video. Once a placement is added it keeps one video
// loaded for it: a load takes the configured delay and finds a video with the configured fill
// (a failed load is retried). A show takes the loaded video and plays it in a view, the full
// screen overlay of the game (VideoOverlay), and the events start, end, reward and close (or a
// play failure) come from the SDK's own thread. After a show the next video is loaded.
//
// Request calls may come from any thread; the view calls come from the main thread. Events are
// delivered to every subscriber (RewardedVideoEvents) on the SDK's thread. Owned by AdSdk.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/adsdk/RewardedVideoEvents.h"
#include "platform/adsdk/SdkTypes.h"

namespace adsdk {

class AdSdk;

class RewardedVideo {
public:
    struct AutoAdStatus {
        bool loading = false;
        bool ready = false;
    };
    // What the view shows at the moment.
    struct Presentation {
        bool showing = false;      // a video covers the game
        bool rewarded = false;     // it played to its end; the close button is up
        double secondsLeft = 0;    // of the countdown
        double secondsTotal = 0;   // the video's length
        std::string placementId;
        std::string scenarioId;
    };

    explicit RewardedVideo(AdSdk& sdk);
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    // Adds handlers for the events; earlier subscribers keep theirs.
    void Subscribe(RewardedVideoEvents events);

    // Auto-loading.
    void AddAutoLoadPlacements(const std::vector<std::string>& placementIds);
    void RemoveAutoLoadPlacements(const std::vector<std::string>& placementIds);
    void SetAutoLocalExtra(const std::string& placementId, const ExtraMap& extra);
    void EntryAutoAdScenario(const std::string& placementId, const std::string& scenarioId);
    [[nodiscard]] bool AutoReady(const std::string& placementId) const;
    [[nodiscard]] AutoAdStatus CheckAutoAdStatus(const std::string& placementId) const;
    // Plays the loaded video of the placement; extra may name the "Scenario". Without a loaded
    // video, or without a view to play it in, the play-failure event follows.
    void ShowAutoAd(const std::string& placementId, const ExtraMap& extra);

    // The manual path: one load per request, no reloading.
    void SetCustomData(const std::string& placementId, const ExtraMap& data);
    void LoadVideo(const std::string& placementId, const ExtraMap& extra);
    [[nodiscard]] bool HasAdReady(const std::string& placementId) const;
    void EntryScenario(const std::string& placementId, const std::string& scenarioId);

    // The view (main thread). A show needs at least one attached view.
    void AttachView();
    void DetachView();
    [[nodiscard]] Presentation CurrentPresentation() const;
    void ViewerClosed();   // the close button: before the end it is an early close
    void ViewerClicked();  // a tap on the video itself

    // Called by AdSdk when its start-up has succeeded: loading may begin.
    void OnSdkStarted();
    // Scenarios entered and extras set, for tests and the SDK's debug log.
    [[nodiscard]] std::vector<std::string> EnteredScenarios() const;
    [[nodiscard]] ExtraMap LocalExtra(const std::string& placementId) const;

private:
    struct Slot {
        std::string placementId;
        bool autoLoad = false;
        bool loading = false;
        bool ready = false;
        ExtraMap localExtra;
        ExtraMap customData;
    };
    struct Playing {
        bool active = false;
        bool ended = false;
        std::string placementId;
        std::string scenarioId;
        double endsAt = 0;
        double length = 0;
        std::uint64_t endTask = 0;
        std::uint64_t autoCloseTask = 0;
    };

    Slot& SlotFor(const std::string& placementId);           // lock held
    const Slot* FindSlot(const std::string& placementId) const;  // lock held
    void StartLoad(Slot& slot);                               // lock held
    void FinishLoad(const std::string& placementId);          // on the worker
    void EndPlayback();                                       // on the worker
    void Close(bool byViewer);                                // any thread
    CallbackInfo InfoFor(const std::string& placementId, const std::string& scenarioId) const;
    std::vector<RewardedVideoEvents> Subscribers() const;
    template <class F>
    void Emit(F&& fire) const;  // on the worker, outside the lock

    AdSdk& sdk_;
    mutable std::mutex lock_;
    std::vector<RewardedVideoEvents> subscribers_;
    std::vector<Slot> slots_;
    std::vector<std::string> scenarios_;
    Playing playing_;
    int views_ = 0;
    bool started_ = false;
    std::int32_t loadsDone_ = 0;
};

}  // namespace adsdk
