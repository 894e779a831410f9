#pragma once
// Owns the frames of all running routines and resumes them in the engine's routine phases.
// Stopping is safe at any time, also from inside the routine being stopped (its frame is
// freed once it suspends). Main thread only.
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

struct FrameClock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(FrameClock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns its id (0 if it finished at once).
    RoutineId Start(uint64_t owner, Routine routine);
    void Stop(RoutineId id);
    void StopOwner(uint64_t owner);
    void StopAll();
    // The phase after Update (everything but end-of-frame waits), and the one after drawing.
    void RunUpdatePhase();
    void RunEndOfFramePhase();
    size_t Count() const;

    // Used by the awaiters.
    void Adopt(Routine::Handle child, uint64_t owner);
    const FrameClock& Clock() const { return clock_; }

private:
    struct Entry {
        Routine::Handle handle;
        RoutineId id;
        uint64_t owner;
        bool stopRequested = false;
    };
    void Run(bool endOfFrame);
    void Resume(size_t index);
    void Kill(Entry& e);
    void Compact();

    FrameClock& clock_;
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    bool IsRunning(RoutineId id) const;
    std::vector<RoutineId> running_;  // routines on the call stack, innermost last
    int depth_ = 0;
};

}  // namespace engine
