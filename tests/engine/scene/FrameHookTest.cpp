// The engine's frame hook: asked once per frame, before any of the frame runs, with the real
// delta and the window's input; the frame then runs on exactly what it returned, its clock
// and its input alike, and a quit it returns ends the run after that frame.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Input.h"

using namespace engine;
using probe::Journal;
using probe::Probe;

namespace {

struct Seen {
    float unscaledDelta;
    double realtime;
    bool pressed;
    bool operator==(const Seen&) const = default;
};

std::unique_ptr<Engine> Headless() {
    EngineSettings s;
    s.headless = true;
    std::string error;
    return Engine::Create(s, error);
}

}  // namespace

TEST(FrameHook, EachFrameRunsOnWhatTheHookReturnedForIt) {
    Journal().clear();
    auto engine = Headless();
    ASSERT_NE(engine, nullptr);
    const double deltas[] = {0.05, 0.01, 0.5};
    std::vector<std::pair<double, FrameInput>> asked;
    engine->frameHook = [&](double realDelta, const FrameInput& window) {
        Journal().push_back("hook");
        asked.emplace_back(realDelta, window);
        FrameFeed feed{deltas[asked.size() - 1], {}};
        feed.input.pointerPressed = feed.input.pointerHeld = asked.size() == 2;
        return feed;
    };
    std::vector<Seen> seen;
    GameObject::Create("probe").AddComponent<Probe>().onUpdate = [&](Probe&) {
        seen.push_back({Time::unscaledDeltaTime(), Time::realtimeSinceStartup(), Input::GetMouseButtonDown(0)});
    };
    for (int i = 0; i < 3; ++i) engine->Frame();

    ASSERT_EQ(asked.size(), 3u);
    for (const auto& [realDelta, window] : asked) {
        EXPECT_DOUBLE_EQ(realDelta, engine->settings().headlessFrameTime);
        EXPECT_EQ(window, FrameInput{}) << "no window, no input of its own";
    }
    // The real-time clock sums the deltas given; the frame clock is clamped as usual.
    const std::vector<Seen> expected{{0.05f, 0.05, false}, {0.01f, 0.06, true}, {1.0f / 3.0f, 0.56, false}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_FLOAT_EQ(seen[i].unscaledDelta, expected[i].unscaledDelta) << "frame " << i;
        EXPECT_NEAR(seen[i].realtime, expected[i].realtime, 1e-12) << "frame " << i;
        EXPECT_EQ(seen[i].pressed, expected[i].pressed) << "frame " << i;
    }
    // Asked before anything of its frame runs, fixed steps included: hook, steps, update.
    std::string order;
    for (const std::string& e : Journal()) {
        if (e == "hook") order += 'H';
        if (e == "p.FixedUpdate") order += 'F';
        if (e == "p.Update") order += 'U';
    }
    EXPECT_TRUE(std::regex_match(order, std::regex("(HF+U){3}"))) << order;
}

TEST(FrameHook, AQuitItReturnsEndsTheRunAfterThatFrame) {
    auto engine = Headless();
    ASSERT_NE(engine, nullptr);
    int frames = 0;
    bool quitSeenByTheGame = false;
    engine->frameHook = [&](double realDelta, const FrameInput&) {
        FrameFeed feed{realDelta, {}};
        feed.input.quit = ++frames == 4;
        return feed;
    };
    GameObject::Create("probe").AddComponent<Probe>().onUpdate = [&](Probe&) {
        quitSeenByTheGame = quitSeenByTheGame || Input::Frame().quit;
    };
    engine->Run(100);
    EXPECT_EQ(engine->frameCount(), 4);
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(quitSeenByTheGame) << "the frame that quits still runs on its input";
}
