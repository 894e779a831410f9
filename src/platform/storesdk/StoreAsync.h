#pragma once
// How the store SDK answers its asynchronous calls, and the task type of flows built on them.
//
// Async<T> is one answer to come: the SDK completes it once, with a value or with an exception,
// on the main thread in a later frame (see StoreSdk). A C++20 coroutine awaits it with
// co_await, which yields the value or rethrows the exception; code that does not await may ask
// IsCompleted. Task is the return type of such a coroutine: it starts at once, runs up to its
// first answer that is not in yet, and goes on when that answer arrives; the returned Task
// only tells whether the flow is over. Dropping a Task does not stop the flow (fire and forget).
//
// Ownership: the SDK keeps every answer it still has to give; a coroutine suspended on an answer
// is kept by that answer. An answer dropped without being given (the SDK shut down) destroys the
// coroutine waiting on it, so nothing leaks and nothing runs on. Main thread only.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace storesdk {

template <class T>
class AsyncState {
public:
    AsyncState() = default;
    AsyncState(const AsyncState&) = delete;
    AsyncState& operator=(const AsyncState&) = delete;
    ~AsyncState() {
        if (waiter_) waiter_.destroy();
    }

    void Complete(T value) {
        if (done_) return;
        value_.emplace(std::move(value));
        Finish();
    }
    void Fail(std::exception_ptr error) {
        if (done_) return;
        error_ = std::move(error);
        Finish();
    }

    [[nodiscard]] bool done() const { return done_; }
    // The caller keeps the state alive while the waiter runs.
    void SetWaiter(std::coroutine_handle<> waiter) { waiter_ = waiter; }
    T Take() {
        if (error_) std::rethrow_exception(error_);
        return std::move(*value_);
    }

private:
    void Finish() {
        done_ = true;
        if (std::coroutine_handle<> waiter = std::exchange(waiter_, {})) waiter.resume();
    }

    std::optional<T> value_;
    std::exception_ptr error_;
    bool done_ = false;
    std::coroutine_handle<> waiter_;
};

template <class T>
class [[nodiscard]] Async {
public:
    explicit Async(std::shared_ptr<AsyncState<T>> state) : state_(std::move(state)), raw_(state_.get()) {}

    // Before it is awaited.
    [[nodiscard]] bool IsCompleted() const { return state_ && state_->done(); }

    bool await_ready() const noexcept { return state_->done(); }
    void await_suspend(std::coroutine_handle<> waiter) {
        // From here the SDK, which still has to answer, keeps the state; the waiting coroutine
        // must not, or a dropped answer could never destroy it.
        state_->SetWaiter(waiter);
        state_.reset();
    }
    T await_resume() { return raw_->Take(); }

private:
    std::shared_ptr<AsyncState<T>> state_;
    AsyncState<T>* raw_;  // valid while the state is being completed, which is when we resume
};

class Task {
public:
    struct State {
        bool done = false;
        std::exception_ptr error;  // what escaped the flow, if anything did
    };
    struct promise_type {
        std::shared_ptr<State> state = std::make_shared<State>();
        Task get_return_object() { return Task(state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() { state->done = true; }
        void unhandled_exception() {
            state->error = std::current_exception();
            state->done = true;
        }
    };

    Task() = default;
    // The flow has run to its end (normally or through an exception it let escape).
    [[nodiscard]] bool IsCompleted() const { return state_ && state_->done; }
    [[nodiscard]] bool IsFaulted() const { return state_ && state_->error; }

private:
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace storesdk
