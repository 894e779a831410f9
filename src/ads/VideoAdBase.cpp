/*
 * Turns the ad SDK's rewarded-video events into log lines and one result per show. Every SDK call
 * goes through Video() with a copy of the guarded placement text. The handlers must be subscribed
 * before a show, because the result reaches the receiver only through them: showAutoAd stores the
 * receiver, and the play-failure, reward and close handlers pass their result to SettleResult,
 * which empties the slot. The other handlers leave the receiver waiting.
 */
#include "ads/VideoAdBase.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "platform/adsdk/AdSdk.h"

namespace {

// The SDK's callback information as one JSON object.
std::string Json(const adsdk::CallbackInfo& info) { return nlohmann::json(info).dump(); }

adsdk::RewardedVideo& Video() { return adsdk::AdSdk::Shared().rewardedVideo(); }

void Line(const std::string& text) { engine::Log::Info(text); }

}  // namespace

// Only replaces the stored text and tells the SDK nothing, so a new placement takes effect at the
// next call that reads it. Auto-loading already requested for the former placement is not moved
// over.
void VideoAdBase::InitVideo(const std::string& placementId) {
    std::lock_guard<std::mutex> hold(mPlacementLock);
    mPlacementId_rewardvideo_all = placementId;
}

// Leaves the placement, the subscription and a pending receiver as they are.
void VideoAdBase::Clear() {}

// Returns a copy made under the lock, so the caller can use the text after the lock is released,
// even if InitVideo replaces it meanwhile.
std::string VideoAdBase::PlacementId() {
    std::lock_guard<std::mutex> hold(mPlacementLock);
    return mPlacementId_rewardvideo_all;
}

void VideoAdBase::addAutoLoadAdPlacementID() {
    // The instance is never destroyed (Singleton), so the handlers may point at it.
    adsdk::RewardedVideoEvents events;
    events.onAdLoad = [this](const std::string& id) { onAdLoad(id); };
    events.onAdLoadFail = [this](const std::string& id, const adsdk::ErrorInfo& e) {
        onAdLoadFail(id, e.code, e.message);
    };
    events.onAdVideoStartEvent = [this](const std::string& id, const adsdk::CallbackInfo& i) {
        onAdVideoStartEvent(id, i);
    };
    events.onAdVideoEndEvent = [this](const std::string& id, const adsdk::CallbackInfo& i) {
        onAdVideoEndEvent(id, i);
    };
    events.onAdVideoPlayFail = [this](const std::string& id, const adsdk::ErrorInfo& e) {
        onAdVideoPlayFail(id, e.code, e.message);
    };
    events.onAdClick = [this](const std::string& id, const adsdk::CallbackInfo& i) { onAdClick(id, i); };
    events.onReward = [this](const std::string& id, const adsdk::CallbackInfo& i) { onReward(id, i); };
    events.onAdVideoClosedEvent = [this](const std::string& id, const adsdk::CallbackInfo& i) {
        onAdVideoClosedEvent(id, i);
    };
    // Subscribing comes before the load request, so that the load events of the first video
    // already find their handlers.
    Video().Subscribe(std::move(events));
    Video().AddAutoLoadPlacements({PlacementId()});
}

// Names the placement stored now, so it matches the earlier add only if InitVideo has not changed
// the text in between. The event handlers stay subscribed.
void VideoAdBase::removeAutoLoadAdPlacementID() { Video().RemoveAutoLoadPlacements({PlacementId()}); }

bool VideoAdBase::autoReadyForPlacementID(const std::string& scenarioID) {
    // Read once, so that all the calls below concern the same placement even if InitVideo runs
    // between them.
    const std::string placement = PlacementId();
    Video().SetAutoLocalExtra(placement, {{"placement_custom_key", "placement_custom"}});
    Video().EntryAutoAdScenario(placement, scenarioID);
    // The answer is taken before the status check below, whose own result is dropped and does not
    // affect it.
    bool ready = Video().AutoReady(placement);
    (void)Video().CheckAutoAdStatus(placement);
    return ready;
}

void VideoAdBase::showAutoAd(RewardCall reCall, const std::string& showSId) {
    // An empty reCall is stored as null, so HasPendingCall reports false for a show nobody waits
    // on. The store must precede ShowAutoAd: events arrive on the SDK's thread, and an early
    // failure would otherwise find no receiver to settle.
    mActRewardCall.store(reCall ? std::make_shared<const RewardCall>(std::move(reCall)) : nullptr);
    Video().ShowAutoAd(PlacementId(), {{"Scenario", showSId}});
}

void VideoAdBase::loadVideo() {
    const std::string placement = PlacementId();
    Video().SetCustomData(placement, {{"placement_custom_key", "placement_custom"}});
    Video().LoadVideo(placement, {{"UserId", "test_user_id"}, {"UserExtraData", "test_user_extra_data"}});
}

// Returns nothing: the answer goes only to the log. Code that needs to act on readiness uses
// autoReadyForPlacementID.
void VideoAdBase::isReady() {
    const std::string placement = PlacementId();
    Video().EntryScenario(placement, "123");
    Line("Developer isReady ?....");
    bool ready = Video().HasAdReady(placement);
    Line(std::string("Developer isReady video....") + (ready ? "True" : "False"));
}

// Asks the SDK for its present state, independent of mActRewardCall: after a reward the receiver
// is gone although the video may still be on screen.
bool VideoAdBase::IsShowingVideo() const { return Video().CurrentPresentation().showing; }

void VideoAdBase::SettleResult(E_Ad_Watch_Result result) {
    // One exchange takes the receiver and leaves none: of racing settling events only the one
    // that got it calls it.
    std::shared_ptr<const RewardCall> call = mActRewardCall.exchange(nullptr);
    // The local pointer keeps the function alive during the call. The slot is already empty by
    // then, so a receiver may itself call showAutoAd, and the new receiver stored there is not
    // wiped afterwards.
    if (call && *call) (*call)(result);
}

void VideoAdBase::onAdLoad(const std::string& placementId) { Line("Developer callback onAdLoad :" + placementId); }

// A failed load neither counts as a show event nor settles anything, so a pending receiver keeps
// waiting.
void VideoAdBase::onAdLoadFail(const std::string& placementId, const std::string& code, const std::string& message) {
    Line("Developer callback onAdLoadFail : : " + placementId + "--erg.errorCode:" + code + "--msg:" + message);
}

void VideoAdBase::onAdVideoStartEvent(const std::string&, const adsdk::CallbackInfo& info) {
    // Counted before anything else in each show handler, so a receiver called from SettleResult
    // already sees its own event in ShowEventCount.
    ++mShowEvents;
    Line("Developer onAdVideoStartEvent------->" + Json(info));
}

void VideoAdBase::onAdVideoEndEvent(const std::string&, const adsdk::CallbackInfo& info) {
    ++mShowEvents;
    Line("Developer onAdVideoEndEvent------->" + Json(info));
}

void VideoAdBase::onAdVideoPlayFail(const std::string&, const std::string&, const std::string& message) {
    ++mShowEvents;
    // Dumping the text as JSON quotes and escapes it, so a message with a line break still takes
    // one log line.
    Line("Developer onAdVideoPlayFail------->" + nlohmann::json(message).dump());
    SettleResult(E_Fail);
}

void VideoAdBase::onAdClick(const std::string& placementId, const adsdk::CallbackInfo& info) {
    ++mShowEvents;
    Line("Developer callback onAdClick :" + placementId + "->" + Json(info));
}

void VideoAdBase::onReward(const std::string&, const adsdk::CallbackInfo& info) {
    ++mShowEvents;
    Line("Developer onReward------->" + Json(info));
    // A reward followed by the close gives E_Success alone: this call empties the slot, and the
    // close then finds no receiver.
    SettleResult(E_Success);
}

void VideoAdBase::onAdVideoClosedEvent(const std::string&, const adsdk::CallbackInfo& info) {
    ++mShowEvents;
    Line("Developer onAdVideoClosedEvent------->" + Json(info));
    // Reaches the receiver as E_ClientClose only if neither a reward nor a play failure has
    // settled the show first.
    SettleResult(E_ClientClose);
}

// Unlike onAdVideoClosedEvent, this neither counts a show event nor settles the result.
void VideoAdBase::onAdClose(const std::string& placementId) { Line("Developer callback onAdClose :" + placementId); }

void VideoAdBase::startLoadingADSource(const std::string&, const adsdk::CallbackInfo& info) {
    Line("Developer startLoadingADSource------->" + Json(info));
}

void VideoAdBase::finishLoadingADSource(const std::string&, const adsdk::CallbackInfo& info) {
    Line("Developer finishLoadingADSource------->" + Json(info));
}

void VideoAdBase::startBiddingADSource(const std::string&, const adsdk::CallbackInfo& info) {
    Line("Developer startBiddingADSource------->" + Json(info));
}

void VideoAdBase::finishBiddingADSource(const std::string&, const adsdk::CallbackInfo& info) {
    Line("Developer finishBiddingADSource------->" + Json(info));
}

void VideoAdBase::failToLoadADSource(const std::string&, const adsdk::CallbackInfo& info, const std::string& code,
                                     const std::string& message) {
    Line("Developer failToLoadADSource------erg.errorCode:" + code + "---erg.errorMessage:" + message + "->" +
         Json(info));
}

void VideoAdBase::failBiddingADSource(const std::string&, const adsdk::CallbackInfo& info, const std::string& code,
                                      const std::string& message) {
    Line("Developer failBiddingADSource------erg.errorCode:" + code + "---erg.errorMessage:" + message + "->" +
         Json(info));
}

void VideoAdBase::onRewardedVideoAdAgainPlayStart(const std::string&, const adsdk::CallbackInfo& info) {
    Line("Developer onRewardedVideoAdAgainPlayStart------->" + Json(info));
}

void VideoAdBase::onRewardedVideoAdAgainPlayEnd(const std::string&, const adsdk::CallbackInfo& info) {
    Line("Developer onRewardedVideoAdAgainPlayEnd------->" + Json(info));
}

void VideoAdBase::onRewardedVideoAdAgainPlayClicked(const std::string&, const adsdk::CallbackInfo& info) {
    Line("Developer onRewardedVideoAdAgainPlayClicked------->" + Json(info));
}

// Settles nothing: only onReward reports E_Success.
void VideoAdBase::onAgainReward(const std::string&, const adsdk::CallbackInfo& info) {
    Line("Developer onAgainReward------->" + Json(info));
}

void VideoAdBase::onRewardedVideoAdAgainPlayFail(const std::string&, const std::string& code,
                                                 const std::string& message) {
    Line("Developer onRewardedVideoAdAgainPlayFail------code:" + code + "---message:" + message);
}
