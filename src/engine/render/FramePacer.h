#pragma once
// Holds the loop to a target frame rate. Vsync cannot be relied on for that: under Xvfb
// it is not real and with the offscreen driver presents return at once. Deadlines are
// absolute (start + n periods), so rounding and sleep overshoot never add up to drift;
// a frame more than one period late restarts the schedule instead of rushing to catch up.
#include <chrono>
#include <functional>

namespace engine {

class FramePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // Where the pacer reads the time and how it waits; tests pass a simulated clock.
    struct Clock {
        std::function<TimePoint()> now;
        std::function<void(TimePoint)> waitUntil;
    };
    // steady_clock; waits sleep until just before the deadline, then spin the rest,
    // because a plain sleep often wakes a millisecond late.
    static Clock RealClock();

    explicit FramePacer(int targetFrameRate = 60, Clock clock = RealClock());

    // 0 or less: Wait returns at once.
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return fps_; }

    // Once per frame, after presenting: returns at the next frame's deadline. The first
    // call only starts the schedule.
    void Wait();
    // Forgets the schedule, e.g. after a pause; the next Wait starts a new one.
    void Reset() { started_ = false; }

private:
    TimePoint Deadline(long long frame) const;

    Clock clock_;
    int fps_;
    bool started_ = false;
    TimePoint origin_{};
    long long frame_ = 0;
};

}  // namespace engine
