#include "platform/adsdk/SdkWorker.h"

namespace adsdk {

SdkWorker::SdkWorker() : thread_([this] { Run(); }) {}

SdkWorker::~SdkWorker() { Stop(); }

void SdkWorker::Stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) thread_.join();
}

SdkWorker::TaskId SdkWorker::Post(double delaySeconds, Task task) {
    TaskId id = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (stop_) return 0;
        id = nextId_++;
        // A negative delay is "now": the clock never runs backwards for a task.
        double due = BaseTime() + (delaySeconds > 0 ? delaySeconds : 0);
        queue_.emplace(std::make_pair(due, id), std::move(task));
    }
    // No wake-up: only the clock starts tasks, so even one due at once runs at the next clock
    // step, the same frame in every run.
    return id;
}

bool SdkWorker::Cancel(TaskId id) {
    std::lock_guard<std::mutex> hold(lock_);
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->first.second == id) {
            queue_.erase(it);
            return true;
        }
    }
    return false;
}

void SdkWorker::AdvanceTo(double seconds) {
    std::unique_lock<std::mutex> hold(lock_);
    if (seconds > now_) now_ = seconds;
    // The common frame has nothing due: no wake-up of the worker, no wait.
    if (!running_ && !HasDueTask()) return;
    wake_.notify_all();
    idle_.wait(hold, [this] { return stop_ || (!running_ && !HasDueTask()); });
}

double SdkWorker::Now() const {
    std::lock_guard<std::mutex> hold(lock_);
    return BaseTime();
}

double SdkWorker::BaseTime() const {
    // A task lives at its own due time, not at the frame's: a chain of delays then adds up
    // exactly, however coarse the clock's steps are.
    return running_ && OnWorkerThread() ? taskTime_ : now_;
}

std::size_t SdkWorker::PendingCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    return queue_.size();
}

bool SdkWorker::OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

bool SdkWorker::HasDueTask() const { return !queue_.empty() && queue_.begin()->first.first <= now_; }

void SdkWorker::Run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return stop_ || HasDueTask(); });
        if (stop_) return;
        auto front = queue_.begin();
        taskTime_ = front->first.first;
        Task task = std::move(front->second);
        queue_.erase(front);
        running_ = true;
        hold.unlock();
        // Unlocked: a task may post, cancel and call back into its SDK.
        if (task) task();
        task = nullptr;  // its captures die on this thread too, before anyone is told
        hold.lock();
        running_ = false;
        if (!HasDueTask()) idle_.notify_all();
    }
}

}  // namespace adsdk
