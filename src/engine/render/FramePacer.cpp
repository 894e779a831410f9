#include "engine/render/FramePacer.h"

#include <algorithm>
#include <thread>

#include "engine/base/QuitSignal.h"

namespace engine {

FramePacer::Clock FramePacer::RealClock() {
    return {[] { return std::chrono::steady_clock::now(); },
            [](TimePoint deadline) {
                constexpr auto kSpin = std::chrono::microseconds(1500);
                // In slices, so a request to quit is seen soon even at a low frame rate.
                constexpr auto kSlice = std::chrono::milliseconds(20);
                for (auto now = std::chrono::steady_clock::now(); now < deadline - kSpin && !QuitSignal::Requested();
                     now = std::chrono::steady_clock::now())
                    std::this_thread::sleep_until(std::min(deadline - kSpin, now + kSlice));
                while (std::chrono::steady_clock::now() < deadline && !QuitSignal::Requested()) std::this_thread::yield();
            }};
}

FramePacer::FramePacer(int targetFrameRate, Clock clock) : clock_(std::move(clock)), fps_(targetFrameRate) {}

void FramePacer::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond == fps_) return;
    fps_ = framesPerSecond;
    started_ = false;
}

FramePacer::TimePoint FramePacer::Deadline(long long frame) const {
    // Whole nanoseconds from the start, so 1/60 s never rounds the same way twice.
    return origin_ + std::chrono::nanoseconds(frame * 1'000'000'000LL / fps_);
}

void FramePacer::Wait() {
    if (fps_ <= 0) return;
    const TimePoint now = clock_.now();
    if (!started_) {
        started_ = true;
        origin_ = now;
        frame_ = 1;
        return;
    }
    const TimePoint deadline = Deadline(frame_);
    if (now > Deadline(frame_ + 1)) {
        // A stall (loading, a debugger, a dragged window): start over from here.
        origin_ = now;
        frame_ = 1;
        return;
    }
    if (now < deadline) clock_.waitUntil(deadline);
    ++frame_;
}

}  // namespace engine
