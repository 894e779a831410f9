/*
 * Runs coroutines across frames. Start, or a co_await on another Routine, hands a coroutine to the
 * scheduler, which runs it at once to its first wait. The awaiters write the kind of wait and its
 * deadline into the promise, and Run reads them to decide whom to resume in each phase. Entries
 * are walked by index and may be added while a routine is on the call stack, so they are erased
 * only when depth_ is back at zero.
 */
#include "engine/scene/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this test a self-move would destroy the frame and then keep its dangling handle.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.Release();
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}

void Routine::WaitAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.wait = kind;
    const FrameClock& c = p.scheduler->Clock();
    p.issuedFrame = c.frameCount;
    // Deadlines are absolute: a wait of 0.5 issued at time 10 ends in the first later frame whose
    // time is at least 10.5.
    if (kind == Wait::Seconds) p.deadline = c.time + seconds;
    if (kind == Wait::RealSeconds) p.deadline = c.Realtime() + seconds;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    promise_type& pp = parent.promise();
    child.promise().parent = parent;
    pp.child = child;
    // Must be set before Adopt, which runs the child at once: a child that finishes there changes
    // this to Ready, and the test below then returns false so the parent never suspends.
    pp.wait = Wait::Child;
    pp.scheduler->Adopt(child, pp.owner);
    // The child may be gone by now (finished or stopped): only the parent's own state is
    // safe to read. A child that finished without waiting lets the parent go on at once.
    return pp.wait == Wait::Child;
}

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.done = true;
    if (p.parent) {
        // The parent's entry stands before the child's, so when the child ends in a later pass the
        // parent's turn is already over and it goes on in the next update phase.
        p.parent.promise().wait = Wait::Ready;
        p.parent.promise().child = {};
        p.parent = {};
    }
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineId RoutineScheduler::Start(uint64_t owner, Routine routine) {
    // Takes the frame over from the Routine, whose destructor would otherwise destroy it when this
    // call returns.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    h.promise().scheduler = this;
    h.promise().owner = owner;
    RoutineId id = nextId_++;
    entries_.push_back({h, id, owner});
    Resume(entries_.size() - 1);
    if (depth_ == 0) Compact();
    return id;
}

void RoutineScheduler::Adopt(Routine::Handle child, uint64_t owner) {
    child.promise().scheduler = this;
    child.promise().owner = owner;
    entries_.push_back({child, nextId_++, owner});
    Resume(entries_.size() - 1);
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Handle h = entries_[index].handle;
    if (!h || h.done()) return;
    RoutineId id = entries_[index].id;
    // While its id is in this list, Kill only marks the routine, because a frame must not be
    // destroyed while it is executing.
    running_.push_back(id);
    h.promise().wait = Routine::Wait::None;
    ++depth_;
    h.resume();
    --depth_;
    running_.pop_back();
    // The vector may have grown during the resume: find the entry again by position.
    Entry& e = entries_[index];
    if (e.id == id && (e.stopRequested || h.done())) {
        e.stopRequested = false;
        Kill(e);
    }
}

void RoutineScheduler::Kill(Entry& e) {
    if (!e.handle) return;
    if (IsRunning(e.id)) {
        e.stopRequested = true;
        return;
    }
    Routine::promise_type& p = e.handle.promise();
    // Both links are cut before the frame goes, so neither a parent nor a child is left with a
    // handle to freed memory. A child of a killed parent keeps its own entry and runs on.
    if (p.parent) p.parent.promise().child = {};
    if (p.child) p.child.promise().parent = {};
    e.handle.destroy();
    e.handle = {};
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::find(running_.begin(), running_.end(), id) != running_.end();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : entries_)
        if (e.id == id) Kill(e);
}

void RoutineScheduler::StopOwner(uint64_t owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) Kill(e);
}

void RoutineScheduler::StopAll() {
    for (Entry& e : entries_) {
        e.stopRequested = false;
        if (IsRunning(e.id)) {
            e.stopRequested = true;
            continue;
        }
        Kill(e);
    }
    if (depth_ == 0) entries_.clear();
}

void RoutineScheduler::Run(bool endOfFrame) {
    ++depth_;
    // Routines started during this pass have already run to their first wait, so they are left for
    // a later pass.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Routine::Handle h = entries_[i].handle;
        if (!h || h.done()) continue;
        const Routine::promise_type& p = h.promise();
        bool ready = false;
        switch (p.wait) {
            // The frame test makes a wait issued in frame 7, even before this phase, last until
            // frame 8.
            case Routine::Wait::NextFrame: ready = !endOfFrame && clock_.frameCount > p.issuedFrame; break;
            case Routine::Wait::Seconds:
                ready = !endOfFrame && clock_.frameCount > p.issuedFrame && clock_.time >= p.deadline;
                break;
            case Routine::Wait::RealSeconds: ready = !endOfFrame && clock_.Realtime() >= p.deadline; break;
            case Routine::Wait::EndOfFrame: ready = endOfFrame; break;
            case Routine::Wait::Ready: ready = !endOfFrame; break;
            case Routine::Wait::None:
            case Routine::Wait::Child: break;
        }
        if (ready) Resume(i);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::RunUpdatePhase() { Run(false); }
void RoutineScheduler::RunEndOfFramePhase() { Run(true); }

void RoutineScheduler::Compact() {
    for (Entry& e : entries_)
        if (e.handle && e.handle.done()) Kill(e);
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const Entry& e : entries_)
        if (e.handle && !e.handle.done()) ++n;
    return n;
}

}  // namespace engine
