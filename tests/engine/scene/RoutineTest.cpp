/*
 * Runs coroutines on a Runner component and reads from its log when they resumed. StartCoroutine
 * runs the body at once up to its first wait; after that the tests step frames of 1/60 s by hand
 * to move it on. Log entries carry the frame number where the moment matters, and the runtime's
 * routine count shows that stopped routines were dropped.
 */
#include <gtest/gtest.h>

#include "Probe.h"

using namespace engine;

namespace {

class Runner : public Cloneable<Runner> {
public:
    std::vector<std::string> log;
    Routine Waits(float seconds) {
        log.push_back("begin");
        co_await WaitSeconds{seconds};
        log.push_back("scaled@" + std::to_string(Time::frameCount()));
    }
    Routine RealWait(float seconds) {
        co_await WaitRealSeconds{seconds};
        log.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Routine OneFrame() {
        co_await NextFrame{};
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        log.push_back("eof@" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await NextFrame{};
        co_await NextFrame{};
        log.push_back("child-end");
    }
    // Child runs inside this one up to its own first wait, so child-begin is logged before
    // StartCoroutine returns.
    Routine Parent() {
        co_await Child();
        log.push_back("parent-after@" + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine StopsItsOwnObject() {
        co_await NextFrame{};
        gameObject().SetActive(false);
        log.push_back("after-deactivate");  // the routine runs on until it suspends
        co_await NextFrame{};
        log.push_back("never");
    }
};

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

class RoutineTest : public ::testing::Test {
protected:
    SceneRuntime rt;
    // Declared after rt because members are initialised in order and the object is created in the
    // running runtime.
    GameObject& obj = GameObject::Create("runner");
    Runner& r = obj.AddComponent<Runner>();
    // Returns how many frames ran before an entry starting with prefix turned up, or -1 after max.
    // The log is read before each step, so an entry already there gives 0.
    int FramesUntil(const std::string& prefix, int max = 400) {
        for (int i = 0; i < max; ++i) {
            for (auto& e : r.log)
                if (e.rfind(prefix, 0) == 0) return i;
            rt.Frame(kFrame);
        }
        return -1;
    }
};

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    r.StartCoroutine(r.OneFrame());
    EXPECT_TRUE(r.log.empty());  // never resumes in the issuing frame
    rt.Frame(kFrame);
    EXPECT_EQ(r.log, (std::vector<std::string>{"next@1", "eof@1"}));
}

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScale) {
    struct Row {
        float scale;
        int minFrames, maxFrames;  // frames of 1/60 s until a 0.5 s wait ends
    };
    // Half a scaled second is 0.5 × 60 = 30 frames at scale 1 and 0.5 / 0.2 × 60 = 150 at scale
    // 0.2, give or take one.
    for (Row row : {Row{1.0f, 29, 31}, Row{0.2f, 149, 151}}) {
        r.log.clear();
        Time::SetTimeScale(row.scale);
        // A new scale takes effect with the next frame, so one is run before the wait starts.
        rt.Frame(kFrame);
        r.StartCoroutine(r.Waits(0.5f));
        int frames = FramesUntil("scaled@");
        EXPECT_GE(frames, row.minFrames) << "scale " << row.scale;
        EXPECT_LE(frames, row.maxFrames) << "scale " << row.scale;
    }
    r.log.clear();
    Time::SetTimeScale(0);
    rt.Frame(kFrame);
    r.StartCoroutine(r.Waits(0.01f));
    // Scaled time stands still, so even a wait shorter than one frame is not over after 200.
    EXPECT_EQ(FramesUntil("scaled@", 200), -1);
}

TEST_F(RoutineTest, RealTimeWaitRunsWhilePaused) {
    Time::SetTimeScale(0);
    rt.Frame(kFrame);
    r.StartCoroutine(r.RealWait(0.5f));
    int frames = FramesUntil("real@");
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    r.StartCoroutine(r.Parent());
    EXPECT_EQ(r.log, std::vector<std::string>{"child-begin"});
    for (int i = 0; i < 4; ++i) rt.Frame(kFrame);
    ASSERT_EQ(r.log.size(), 3u);
    EXPECT_EQ(r.log[1], "child-end");
    EXPECT_EQ(r.log[2].rfind("parent-after@", 0), 0u);
}

TEST_F(RoutineTest, StopWhenTheObjectIsDeactivatedOrDestroyedButNotWhenDisabled) {
    r.StartCoroutine(r.Forever());
    rt.Frame(kFrame);
    r.SetEnabled(false);
    rt.Frame(kFrame);
    // One tick at the start and one for each of the two frames.
    EXPECT_EQ(r.log.size(), 3u);  // disabling the component does not stop it
    obj.SetActive(false);
    rt.Frame(kFrame);
    obj.SetActive(true);
    rt.Frame(kFrame);
    EXPECT_EQ(r.log.size(), 3u);  // stopped, and not restarted by reactivation

    r.log.clear();
    r.StartCoroutine(r.Parent());  // a routine and the child it waits for
    GameObject::Destroy(obj);
    rt.Frame(kFrame);
    rt.Frame(kFrame);
    // The component is destroyed by now, so the check asks the runtime, not r.log, and 0 covers
    // both the parent and its child.
    EXPECT_EQ(rt.routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    r.StartCoroutine(r.StopsItsOwnObject());
    for (int i = 0; i < 4; ++i) rt.Frame(kFrame);
    EXPECT_EQ(r.log, std::vector<std::string>{"after-deactivate"});
    EXPECT_EQ(rt.routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithAnError) {
    LogCapture capture;
    obj.SetActive(false);
    EXPECT_EQ(r.StartCoroutine(r.Forever()), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(r.log.empty());
}
