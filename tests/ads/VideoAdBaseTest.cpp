// The rewarded video wrapper: its log lines, readiness, and one result per show however the
// SDK's settling events arrive.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ads/VideoAdBase.h"
#include "engine/base/Log.h"
#include "platform/adsdk/AdSdk.h"

using R = VideoAdBase::E_Ad_Watch_Result;

namespace {

// Reaches the protected receiver so a show can be armed without playing a video.
class ProbeVideo : public VideoAdBase {
public:
    // Puts the receiver where the settling events look for it, replacing one that is still
    // pending. Settling events may race for it from several threads, which is why it goes in with
    // one atomic store.
    void Arm(RewardCall call) { mActRewardCall.store(std::make_shared<const RewardCall>(std::move(call))); }
};

// kInfoJson is this map as the log writes it; change the two together.
const adsdk::CallbackInfo kInfo{{"placement_id", "b64f1c9e3a8d15"}};
constexpr const char* kInfoJson = R"({"placement_id":"b64f1c9e3a8d15"})";

class VideoAdBaseTest : public ::testing::Test {
protected:
    // Resets before and after each test, so neither an earlier test's state nor this one's leaks
    // into the next.
    VideoAdBaseTest() { Reset(); }
    ~VideoAdBaseTest() override { Reset(); }
    static void Reset() {
        // The SDK first: its subscribers point at the video wrapper.
        adsdk::AdSdk::ResetForTests();
        VideoAdBase::ResetForTests();
    }
    engine::LogCapture log;
};

}  // namespace

TEST_F(VideoAdBaseTest, OnlyTheFirstSettlingEventAfterAShowReachesTheCaller) {
    enum Event { Reward, Close, PlayFail, Start, End, Click };
    struct Row {
        const char* name;
        std::vector<Event> events;
        // Empty means that no event settled the show, so its receiver must still be pending
        // afterwards.
        std::vector<int> delivered;
    };
    const Row rows[] = {
        {"reward, then close", {Start, End, Reward, Close}, {R::E_Success}},
        {"close before the reward", {Start, Close, Reward}, {R::E_ClientClose}},
        {"play failure", {PlayFail, Close}, {R::E_Fail}},
        {"events that settle nothing", {Start, Click, End}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh video and list for each row, so a receiver left pending by one row can't answer
        // in the next.
        ProbeVideo video;
        std::vector<int> got;
        video.Arm([&got](R r) { got.push_back(r); });
        // The handlers are called directly on this thread, and what they deliver is in got when
        // they return. In the second row Close takes the receiver, so the Reward after it finds
        // none and only E_ClientClose is delivered.
        for (Event e : row.events) {
            switch (e) {
                case Reward: video.onReward("p", kInfo); break;
                case Close: video.onAdVideoClosedEvent("p", kInfo); break;
                case PlayFail: video.onAdVideoPlayFail("p", "4003", "broken"); break;
                case Start: video.onAdVideoStartEvent("p", kInfo); break;
                case End: video.onAdVideoEndEvent("p", kInfo); break;
                case Click: video.onAdClick("p", kInfo); break;
            }
        }
        EXPECT_EQ(got, row.delivered);
        // Start, Click and End leave the call armed; a reward, a close or a play failure uses it
        // up.
        EXPECT_EQ(video.HasPendingCall(), row.delivered.empty());
    }
    // With no show pending an event only writes its line.
    ProbeVideo idle;
    // The rows above wrote lines of their own, and the count below is for the one event that
    // follows.
    log.Clear();
    idle.onReward("p", kInfo);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(VideoAdBaseTest, RacingSettlingEventsCallTheReceiverExactlyOnce) {
    // Which thread wins depends on scheduling, so one round proves little; many give the bad
    // interleavings a chance to turn up.
    for (int round = 0; round < 200; ++round) {
        ProbeVideo video;
        std::atomic<int> calls{0};
        // Ignores the result, since any of the three events may rightly come first.
        video.Arm([&calls](R) { ++calls; });
        // Holds each thread until all three have arrived, so the events fire as close together as
        // possible and not in the order the threads were started.
        std::barrier start(3);
        auto racer = [&](std::function<void()> fire) {
            // fire is copied into the thread, but the barrier is shared by reference; the joins
            // below keep it alive until each thread is done with it.
            return std::thread([&start, fire] {
                start.arrive_and_wait();
                fire();
            });
        };
        std::thread a = racer([&] { video.onReward("p", kInfo); });
        std::thread b = racer([&] { video.onAdVideoClosedEvent("p", kInfo); });
        std::thread c = racer([&] { video.onAdVideoPlayFail("p", "4003", "broken"); });
        a.join();
        b.join();
        c.join();
        // Read after the joins, when no call can still be on its way. Zero would be a lost result
        // and two a reward given twice.
        ASSERT_EQ(calls.load(), 1) << "round " << round;
    }
}

TEST_F(VideoAdBaseTest, EachEventWritesItsLine) {
    ProbeVideo v;
    const std::string p = "b64f1c9e3a8d15";
    struct Row {
        std::function<void()> fire;
        std::string line;
    };
    // A std::string, because the rows join it to literals with +, which two plain character
    // pointers don't allow.
    const std::string j = kInfoJson;
    // No receiver is armed, so the settling events here only log. The play failure writes its
    // message as a quoted JSON string and leaves out the code, while the load failure writes its
    // code and message as they are.
    const Row rows[] = {
        {[&] { v.onAdLoad(p); }, "Developer callback onAdLoad :" + p},
        {[&] { v.onAdLoadFail(p, "4001", "no fill"); }, "Developer callback onAdLoadFail : : " + p + "--erg.errorCode:4001--msg:no fill"},
        {[&] { v.onAdVideoStartEvent(p, kInfo); }, "Developer onAdVideoStartEvent------->" + j},
        {[&] { v.onAdVideoEndEvent(p, kInfo); }, "Developer onAdVideoEndEvent------->" + j},
        {[&] { v.onAdVideoPlayFail(p, "4003", "say \"no\""); }, R"(Developer onAdVideoPlayFail------->"say \"no\"")"},
        {[&] { v.onAdClick(p, kInfo); }, "Developer callback onAdClick :" + p + "->" + j},
        {[&] { v.onReward(p, kInfo); }, "Developer onReward------->" + j},
        {[&] { v.onAdVideoClosedEvent(p, kInfo); }, "Developer onAdVideoClosedEvent------->" + j},
        {[&] { v.onAdClose(p); }, "Developer callback onAdClose :" + p},
        {[&] { v.startLoadingADSource(p, kInfo); }, "Developer startLoadingADSource------->" + j},
        {[&] { v.finishLoadingADSource(p, kInfo); }, "Developer finishLoadingADSource------->" + j},
        {[&] { v.startBiddingADSource(p, kInfo); }, "Developer startBiddingADSource------->" + j},
        {[&] { v.finishBiddingADSource(p, kInfo); }, "Developer finishBiddingADSource------->" + j},
        {[&] { v.failToLoadADSource(p, kInfo, "7", "down"); },
         "Developer failToLoadADSource------erg.errorCode:7---erg.errorMessage:down->" + j},
        {[&] { v.failBiddingADSource(p, kInfo, "8", "lost"); },
         "Developer failBiddingADSource------erg.errorCode:8---erg.errorMessage:lost->" + j},
        {[&] { v.onRewardedVideoAdAgainPlayStart(p, kInfo); }, "Developer onRewardedVideoAdAgainPlayStart------->" + j},
        {[&] { v.onRewardedVideoAdAgainPlayEnd(p, kInfo); }, "Developer onRewardedVideoAdAgainPlayEnd------->" + j},
        {[&] { v.onRewardedVideoAdAgainPlayClicked(p, kInfo); }, "Developer onRewardedVideoAdAgainPlayClicked------->" + j},
        {[&] { v.onAgainReward(p, kInfo); }, "Developer onAgainReward------->" + j},
        {[&] { v.onRewardedVideoAdAgainPlayFail(p, "9", "again"); }, "Developer onRewardedVideoAdAgainPlayFail------code:9---message:again"},
    };
    for (const Row& row : rows) {
        // Leaves just the row's own line, so the count also catches an event that logs twice.
        log.Clear();
        row.fire();
        // Stops the test here if nothing was logged, as the next checks read the first line.
        ASSERT_EQ(log.Lines().size(), 1u) << row.line;
        EXPECT_EQ(log.Lines()[0].text, row.line);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    }
}

TEST_F(VideoAdBaseTest, ReadinessTellsTheSdkTheScenarioAndTheManualProbeLogsItsAnswer) {
    VideoAdBase& video = VideoAdBase::Instance();
    // Sets the placement that the local extra below is filed under.
    video.InitVideo("c1234567890abc");
    EXPECT_EQ(VideoAdBase::PlacementId(), "c1234567890abc");

    adsdk::RewardedVideo& sdkVideo = adsdk::AdSdk::Shared().rewardedVideo();
    // The clock has not moved since InitVideo, so no video is loaded yet. The id passed here
    // reaches the SDK as the scenario entered, not as the placement.
    EXPECT_FALSE(video.autoReadyForPlacementID("f64f1ca07c2e49"));
    EXPECT_EQ(sdkVideo.EnteredScenarios().back(), "f64f1ca07c2e49");
    // at() throws when the key is missing, which fails the test too.
    EXPECT_EQ(sdkVideo.LocalExtra("c1234567890abc").at("placement_custom_key"), "placement_custom");

    // Its answer is only logged, so the test reads it from the log; this probe enters the fixed
    // scenario "123".
    video.isReady();
    EXPECT_EQ(sdkVideo.EnteredScenarios().back(), "123");
    EXPECT_TRUE(log.Contains("Developer isReady ?...."));
    EXPECT_TRUE(log.Contains("Developer isReady video....False"));
}
