#pragma once
// The SDK stand-in's own thread: a queue of tasks, each due at a time on a clock that the app
// moves forward once a frame (the engine's real-time clock, which headless runs simulate).
// Tasks always run on the worker thread, one at a time, in order of due time and then of
// posting; they are what makes the SDK's callbacks arrive from another thread, as a real SDK's
// do. Because the clock only moves when the app says so, a given run sees every callback at
// the same frame each time, so headless replays stay exact.
//
// Owns its thread: Stop (or the destructor) ends it and joins it; tasks still waiting are dropped.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace adsdk {

class SdkWorker {
public:
    using Task = std::function<void()>;
    using TaskId = std::uint64_t;

    SdkWorker();
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    // Stops the thread and drops the waiting tasks; later posts are ignored. Not from a task.
    void Stop();

    // Any thread, tasks included. The task runs once the clock reaches now + delaySeconds,
    // where a task's now is its own due time; a task due at once waits for the next clock step.
    TaskId Post(double delaySeconds, Task task);
    // Drops a task that has not started; false when it has already run, is running or is unknown.
    bool Cancel(TaskId id);

    // Moves the clock to seconds (never back) and waits until every task due by then has run,
    // tasks posted meanwhile by those tasks included. Never from a task: it would wait for itself.
    void AdvanceTo(double seconds);
    [[nodiscard]] double Now() const;
    [[nodiscard]] std::size_t PendingCount() const;
    [[nodiscard]] bool OnWorkerThread() const;

private:
    void Run();
    [[nodiscard]] bool HasDueTask() const;  // lock held
    [[nodiscard]] double BaseTime() const;  // lock held

    mutable std::mutex lock_;
    std::condition_variable wake_;  // the worker: a task may be due, or stop
    std::condition_variable idle_;  // AdvanceTo: nothing due is left
    // Keyed by (due time, posting number): the front is the next task to run.
    std::map<std::pair<double, TaskId>, Task> queue_;
    double now_ = 0;
    double taskTime_ = 0;  // due time of the task being run
    TaskId nextId_ = 1;
    bool running_ = false;  // a task is being run outside the lock
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace adsdk
