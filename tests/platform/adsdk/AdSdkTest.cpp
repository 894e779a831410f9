// The stand-in's start-up: the outcome comes late and from the SDK's thread, failures can be
// injected, and the account key never reaches the log.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "platform/adsdk/AdSdk.h"

namespace {

// Starts the SDK on a clock moved by hand and checks what its listener heard just before and just
// at the delay. Each case gets a fresh SDK and a log capture, and the listener notes the outcome,
// its message and the calling thread. Results can be read right after a clock step, because the
// step waits for the work it made due.
constexpr const char* kAppKey = "5e96c1cf286eb7ae94a0c2d92e416a90";

struct Outcome : adsdk::IInitListener {
    // Atomic because the callbacks write from the SDK's thread while the test reads from its own.
    std::atomic<int> successes{0}, failures{0};
    std::atomic<bool> onMain{false};
    std::thread::id main = std::this_thread::get_id();
    std::string message;
    void initSuccess() override {
        onMain = onMain || std::this_thread::get_id() == main;
        ++successes;
    }
    void initFail(const std::string& msg) override {
        onMain = onMain || std::this_thread::get_id() == main;
        // Stored before the count goes up, so a reader that sees the failure also sees its
        // message.
        message = msg;
        ++failures;
    }
};

struct StartCase {
    const char* name;
    bool injectFailure;
    const char* appId;
    int successes, failures;
};

}  // namespace

TEST(AdSdk, StartUpAnswersAfterItsDelayFromItsOwnThreadAndNeverLogsTheKey) {
    const StartCase cases[] = {
        {"a good account", false, "a64f1c9e2b7d03", 1, 0},
        {"an injected failure", true, "a64f1c9e2b7d03", 0, 1},
        {"no app id", false, "", 0, 1},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        adsdk::AdSdk sdk;
        adsdk::SdkConfig config;
        config.initDelaySeconds = 0.5;
        config.initFails = c.injectFailure;
        sdk.Configure(config);
        sdk.SetLogDebug(true);
        auto outcome = std::make_shared<Outcome>();
        sdk.InitSdk(c.appId, kAppKey, outcome);
        // If it were accepted, the outcome would be counted twice instead of once.
        sdk.InitSdk(c.appId, kAppKey, outcome);  // a second start is ignored

        sdk.AdvanceTo(0.49);
        EXPECT_EQ(outcome->successes + outcome->failures, 0);
        // The delay is inclusive: nothing at 0.49, the answer at exactly 0.5.
        sdk.AdvanceTo(0.5);
        EXPECT_EQ(outcome->successes, c.successes);
        EXPECT_EQ(outcome->failures, c.failures);
        EXPECT_FALSE(outcome->onMain);
        EXPECT_EQ(sdk.started(), c.successes == 1);
        EXPECT_EQ(outcome->message.find(kAppKey), std::string::npos);
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(kAppKey), std::string::npos) << line.text;
        // With an empty log the loop above would pass without checking anything.
        EXPECT_GT(log.Lines().size(), 0u);  // the debug log did speak
    }
}
