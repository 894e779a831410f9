/*
 * Decides each frame's delta and input: UseFrameSource hooks one source into the engine, and its
 * Next passes the window's frame on, replays a stored one, asks the autoplayer, or records what
 * another source gave.
 */
#include "FrameSource.h"

#include <utility>

using engine::FrameFeed;
using engine::FrameInput;

void UseFrameSource(engine::Engine& engine, FrameSource& source) {
    engine.frameHook = [&source](double realDelta, const FrameInput& window) { return source.Next(realDelta, window); };
}

FrameFeed WindowFrames::Next(double realDelta, const FrameInput& window) { return {realDelta, window}; }

FrameFeed ReplayFrames::Next(double realDelta, const FrameInput& window) {
    FrameFeed feed{realDelta, {}};
    if (next_ < recording_.frames.size()) {
        feed.delta = recording_.frames[next_].delta;
        feed.input = recording_.frames[next_].input;
    }
    ++next_;
    // Merged after the recorded input is copied in, which would otherwise overwrite the window's
    // quit.
    feed.input.quit = feed.input.quit || window.quit;
    return feed;
}

FrameFeed AutoplayFrames::Next(double realDelta, const FrameInput& window) {
    return {realDelta, player_.Next(window)};
}

RecordingFrames::RecordingFrames(std::unique_ptr<FrameSource> inner, uint64_t seed) : inner_(std::move(inner)) {
    recording_.seed = seed;
}

FrameFeed RecordingFrames::Next(double realDelta, const FrameInput& window) {
    // The inner source is asked first, because the delta to keep is the one it returns, not
    // realDelta.
    FrameFeed feed = inner_->Next(realDelta, window);
    recording_.frames.push_back({feed.delta, feed.input});
    return feed;
}
