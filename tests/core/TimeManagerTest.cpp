// Scenarios of the timer service, stepped by whole frames of 0.25 s so times add up exactly:
// pending symbols, cancelling, firing order, pause, the running limit, and callbacks that use
// the service while it steps.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"

using engine::LogLevel;
using Strings = std::vector<std::string>;

namespace {

// Starts timers on the shared service, steps the scene by whole frames and compares the labels
// that fired, in order. Note() builds the callback that records a label, Named() and Unnamed()
// wrap it in a timer with or without a symbol, and Start() hands it to the service. Log lines are
// captured as well, because a refused or parked timer shows itself there. The service outlives a
// single test, so it is reset on both sides.
class TimeManagerTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.25;

    TimeManagerTest() { TimeManager::ResetForTests(); }
    ~TimeManagerTest() override { TimeManager::ResetForTests(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kFrame);
    }
    // A named timer that notes its label when it fires, then runs `then`.
    std::unique_ptr<TimeManager::SingleTime> Named(std::string label, std::optional<std::string> symbol, float t,
                                                   std::function<void()> then = {}) {
        return std::make_unique<TimeManager::SingleTime>(t, Note(std::move(label), std::move(then)), std::move(symbol));
    }
    std::unique_ptr<TimeManager::SingleTimeBase> Unnamed(std::string label, float t, std::function<void()> then = {}) {
        return std::make_unique<TimeManager::SingleTimeBase>(t, Note(std::move(label), std::move(then)),
                                                             TimeManager::SingleTimeBase::ObjectArray{});
    }
    TimeManager::SingleTimeBase::TimeCallBack Note(std::string label, std::function<void()> then) {
        return [this, label, then](TimeManager::SingleTimeBase::ObjectArray&) {
            // The label goes in before `then` runs, so a timer is listed ahead of whatever its
            // callback sets off.
            fired.push_back(label);
            if (then) then();
        };
    }
    // Ownership moves to the service, so tests cancel a timer by its symbol and keep no pointer to
    // it.
    void Start(std::unique_ptr<TimeManager::SingleTimeBase> s) { timers.StartASingleTimer(std::move(s)); }

    engine::SceneRuntime rt;
    engine::LogCapture log;
    TimeManager& timers = TimeManager::Instance();
    Strings fired;
};

}  // namespace

// 4 s is 16 frames. Four pass before the second start and 11 after it, so nothing has fired at
// frame 15 and "first" fires at 16. Had the second taken over, it would have fired at frame 20;
// the last 20 frames show it never does.
TEST_F(TimeManagerTest, InvStartedAgainWhilePendingIsDroppedAndFiresOnTheFirstOnesTime) {
    Start(Named("first", "Inv", 4));
    Frames(4);
    Start(Named("second", "Inv", 4));
    EXPECT_EQ(log.Texts(LogLevel::Info), Strings{"顶替了一个计时器  Inv  4"});
    Frames(11);
    EXPECT_TRUE(fired.empty());
    Frames(1);
    EXPECT_EQ(fired, Strings{"first"});
    Frames(20);
    EXPECT_EQ(fired, Strings{"first"});
}

TEST_F(TimeManagerTest, CancelledThenStartedAgainRunsItsFullTime) {
    Start(Named("cancelled", "Inv", 4));
    Frames(2);
    timers.RemoveTimerBySymbol("Inv");
    Start(Named("restarted", "Inv", 4));
    // No line about a clash: the cancel freed the symbol at once, without a frame in between.
    EXPECT_EQ(log.Count(LogLevel::Info), 0);
    // The two frames before the cancel don't count. Fifteen frames stay quiet and the 16th fires,
    // where a carried-over count would have fired after 14.
    Frames(15);
    EXPECT_TRUE(fired.empty());
    Frames(1);
    EXPECT_EQ(fired, Strings{"restarted"});
}

TEST_F(TimeManagerTest, TimersExpiringInOneFrameFireInStartOrderWithTheirArguments) {
    Start(Named("a", "a", 1.0f));
    Start(Named("b", std::nullopt, 0.9f));
    Start(std::make_unique<TimeManager::SingleTimeBase>(
        0.8f, [this](TimeManager::SingleTimeBase::ObjectArray& obj) { fired.push_back("c:" + std::to_string(std::any_cast<int>(obj.at(0)))); },
        TimeManager::SingleTimeBase::ObjectArray{std::any(7)}));
    // Three frames make 0.75 s, short of all three times; the fourth makes 1.0 s, which reaches
    // 1.0, 0.9 and 0.8 together. Ordering by expiry would give c, b, a, so the expected list pins
    // start order.
    Frames(3);
    EXPECT_TRUE(fired.empty());
    Frames(1);
    EXPECT_EQ(fired, (Strings{"a", "b", "c:7"}));
}

TEST_F(TimeManagerTest, NothingAdvancesAtTimeScaleZero) {
    engine::Time::SetTimeScale(0);
    Start(Named("paused", "Inv", 0.25f));
    // Forty frames would be 10 s at normal scale, far beyond the 0.25 s timer.
    Frames(40);
    EXPECT_TRUE(fired.empty());
    engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(fired, Strings{"paused"});
}

TEST_F(TimeManagerTest, OverTheLimitTimersWaitParkedThenMoveInAheadOfTheNext) {
    Start(Unnamed("short", 0.25f));
    // With "short" this makes 1001 running timers and still no error; the next start is the first
    // to be parked.
    for (int i = 0; i < 1000; ++i) Start(Unnamed("long", 100));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    Start(Named("parked", "P", 0.25f));
    EXPECT_EQ(log.Texts(LogLevel::Error), Strings{"1001"});
    EXPECT_EQ(log.Texts(LogLevel::Error, engine::LogTag::NotAnError), Strings{"1001"}) << "the game's own text";
    EXPECT_EQ(timers.ParkedTimerCount(), 1u);
    timers.RemoveTimerBySymbol("P");  // parked timers are out of its reach
    EXPECT_EQ(timers.ParkedTimerCount(), 1u);

    Frames(3);  // "short" fires; the parked one does not count down
    EXPECT_EQ(fired, Strings{"short"});
    EXPECT_EQ(timers.RunningTimerCount(), 1000u);

    // Room alone doesn't bring the parked timer back; this start does. Both enter, the parked one
    // first, which makes 1002 running without a second error.
    Start(Named("next", std::nullopt, 0.25f));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(timers.ParkedTimerCount(), 0u);
    Frames(1);
    EXPECT_EQ(fired, (Strings{"short", "parked", "next"}));
}

TEST_F(TimeManagerTest, ClearDropsRunningTimersWithoutCallingThem) {
    Start(Named("a", "Inv", 0.5f));
    Start(Unnamed("b", 0.5f));
    Frames(1);
    timers.Clear();
    EXPECT_EQ(timers.RunningTimerCount(), 0u);
    Start(Named("after", "Inv", 0.25f));  // the symbol is free again
    // One second is well past the 0.5 s of "a" and "b", so their silence means they were dropped,
    // not delayed.
    Frames(4);
    EXPECT_EQ(fired, Strings{"after"});
}

TEST_F(TimeManagerTest, OnlyAnEqualPendingSymbolBlocksANewTimer) {
    // Base builds a SingleTimeBase, which carries no symbol, so the symbol column is ignored for
    // it. Symbol builds a SingleTime, where an absent symbol is a value of its own: it equals
    // another absent one but not the empty text.
    enum Kind { Base, Symbol };
    struct Row {
        const char* what;
        Kind firstKind;
        std::optional<std::string> first;
        Kind secondKind;
        std::optional<std::string> second;
        Strings infoLines;  // empty: the second timer is taken
    } rows[] = {
        {"same text", Symbol, "Inv", Symbol, "Inv", {"顶替了一个计时器  Inv  2.5"}},
        {"texts differ in case", Symbol, "Inv", Symbol, "inv", {}},
        {"both absent", Symbol, std::nullopt, Symbol, std::nullopt, {"顶替了一个计时器    2.5"}},
        {"empty text is not absent", Symbol, "", Symbol, std::nullopt, {}},
        {"a plain timer has no symbol", Base, std::nullopt, Symbol, std::nullopt, {}},
        {"a new plain timer is never blocked", Symbol, "Inv", Base, std::nullopt, {}},
    };
    auto make = [&](Kind kind, const std::optional<std::string>& symbol) -> std::unique_ptr<TimeManager::SingleTimeBase> {
        if (kind == Base) return Unnamed("base", 2.5f);
        return Named("named", symbol, 2.5f);
    };
    for (const Row& row : rows) {
        timers.Clear();
        log.Clear();
        Start(make(row.firstKind, row.first));
        Start(make(row.secondKind, row.second));
        EXPECT_EQ(log.Texts(LogLevel::Info), row.infoLines) << row.what;
        // No frame runs in this test, so the count shows just who was let in: 2 when both were
        // taken, 1 when the second was dropped.
        EXPECT_EQ(timers.RunningTimerCount(), row.infoLines.empty() ? 2u : 1u) << row.what;
    }
}

TEST_F(TimeManagerTest, CallbacksMayStartAndCancelTimersDuringTheStep) {
    struct Row {
        const char* what;
        std::function<void()> start;
        // `fired` is not cleared between the two frames, so the second list repeats the first and
        // adds to it.
        Strings afterOneFrame, afterTwoFrames;
    } rows[] = {
        {"a timer started in a callback counts from the next step",
         [&] { Start(Unnamed("a", 0.25f, [&] { Start(Unnamed("b", 0)); })); },
         {"a"}, {"a", "b"}},
        {"a fired timer is no longer pending: its callback may start its symbol again",
         [&] { Start(Named("a", "R", 0.25f, [&] { Start(Named("again", "R", 0.25f)); })); },
         {"a"}, {"a", "again"}},
        {"cancelling a later timer of the same frame",
         [&] {
             // "y" is due in this very frame but comes after "a" in start order, so the cancel
             // must still stop it.
             Start(Unnamed("a", 0.25f, [&] { timers.RemoveTimerBySymbol("Y"); }));
             Start(Named("y", "Y", 0.25f));
             Start(Unnamed("z", 0.25f));
         },
         {"a", "z"}, {"a", "z"}},
        {"cancelling an earlier timer skips nobody",
         [&] {
             // Removing "early" while "a" runs moves "b" from third place to second. A loop that
             // simply went on to the third place would miss it.
             Start(Named("early", "E", 100));
             Start(Unnamed("a", 0.25f, [&] { timers.RemoveTimerBySymbol("E"); }));
             Start(Unnamed("b", 0.25f));
         },
         {"a", "b"}, {"a", "b"}},
        {"clearing in a callback stops the rest; a timer started after it runs",
         [&] {
             Start(Unnamed("a", 0.25f, [&] {
                 // Drops "b", which is due in the same frame, while the callback of "a" is still
                 // running; "fresh" then has to survive into the next frame.
                 timers.Clear();
                 Start(Unnamed("fresh", 0.25f));
             }));
             Start(Unnamed("b", 0.25f));
         },
         {"a"}, {"a", "fresh"}},
    };
    for (const Row& row : rows) {
        timers.Clear();
        fired.clear();
        log.Clear();
        row.start();
        Frames(1);
        EXPECT_EQ(fired, row.afterOneFrame) << row.what;
        Frames(1);
        EXPECT_EQ(fired, row.afterTwoFrames) << row.what;
        // Nothing may linger, including the 100 s "early" timer, which can only be gone because it
        // was cancelled.
        EXPECT_EQ(timers.RunningTimerCount(), 0u) << row.what;
        EXPECT_EQ(log.Count(LogLevel::Info), 0) << row.what;
    }
}
