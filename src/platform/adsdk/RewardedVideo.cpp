/*
 * Keeps a slot per placement and moves it from idle to loading to ready, then takes a ready video
 * into the single playing record. One mutex guards slots, playback and subscribers, while delays
 * and event delivery run as tasks on the SDK worker. State changes under the lock, and handlers
 * are called only after it is released, from copied values. A playback goes from show through a
 * start event, end and reward to close, and an early close cancels the end task and with it the
 * reward.
 */
#include "platform/adsdk/RewardedVideo.h"

#include <algorithm>

#include "platform/adsdk/AdSdk.h"

namespace adsdk {

namespace {

constexpr std::size_t kScenarioMemory = 32;  // the debug record of entered scenarios

}  // namespace

RewardedVideo::RewardedVideo(AdSdk& sdk) : sdk_(sdk) {}

void RewardedVideo::Subscribe(RewardedVideoEvents events) {
    std::lock_guard<std::mutex> hold(lock_);
    subscribers_.push_back(std::move(events));
}

// Takes the lock itself, so Emit must not be called with it held: the mutex is not recursive. A
// handler added during an Emit first hears the following one.
std::vector<RewardedVideoEvents> RewardedVideo::Subscribers() const {
    std::lock_guard<std::mutex> hold(lock_);
    return subscribers_;
}

template <class F>
void RewardedVideo::Emit(F&& fire) const {
    // A copy, so that a handler may subscribe or call the video without deadlocking.
    for (const RewardedVideoEvents& events : Subscribers()) fire(events);
}

// Creates the slot on first use, so settings can be stored for a placement before it is added for
// loading. The push may move the whole vector: a Slot reference is good only under the same lock
// and until the next call.
RewardedVideo::Slot& RewardedVideo::SlotFor(const std::string& placementId) {
    for (Slot& slot : slots_)
        if (slot.placementId == placementId) return slot;
    slots_.push_back(Slot{placementId});
    return slots_.back();
}

const RewardedVideo::Slot* RewardedVideo::FindSlot(const std::string& placementId) const {
    for (const Slot& slot : slots_)
        if (slot.placementId == placementId) return &slot;
    return nullptr;
}

// At most one load per slot is in flight and a ready video is not replaced, so repeated requests
// are harmless. The task captures the id rather than the slot, whose address may change before the
// delay is over.
void RewardedVideo::StartLoad(Slot& slot) {
    if (slot.loading || slot.ready) return;
    slot.loading = true;
    sdk_.worker().Post(sdk_.config().loadDelaySeconds, [this, id = slot.placementId] { FinishLoad(id); });
}

void RewardedVideo::FinishLoad(const std::string& placementId) {
    const SdkConfig config = sdk_.config();
    bool loaded = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        Slot& slot = SlotFor(placementId);
        if (!slot.loading) return;
        slot.loading = false;
        // Counts finished loads across all placements. With loadFailures at 2, counts 0 and 1 fail
        // and the third load is left to the fill chance. A random number is drawn only when no
        // failure is injected and fill is below 1.
        bool injected = loadsDone_ < config.loadFailures;
        ++loadsDone_;
        loaded = !injected && (config.fill >= 1 || sdk_.NextRandom() < config.fill);
        slot.ready = loaded;
        // With a load delay of 1 s and a retry delay of 3 s, a load asked for at 0 fails at 1, is
        // asked for again at 4 and finishes at 5. The flag is checked again at 4, so a placement
        // removed meanwhile is not retried. Manual loads get no retry.
        if (!loaded && slot.autoLoad) {
            // Auto-loading keeps trying, as the phone SDK does after a network without fill.
            sdk_.worker().Post(config.retryDelaySeconds, [this, placementId] {
                std::lock_guard<std::mutex> again(lock_);
                Slot& retry = SlotFor(placementId);
                if (retry.autoLoad && started_) StartLoad(retry);
            });
        }
    }
    if (loaded) {
        sdk_.DebugLog("video loaded for " + placementId);
        Emit([&](const RewardedVideoEvents& e) {
            if (e.onAdLoad) e.onAdLoad(placementId);
        });
    } else {
        ErrorInfo error{kErrorNoFill, "no video to fill the placement"};
        Emit([&](const RewardedVideoEvents& e) {
            if (e.onAdLoadFail) e.onAdLoadFail(placementId, error);
        });
    }
}

// Placements added before start-up were only marked for auto-loading; their first load begins
// here.
void RewardedVideo::OnSdkStarted() {
    std::lock_guard<std::mutex> hold(lock_);
    started_ = true;
    for (Slot& slot : slots_)
        if (slot.autoLoad) StartLoad(slot);
}

void RewardedVideo::AddAutoLoadPlacements(const std::vector<std::string>& placementIds) {
    std::lock_guard<std::mutex> hold(lock_);
    for (const std::string& id : placementIds) {
        Slot& slot = SlotFor(id);
        slot.autoLoad = true;
        if (started_) StartLoad(slot);
    }
}

// Only stops further loads. One already in flight still finishes, and its video stays visible to
// HasAdReady but not to AutoReady.
void RewardedVideo::RemoveAutoLoadPlacements(const std::vector<std::string>& placementIds) {
    std::lock_guard<std::mutex> hold(lock_);
    for (const std::string& id : placementIds) SlotFor(id).autoLoad = false;
}

// Replaces the earlier map as a whole; keys are not merged.
void RewardedVideo::SetAutoLocalExtra(const std::string& placementId, const ExtraMap& extra) {
    std::lock_guard<std::mutex> hold(lock_);
    SlotFor(placementId).localExtra = extra;
}

void RewardedVideo::EntryAutoAdScenario(const std::string& placementId, const std::string& scenarioId) {
    EntryScenario(placementId, scenarioId);
}

void RewardedVideo::EntryScenario(const std::string& placementId, const std::string& scenarioId) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Drops the oldest entry first: the 33rd scenario pushes out the first. Repeated scenarios
        // are each recorded.
        if (scenarios_.size() >= kScenarioMemory) scenarios_.erase(scenarios_.begin());
        scenarios_.push_back(scenarioId);
    }
    sdk_.DebugLog("scenario " + scenarioId + " entered on " + placementId);
}

bool RewardedVideo::AutoReady(const std::string& placementId) const {
    std::lock_guard<std::mutex> hold(lock_);
    const Slot* slot = FindSlot(placementId);
    // Stricter than HasAdReady: while a video of any placement plays this is false, even if the
    // next one has already loaded.
    return slot && slot->autoLoad && slot->ready && !playing_.active;
}

RewardedVideo::AutoAdStatus RewardedVideo::CheckAutoAdStatus(const std::string& placementId) const {
    std::lock_guard<std::mutex> hold(lock_);
    const Slot* slot = FindSlot(placementId);
    if (!slot) return {};
    return {slot->loading, slot->ready};
}

// Reads only its arguments and takes no lock, so callers may use it while holding theirs.
CallbackInfo RewardedVideo::InfoFor(const std::string& placementId, const std::string& scenarioId) const {
    return CallbackInfo{
        {"placement_id", placementId},
        {"scenario_id", scenarioId},
        {"network_name", "facet stand-in"},
        {"adsource_id", "standin-" + placementId},
        {"currency", "CNY"},
        {"publisher_revenue", "0"},
    };
}

void RewardedVideo::ShowAutoAd(const std::string& placementId, const ExtraMap& extra) {
    const SdkConfig config = sdk_.config();
    auto scenarioIt = extra.find("Scenario");
    const std::string scenario = scenarioIt == extra.end() ? std::string() : scenarioIt->second;
    // Returns before any state changes, so the loaded video stays ready for a later show.
    if (config.silentShow) {
        sdk_.DebugLog("show swallowed (injected): no video and no answer");
        return;
    }

    ErrorInfo failure;
    {
        std::lock_guard<std::mutex> hold(lock_);
        Slot& slot = SlotFor(placementId);
        // The first matching reason wins, and none of these three refusals uses up the loaded
        // video. An empty code afterwards means the show went ahead.
        if (playing_.active) failure = {kErrorPlayback, "a video is already playing"};
        else if (!slot.ready) failure = {kErrorNotReady, "no video is ready for the placement"};
        else if (views_ == 0) failure = {kErrorNoView, "no view to play the video in"};
        else {
            // The loaded video is used up either way; the next one loads behind it.
            slot.ready = false;
            if (slot.autoLoad) StartLoad(slot);
            if (config.playFails) {
                failure = {kErrorPlayback, "the video could not be played (injected failure)"};
            } else {
                playing_ = Playing{};
                playing_.active = true;
                playing_.placementId = placementId;
                playing_.scenarioId = scenario;
                playing_.endsAt = sdk_.Now() + config.videoSeconds;
                playing_.length = config.videoSeconds;
                CallbackInfo info = InfoFor(placementId, scenario);
                // Posted before the end task, so start comes before end even for a video of zero
                // length: tasks due at the same time run in posting order.
                sdk_.worker().Post(0, [this, placementId, info] {
                    Emit([&](const RewardedVideoEvents& e) {
                        if (e.onAdVideoStartEvent) e.onAdVideoStartEvent(placementId, info);
                    });
                });
                // The id is stored under the lock that EndPlayback also takes, so Close can cancel
                // the task. With a 5 s video and an early close after 1 s, the end task is dropped
                // and no reward is sent.
                playing_.endTask = sdk_.worker().Post(config.videoSeconds, [this] { EndPlayback(); });
                if (config.autoClose == AutoClose::Early)
                    playing_.autoCloseTask = sdk_.worker().Post(config.autoCloseSeconds, [this] { Close(false); });
            }
        }
    }
    if (failure.code.empty()) {
        sdk_.DebugLog("showing a video for " + placementId + " in scenario " + scenario);
        return;
    }
    sdk_.DebugLog("show failed: " + failure.message);
    sdk_.worker().Post(0, [this, placementId, failure] {
        Emit([&](const RewardedVideoEvents& e) {
            if (e.onAdVideoPlayFail) e.onAdVideoPlayFail(placementId, failure);
        });
    });
}

void RewardedVideo::EndPlayback() {
    CallbackInfo info;
    std::string placementId;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Cancel cannot stop a task that is already running. If Close took the lock first, nothing
        // is active any more and neither end nor reward is reported.
        if (!playing_.active || playing_.ended) return;
        // The playback stays active after its end, so the view keeps showing it and new shows are
        // refused until Close.
        playing_.ended = true;
        playing_.endTask = 0;
        placementId = playing_.placementId;
        info = InfoFor(placementId, playing_.scenarioId);
        const SdkConfig config = sdk_.config();
        if (config.autoClose == AutoClose::AfterReward)
            playing_.autoCloseTask = sdk_.worker().Post(config.autoCloseSeconds, [this] { Close(false); });
    }
    // Every subscriber hears the end before anyone hears the reward. A close made meanwhile is
    // posted as a later task, so its event still follows the reward.
    Emit([&](const RewardedVideoEvents& e) {
        if (e.onAdVideoEndEvent) e.onAdVideoEndEvent(placementId, info);
    });
    Emit([&](const RewardedVideoEvents& e) {
        if (e.onReward) e.onReward(placementId, info);
    });
}

void RewardedVideo::Close(bool byViewer) {
    CallbackInfo info;
    std::string placementId;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // A second close, such as a tap just after the automatic one, finds nothing active and
        // sends no second event.
        if (!playing_.active) return;
        if (playing_.endTask) sdk_.worker().Cancel(playing_.endTask);
        if (playing_.autoCloseTask) sdk_.worker().Cancel(playing_.autoCloseTask);
        placementId = playing_.placementId;
        info = InfoFor(placementId, playing_.scenarioId);
        info["closed_by"] = byViewer ? "viewer" : "auto";
        // Has to be read before the record is reset below, after which a new show may start.
        info["rewarded"] = playing_.ended ? "1" : "0";
        playing_ = Playing{};
    }
    // The close is reported from the SDK's own thread, wherever the tap came from.
    sdk_.worker().Post(0, [this, placementId, info] {
        Emit([&](const RewardedVideoEvents& e) {
            if (e.onAdVideoClosedEvent) e.onAdVideoClosedEvent(placementId, info);
        });
    });
}

void RewardedVideo::SetCustomData(const std::string& placementId, const ExtraMap& data) {
    std::lock_guard<std::mutex> hold(lock_);
    SlotFor(placementId).customData = data;
}

// After start-up, a request for a slot that is loading or ready adds no load and no event of its
// own. Before it, the failure is posted so that handlers still run on the worker thread.
void RewardedVideo::LoadVideo(const std::string& placementId, const ExtraMap& /*extra*/) {
    bool refused = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!started_) refused = true;
        else StartLoad(SlotFor(placementId));
    }
    if (!refused) return;
    sdk_.worker().Post(0, [this, placementId] {
        ErrorInfo error{kErrorNotReady, "the SDK has not started"};
        Emit([&](const RewardedVideoEvents& e) {
            if (e.onAdLoadFail) e.onAdLoadFail(placementId, error);
        });
    });
}

bool RewardedVideo::HasAdReady(const std::string& placementId) const {
    std::lock_guard<std::mutex> hold(lock_);
    const Slot* slot = FindSlot(placementId);
    return slot && slot->ready;
}

void RewardedVideo::AttachView() {
    std::lock_guard<std::mutex> hold(lock_);
    // A count rather than a flag, so one view can go while another stays attached. Only ShowAutoAd
    // checks it; detaching does not end a running video.
    ++views_;
}

void RewardedVideo::DetachView() {
    std::lock_guard<std::mutex> hold(lock_);
    if (views_ > 0) --views_;
}

RewardedVideo::Presentation RewardedVideo::CurrentPresentation() const {
    std::lock_guard<std::mutex> hold(lock_);
    Presentation p;
    if (!playing_.active) return p;
    p.showing = true;
    p.rewarded = playing_.ended;
    // The clock can pass the end while the video waits to be closed, so the countdown stops at
    // zero.
    p.secondsLeft = std::max(0.0, playing_.endsAt - sdk_.Now());
    p.secondsTotal = playing_.length;
    p.placementId = playing_.placementId;
    p.scenarioId = playing_.scenarioId;
    return p;
}

void RewardedVideo::ViewerClosed() { Close(true); }

// Only reports the tap; playback and its timers go on.
void RewardedVideo::ViewerClicked() {
    CallbackInfo info;
    std::string placementId;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!playing_.active) return;
        placementId = playing_.placementId;
        info = InfoFor(placementId, playing_.scenarioId);
    }
    sdk_.worker().Post(0, [this, placementId, info] {
        Emit([&](const RewardedVideoEvents& e) {
            if (e.onAdClick) e.onAdClick(placementId, info);
        });
    });
}

std::vector<std::string> RewardedVideo::EnteredScenarios() const {
    std::lock_guard<std::mutex> hold(lock_);
    return scenarios_;
}

ExtraMap RewardedVideo::LocalExtra(const std::string& placementId) const {
    std::lock_guard<std::mutex> hold(lock_);
    const Slot* slot = FindSlot(placementId);
    // An unknown placement gives an empty map and creates no slot.
    return slot ? slot->localExtra : ExtraMap{};
}

}  // namespace adsdk
