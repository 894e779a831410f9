#pragma once
// Routines: C++20 coroutines started on a component, resumed by the engine each frame.
//   co_await NextFrame{};          resumes in the next frame's routine phase
//   co_await WaitSeconds{s};       scaled game time; never ends while the time scale is 0
//   co_await WaitRealSeconds{s};   real time; runs while paused
//   co_await EndOfFrame{};         after the frame has been drawn
//   co_await OtherRoutine();       when that routine has finished
// A routine stops when its component's object is deactivated or destroyed; disabling only
// the component does not stop it. Main thread only.
#include <coroutine>
#include <cstdint>

namespace engine {

struct NextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct EndOfFrame {};

class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;
    enum class Wait : uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Child, Ready };

    struct WaitAwaiter {
        Wait kind;
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Wait wait = Wait::None;
        double deadline = 0;
        int issuedFrame = 0;
        bool done = false;
        Handle parent{};
        Handle child{};
        RoutineScheduler* scheduler = nullptr;
        uint64_t owner = 0;  // packed id of the component that runs it

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(NextFrame) { return {Wait::NextFrame, 0}; }
        WaitAwaiter await_transform(WaitSeconds w) { return {Wait::Seconds, w.seconds}; }
        WaitAwaiter await_transform(WaitRealSeconds w) { return {Wait::RealSeconds, w.seconds}; }
        WaitAwaiter await_transform(EndOfFrame) { return {Wait::EndOfFrame, 0}; }
        ChildAwaiter await_transform(Routine&& r) { return {r.Release()}; }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.Release()) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

// A started routine, for stopping it early. Zero means none.
using RoutineId = uint64_t;

}  // namespace engine
