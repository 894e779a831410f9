// The first frame's time is what a player waits from the launch: counted from the process's
// start, so loading the program and everything before the engine is there count too.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/ProcessClock.h"
#include "engine/scene/Engine.h"

using namespace engine;

TEST(FirstFrame, IsTimedFromTheProcessStartNotFromTheEngine) {
    // A process older than any engine start-up takes, so a clock started with the engine
    // cannot pass for one started with the process.
    constexpr double kAge = 0.3;
    if (double age = ProcessClock::SecondsSinceStart(); age < kAge)
        std::this_thread::sleep_for(std::chrono::duration<double>(kAge - age));
    const double before = ProcessClock::SecondsSinceStart() * 1000.0;
    EngineSettings s;
    s.headless = true;
    std::string error;
    auto engine = Engine::Create(s, error);
    ASSERT_NE(engine, nullptr) << error;
    EXPECT_LT(engine->stats().firstFrameMs, 0) << "no frame yet";
    engine->Frame();
    engine->Frame();
    const double after = ProcessClock::SecondsSinceStart() * 1000.0;
    EXPECT_GE(engine->stats().firstFrameMs, before);
    EXPECT_LE(engine->stats().firstFrameMs, after);
}
