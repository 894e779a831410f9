// The ad facade and the SDK's start-up, against the SDK stand-in: the road from start-up to a
// watched video, the answers it gives at once, and an account key that no log line shows.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdCore.h"
#include "ads/AdManager.h"
#include "ads/DownloadListener.h"
#include "ads/E_AD_PlaceType.h"
#include "ads/VideoAdBase.h"
#include "engine/base/Log.h"
#include "platform/adsdk/AdSdk.h"
#include "platform/settings/SettingsFile.h"

using R = VideoAdBase::E_Ad_Watch_Result;

namespace {

constexpr const char* kKey = "fedcba9876543210fedcba9876543210";
constexpr const char* kPlacement = "c0ffee00c0ffee";

// Everything a result receiver heard, with where it ran.
struct Answers {
    std::mutex lock;
    std::vector<int> results;
    std::vector<bool> onMain;
    // Taken when the object is built, so an Answers has to be made on the test's own thread for
    // onMain to mean anything.
    std::thread::id main = std::this_thread::get_id();
    // The closure keeps a bare pointer to this object, so the Answers must outlive any call still
    // to come. The lock is there because a result may arrive on another thread than the one that
    // made it.
    VideoAdBase::RewardCall Call() {
        return [this](R r) {
            std::lock_guard<std::mutex> hold(lock);
            results.push_back(r);
            onMain.push_back(std::this_thread::get_id() == main);
        };
    }
};

class AdCoreTest : public ::testing::Test {
protected:
    // The times add up on the test's clock: the SDK answers at 0.5, a load that starts then is
    // done at 1.5, and a shown video runs for 5 more. Nothing is put in use here, so a test can
    // still change settings before it calls StartAds.
    AdCoreTest() {
        Reset();
        platform::AppSettings s;
        s.ads.AppKey = kKey;
        s.ads.PlacementAllId = kPlacement;
        s.adsdk.initDelaySeconds = 0.5;
        s.adsdk.loadDelaySeconds = 1;
        s.adsdk.videoSeconds = 5;
        settings = s;
    }
    ~AdCoreTest() override {
        Reset();
        platform::SettingsFile::ResetForTests();
    }
    // The SDK goes first because its subscribers point at the video wrapper. Tests with several
    // rows call this between rows too; it leaves now, started and log as they are, so those rows
    // set the clock back themselves.
    static void Reset() {
        adsdk::AdSdk::ResetForTests();
        VideoAdBase::ResetForTests();
        AdCore::ResetForTests();
        AdManager::ResetForTests();
    }
    // Starts the ads as the start-up scene does: the videos are prepared when the SDK says yes.
    void StartAds() {
        // Has to come before the start: a row's changes to settings reach the ads through this
        // call.
        platform::SettingsFile::Use(settings);
        AdCore::Instance().InitAdSdk([this](bool ok) {
            started = ok ? 1 : 0;
            if (ok) AdCore::Instance().InitVideoAds();
        });
    }
    // AdvanceTo takes a point in time, not a step, so now keeps the sum: 0.4 and then 0.1 brings
    // the SDK to 0.5.
    void Advance(double seconds) { adsdk::AdSdk::Shared().AdvanceTo(now += seconds); }

    platform::AppSettings settings;
    // -1 until the SDK answers, then 1 for yes and 0 for no. Atomic, so the answer may be written
    // on another thread than the one that reads it.
    std::atomic<int> started{-1};
    double now = 0;
    engine::LogCapture log;
};

}  // namespace

TEST_F(AdCoreTest, FromStartUpToAWatchedVideoWithTheKeyInNoLogLine) {
    StartAds();
    adsdk::AdSdk& sdk = adsdk::AdSdk::Shared();
    EXPECT_EQ(sdk.channel(), AdManager::kChannel);
    EXPECT_EQ(sdk.subChannel(), AdManager::kSubChannel);
    EXPECT_TRUE(sdk.logDebug());
    // Just short of the 0.5 start delay, so no answer may have come; the next 0.1 reaches it.
    Advance(0.4);
    EXPECT_EQ(started, -1);
    Advance(0.1);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(log.Contains("Developer Develop callback SDK initSuccess"));
    EXPECT_EQ(VideoAdBase::PlacementId(), kPlacement);
    Advance(1);
    EXPECT_TRUE(log.Contains(std::string("Developer callback onAdLoad :") + kPlacement));

    sdk.rewardedVideo().AttachView();
    Answers answers;
    AdCore::Instance().ShowAd(E_AD_PlaceType::E_Reborn, answers.Call());
    EXPECT_TRUE(answers.results.empty());  // the answer comes from the video
    EXPECT_EQ(sdk.rewardedVideo().CurrentPresentation().scenarioId, AdCore::Instance().ScenarioRebornId);
    // The whole length of the video, so the viewer closes it after its end and the result is a
    // success.
    Advance(5);
    sdk.rewardedVideo().ViewerClosed();
    Advance(0.1);
    EXPECT_EQ(answers.results, std::vector<int>{R::E_Success});
    // The video's result comes on another thread than the test's, unlike the failures given inside
    // ShowAd, so a receiver can't count on either.
    EXPECT_EQ(answers.onMain, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("Developer onAdVideoClosedEvent------->"));

    // Runs last, so that it covers the lines of the start, the load, the show and the close alike.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
}

TEST_F(AdCoreTest, AnswersAtOnceWithAFailureWhenNoVideoIsReadyAndNeverForAnotherPurpose) {
    struct Row {
        const char* name;
        bool sdkFails;
        E_AD_PlaceType type;
        // Empty means the receiver is not called at all, neither inside ShowAd nor later.
        std::vector<int> atOnce;
    };
    const Row rows[] = {
        {"the SDK never started", true, E_AD_PlaceType::E_Reborn, {R::E_Fail}},
        {"not loaded yet", false, E_AD_PlaceType::E_Reborn, {R::E_Fail}},
        {"add money", false, E_AD_PlaceType::E_AddMoney, {}},
        {"double rewards", false, E_AD_PlaceType::E_DoubleRewrds, {}},
        {"battle gift", false, E_AD_PlaceType::E_BattleGift, {}},
        {"unknown", false, E_AD_PlaceType::E_Unknow, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        // The SDK was just reset, so its time starts from zero again and the sum must too.
        now = 0;
        settings.adsdk.initFails = row.sdkFails;
        StartAds();
        Advance(0.5);  // started (or not), the video still loading
        EXPECT_EQ(started, row.sdkFails ? 0 : 1);
        Answers answers;
        AdCore::Instance().ShowAd(row.type, answers.Call());
        EXPECT_EQ(answers.results, row.atOnce);
        for (bool main : answers.onMain) EXPECT_TRUE(main);
        // Far longer than the 1 second load and the 5 second video: a refused request must not be
        // kept and answered once a video is ready.
        Advance(30);
        EXPECT_EQ(answers.results, row.atOnce);
    }
    // The log is not cleared between rows, so the line from the first row is still here.
    EXPECT_TRUE(log.Contains("Developer callback SDK initFail:the SDK could not reach its server (injected failure)"));
}

// The dialog needs both conditions; the second and third rows each take away one of them.
TEST_F(AdCoreTest, AnEuUserWhoseConsentIsUnknownIsAskedForIt) {
    struct Row {
        std::int32_t location;
        std::int32_t gdpr;
        int dialogs;
    };
    const Row rows[] = {
        {adsdk::kLocationInEU, adsdk::kGdprUnknown, 1},
        {adsdk::kLocationInEU, adsdk::kGdprPersonalized, 0},
        {adsdk::kLocationOutOfEU, adsdk::kGdprUnknown, 0},
    };
    for (const Row& row : rows) {
        Reset();
        now = 0;
        // The first two rows share a location, so without this the second could pass on the first
        // one's line.
        log.Clear();
        settings.adsdk.location = row.location;
        settings.adsdk.gdprLevel = row.gdpr;
        StartAds();
        // Earlier than the 0.5 start delay: the location and the dialog don't wait for the SDK's
        // answer.
        Advance(0.1);
        EXPECT_EQ(adsdk::AdSdk::Shared().consentDialogsShown(), row.dialogs) << row.location;
        EXPECT_TRUE(log.Contains("Developer callback didGetUserLocation(): " + std::to_string(row.location)));
    }
}

TEST(DownloadListener, LogsEachStepOfADownload) {
    engine::LogCapture log;
    DownloadListener d;
    // Logged as compact JSON, which is the {"k":"v"} in each expected line.
    const adsdk::CallbackInfo info{{"k", "v"}};
    // 5000000000 does not fit in 32 bits, so a size cut short on its way to the log would show.
    // The finish line has no currBytes and the install line no sizes, so those two are written out
    // in full.
    const std::string tail = "\n, totalBytes: 5000000000, currBytes:42\n, fileName: f.apk, appName: App";
    d.onDownloadStart("p", info, 5000000000LL, 42, "f.apk", "App");
    d.onDownloadUpdate("p", info, 5000000000LL, 42, "f.apk", "App");
    d.onDownloadPause("p", info, 5000000000LL, 42, "f.apk", "App");
    d.onDownloadFail("p", info, 5000000000LL, 42, "f.apk", "App");
    d.onDownloadFinish("p", info, 5000000000LL, "f.apk", "App");
    d.onInstalled("p", info, "f.apk", "App");
    const std::vector<std::string> expected = {
        R"(Developer onDownloadStart------->{"k":"v"})" + tail,
        R"(Developer onDownloadUpdate------->{"k":"v"})" + tail,
        R"(Developer onDownloadPause------->{"k":"v"})" + tail,
        R"(Developer onDownloadFail------->{"k":"v"})" + tail,
        "Developer onDownloadFinish------->{\"k\":\"v\"}\n, totalBytes: 5000000000\n, fileName: f.apk, appName: App",
        "Developer onInstalled------->{\"k\":\"v\"}\n, fileName: f.apk, appName: App",
    };
    // Compares the whole list, so a missing, extra or misplaced info line fails as well.
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), expected);
}
