#include "engine/render/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Ns = std::chrono::nanoseconds;

// Simulated time: the loop's work advances it by hand, waiting jumps to the deadline.
struct SimulatedLoop {
    FramePacer::TimePoint now{};
    FramePacer pacer{60, FramePacer::Clock{[this] { return now; }, [this](FramePacer::TimePoint t) {
                                              if (t > now) now = t;
                                          }}};
    // Frame start times, measured from the first frame.
    std::vector<Ns> starts;

    void Frame(Ns work) {
        starts.push_back(now - FramePacer::TimePoint{});
        now += work;
        pacer.Wait();
    }
};

constexpr long long kPeriodNs = 1'000'000'000LL / 60;

TEST(FramePacer, FramesStartOnAbsoluteDeadlinesWithoutDrift) {
    SimulatedLoop loop;
    // Work that varies from frame to frame but always fits in one period.
    const Ns work[] = {3ms, 12ms, 7ms, 16ms, 1ms};
    for (int i = 0; i < 3600; ++i) loop.Frame(work[i % 5]);
    // Frame n starts n/60 s after frame 1 (the first Wait only starts the schedule),
    // to the nanosecond after a minute of frames.
    for (int n : {2, 3, 60, 1000, 3599}) {
        const Ns expected = loop.starts[1] + Ns((n - 1) * 1'000'000'000LL / 60);
        EXPECT_EQ(loop.starts[n], expected) << "frame " << n;
    }
}

TEST(FramePacer, LateFrameCatchesUpButStallRestartsSchedule) {
    SimulatedLoop loop;
    loop.Frame(1ms);
    loop.Frame(1ms);
    const Ns scheduleStart = loop.starts[1];
    // Half a period late: the next frame starts at once and the one after is back on
    // the original schedule.
    loop.Frame(Ns(kPeriodNs * 3 / 2));
    loop.Frame(1ms);
    loop.Frame(1ms);
    EXPECT_EQ(loop.starts[4], scheduleStart + Ns(3 * 1'000'000'000LL / 60));

    // A stall of many periods: no burst of instant frames to make up for it; the next
    // frames come one period apart from the end of the stall.
    loop.Frame(500ms);
    const Ns stallEnd = loop.now - FramePacer::TimePoint{};
    loop.Frame(1ms);
    loop.Frame(1ms);
    loop.Frame(1ms);
    EXPECT_EQ(loop.starts[6], stallEnd);
    EXPECT_EQ(loop.starts[7], stallEnd + Ns(kPeriodNs));
    EXPECT_EQ(loop.starts[8], stallEnd + Ns(2 * 1'000'000'000LL / 60));
}

TEST(FramePacer, NoTargetRateMeansNoWaiting) {
    SimulatedLoop loop;
    loop.pacer.SetTargetFrameRate(0);
    for (int i = 0; i < 5; ++i) loop.Frame(1ms);
    EXPECT_EQ(loop.starts[4] - loop.starts[0], 4ms);
}

}  // namespace
}  // namespace engine
