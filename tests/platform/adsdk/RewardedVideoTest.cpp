// The stand-in's auto-loading rewarded video: every path a show can take, as the sequence of
// events the game hears, all of them from the SDK's own thread.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "platform/adsdk/AdSdk.h"

using adsdk::AdSdk;
using adsdk::AutoClose;
using adsdk::SdkConfig;

namespace {

// Plays rewarded videos on a clock moved by hand and compares the events with an expected list. A
// run subscribes, attaches a view if the case has one, starts the SDK, registers the placement and
// lets the loads happen; then it shows the video and acts as the viewer. Callbacks arrive on
// another thread, so the recorder locks its lists, and each clock step lets due work finish before
// the results are read. The second test reads the presentation state at chosen moments instead of
// the events.
constexpr const char* kPlacement = "b64f1c9e3a8d15";
constexpr const char* kAppId = "a64f1c9e2b7d03";
constexpr const char* kAppKey = "5e96c1cf286eb7ae94a0c2d92e416a90";

// What the subscriber heard: loads apart from the show's own events.
struct Heard {
    std::mutex lock;
    std::vector<std::string> loads;
    std::vector<std::string> show;
    bool allOffMain = true;
    std::thread::id main = std::this_thread::get_id();

    void Add(std::vector<std::string>& list, std::string what) {
        std::lock_guard<std::mutex> hold(lock);
        // Only ever cleared, so one event on the test's own thread is enough to fail the check at
        // the end.
        if (std::this_thread::get_id() == main) allOffMain = false;
        list.push_back(std::move(what));
    }
    adsdk::RewardedVideoEvents Events() {
        adsdk::RewardedVideoEvents e;
        // The handlers capture `this`, so the recorder must stay alive and in place for as long as
        // events can arrive.
        e.onAdLoad = [this](const std::string&) { Add(loads, "loaded"); };
        e.onAdLoadFail = [this](const std::string&, const adsdk::ErrorInfo& x) { Add(loads, "failed " + x.code); };
        e.onAdVideoStartEvent = [this](const std::string&, const adsdk::CallbackInfo&) { Add(show, "start"); };
        e.onAdVideoEndEvent = [this](const std::string&, const adsdk::CallbackInfo&) { Add(show, "end"); };
        e.onAdVideoPlayFail = [this](const std::string&, const adsdk::ErrorInfo& x) { Add(show, "fail " + x.code); };
        e.onAdClick = [this](const std::string&, const adsdk::CallbackInfo&) { Add(show, "click"); };
        e.onReward = [this](const std::string&, const adsdk::CallbackInfo&) { Add(show, "reward"); };
        e.onAdVideoClosedEvent = [this](const std::string&, const adsdk::CallbackInfo& i) {
            // `at` throws when the entry is absent, so a close event must say whether the reward
            // was earned: "close 1" or "close 0".
            Add(show, "close " + i.at("rewarded"));
        };
        return e;
    }
};

// What the test does once the show has begun; with `Waits` it only lets time pass.
enum class Viewer { Waits, ClosesAfterTheEnd, ClosesAfterOneSecond, ClicksThenWatches };

struct ShowCase {
    const char* name;
    SdkConfig config;
    bool view;
    Viewer viewer;
    bool readyBeforeShow;
    // Loads are compared only up to the show, because the next video starts loading behind it and
    // adds entries later.
    std::vector<std::string> loadsBeforeShow;
    std::vector<std::string> show;
};

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. The change
// runs last and can override the short delays set here.
SdkConfig With(void (*change)(SdkConfig&)) {
    SdkConfig c;
    c.initDelaySeconds = 0.5;
    c.loadDelaySeconds = 1;
    c.retryDelaySeconds = 2;
    c.videoSeconds = 5;
    change(c);
    return c;
}

}  // namespace

TEST(RewardedVideo, EveryPathOfAShowAsTheEventsTheGameHears) {
    const ShowCase cases[] = {
        {"watched to the end, then closed", With([](SdkConfig&) {}), true, Viewer::ClosesAfterTheEnd, true,
         {"loaded"}, {"start", "end", "reward", "close 1"}},
        {"closed before the end", With([](SdkConfig&) {}), true, Viewer::ClosesAfterOneSecond, true,
         {"loaded"}, {"start", "close 0"}},
        {"a click on the video", With([](SdkConfig&) {}), true, Viewer::ClicksThenWatches, true,
         {"loaded"}, {"start", "click", "end", "reward", "close 1"}},
        {"the imagined viewer watches", With([](SdkConfig& c) { c.autoClose = AutoClose::AfterReward; }), true,
         Viewer::Waits, true, {"loaded"}, {"start", "end", "reward", "close 1"}},
        {"the imagined viewer leaves early", With([](SdkConfig& c) { c.autoClose = AutoClose::Early; }), true,
         Viewer::Waits, true, {"loaded"}, {"start", "close 0"}},
        {"playback fails", With([](SdkConfig& c) { c.playFails = true; }), true, Viewer::Waits, true,
         {"loaded"}, {"fail 4003"}},
        {"no fill: loads keep failing", With([](SdkConfig& c) { c.fill = 0; }), true, Viewer::Waits, false,
         {"failed 4001", "failed 4001", "failed 4001"}, {"fail 4002"}},
        {"two failed loads, then a video", With([](SdkConfig& c) { c.loadFailures = 2; }), true,
         Viewer::ClosesAfterTheEnd, true, {"failed 4001", "failed 4001", "loaded"},
         {"start", "end", "reward", "close 1"}},
        {"no view to play in", With([](SdkConfig&) {}), false, Viewer::Waits, true, {"loaded"}, {"fail 4004"}},
        {"a show that is swallowed", With([](SdkConfig& c) { c.silentShow = true; }), true, Viewer::Waits, true,
         {"loaded"}, {}},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture quiet;
        AdSdk sdk;
        sdk.Configure(c.config);
        Heard heard;
        // Subscribing comes before the start, so that no load event is missed.
        sdk.rewardedVideo().Subscribe(heard.Events());
        if (c.view) sdk.rewardedVideo().AttachView();
        sdk.InitSdk(kAppId, kAppKey, nullptr);
        sdk.rewardedVideo().AddAutoLoadPlacements({kPlacement});
        // A load takes 1 s and a retry waits 2 s after a failure. Loads therefore end at 1.5, 4.5
        // and 7.5: three failures without fill, or two failures and then a video. 7.6 is just past
        // the third.
        sdk.AdvanceTo(7.6);  // start-up at 0.5, the loads (and retries every 2 s) after it
        EXPECT_EQ(heard.loads, c.loadsBeforeShow);
        EXPECT_EQ(sdk.rewardedVideo().AutoReady(kPlacement), c.readyBeforeShow);

        sdk.rewardedVideo().ShowAutoAd(kPlacement, {{"Scenario", "f64f1ca07c2e49"}});
        double t = 7.6;
        // Steps are relative and add up in `t`, since the clock itself takes absolute times.
        auto step = [&](double dt) { sdk.AdvanceTo(t += dt); };
        switch (c.viewer) {
            // A minute is far longer than the 5 s video, so a missing event is really missing and
            // not just late.
            case Viewer::Waits: step(60); break;
            case Viewer::ClosesAfterTheEnd:
                // The video runs from 7.6 to 12.6 and this step reaches 13.1, so the reward is
                // already earned when the viewer closes.
                step(5.5);
                sdk.rewardedVideo().ViewerClosed();
                // The close event is delivered by the SDK's thread, so the clock needs one more
                // small step.
                step(0.1);
                break;
            case Viewer::ClosesAfterOneSecond:
                step(1);
                sdk.rewardedVideo().ViewerClosed();
                step(60);  // nothing more comes, the cancelled end included
                break;
            case Viewer::ClicksThenWatches:
                step(1);
                sdk.rewardedVideo().ViewerClicked();
                // Together with the second before the click this makes 5.5 s, again past the end
                // of the video.
                step(4.5);
                sdk.rewardedVideo().ViewerClosed();
                step(0.1);
                break;
        }
        EXPECT_EQ(heard.show, c.show);
        EXPECT_TRUE(heard.allOffMain);
    }
}

TEST(RewardedVideo, TheViewSeesTheCountdownThenTheRewardAndTheNextVideoLoadsBehindIt) {
    engine::LogCapture quiet;
    AdSdk sdk;
    SdkConfig config;
    // With no start-up delay and a load of 1 s, the first video is ready at exactly 1.
    config.initDelaySeconds = 0;
    config.loadDelaySeconds = 1;
    config.videoSeconds = 5;
    sdk.Configure(config);
    sdk.rewardedVideo().AttachView();
    sdk.InitSdk(kAppId, kAppKey, nullptr);
    sdk.rewardedVideo().AddAutoLoadPlacements({kPlacement});
    sdk.AdvanceTo(1);
    ASSERT_TRUE(sdk.rewardedVideo().AutoReady(kPlacement));

    EXPECT_FALSE(sdk.rewardedVideo().CurrentPresentation().showing);
    sdk.rewardedVideo().ShowAutoAd(kPlacement, {{"Scenario", "f64f1ca07c2e49"}});
    sdk.AdvanceTo(3);
    auto p = sdk.rewardedVideo().CurrentPresentation();
    EXPECT_TRUE(p.showing);
    EXPECT_FALSE(p.rewarded);
    // The show began at 1, so at 3 two of the five seconds have passed.
    EXPECT_DOUBLE_EQ(p.secondsLeft, 3);
    EXPECT_EQ(p.scenarioId, "f64f1ca07c2e49");
    EXPECT_TRUE(sdk.rewardedVideo().HasAdReady(kPlacement));  // the next one, loaded at 2
    EXPECT_FALSE(sdk.rewardedVideo().AutoReady(kPlacement));  // but not while one plays

    sdk.AdvanceTo(6);
    // The presentation is a snapshot and has to be fetched again after the clock moves. At 6 the
    // video is over, yet it stays on screen until the viewer closes it.
    p = sdk.rewardedVideo().CurrentPresentation();
    EXPECT_TRUE(p.showing);
    EXPECT_TRUE(p.rewarded);
    EXPECT_DOUBLE_EQ(p.secondsLeft, 0);

    sdk.rewardedVideo().ViewerClosed();
    EXPECT_FALSE(sdk.rewardedVideo().CurrentPresentation().showing);
    // The second video was loaded during the first, so closing is enough to make the placement
    // ready, without another clock step.
    EXPECT_TRUE(sdk.rewardedVideo().AutoReady(kPlacement));
}
