// The SDK stand-in's thread: tasks wait for the app's clock, run on the worker in order, and a
// clock step waits for everything it made due.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/adsdk/SdkWorker.h"

namespace {

struct Trace {
    std::mutex lock;
    std::vector<std::string> ran;
    bool offMainThread = true;
    void Add(const std::string& what) {
        std::lock_guard<std::mutex> hold(lock);
        ran.push_back(what);
    }
};

}  // namespace

TEST(SdkWorker, RunsTasksOnItsOwnThreadInDueOrderOnlyOnceTheClockReachesThem) {
    adsdk::SdkWorker worker;
    Trace trace;
    const auto main = std::this_thread::get_id();
    auto task = [&](std::string name) {
        return [&, name] {
            if (std::this_thread::get_id() == main) trace.offMainThread = false;
            trace.Add(name);
        };
    };
    worker.Post(2.0, task("late"));
    worker.Post(1.0, task("first at 1"));
    worker.Post(1.0, task("second at 1"));
    const auto cancelled = worker.Post(1.5, task("cancelled"));
    EXPECT_TRUE(worker.Cancel(cancelled));

    worker.AdvanceTo(0.99);
    EXPECT_TRUE(trace.ran.empty());
    worker.AdvanceTo(1.0);
    EXPECT_EQ(trace.ran, (std::vector<std::string>{"first at 1", "second at 1"}));
    worker.AdvanceTo(0.5);  // the clock never runs back
    EXPECT_DOUBLE_EQ(worker.Now(), 1.0);
    worker.AdvanceTo(5);
    EXPECT_EQ(trace.ran.back(), "late");
    EXPECT_EQ(trace.ran.size(), 3u);
    EXPECT_TRUE(trace.offMainThread);
    EXPECT_FALSE(worker.Cancel(cancelled));
}

TEST(SdkWorker, AClockStepAlsoRunsTheTasksThatItsTasksMadeDue) {
    adsdk::SdkWorker worker;
    Trace trace;
    worker.Post(0, [&] {
        trace.Add("outer");
        worker.Post(0.5, [&] {
            trace.Add("inner");
            worker.Post(10, [&] { trace.Add("much later"); });
        });
    });
    worker.AdvanceTo(1);
    EXPECT_EQ(trace.ran, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(worker.PendingCount(), 1u);

    // Stopping drops what still waits; later posts are refused.
    worker.Stop();
    EXPECT_EQ(worker.PendingCount(), 0u);
    EXPECT_EQ(worker.Post(0, [&] { trace.Add("after stop"); }), 0u);
}
