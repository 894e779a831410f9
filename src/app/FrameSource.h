#pragma once
// Where each frame's time and input come from: the window (the player's own), a recording
// played back, the autoplayer, or the windowed attract mode (AttractMode.h), which hands
// over to the player; a recorder can sit in front of any of them. The engine's frame hook
// asks exactly one source once per frame, before any of the game runs, so the delta and
// the input of a frame are decided together and a source that counts frames (the replay,
// the recorder) owns its count.
//
// Main thread only. A source is driven by one engine at a time and must outlive its run.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "AutoPlayer.h"
#include "Recording.h"
#include "engine/scene/Engine.h"

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The frame that is starting, given its real delta and the window's input (an empty
    // one when headless): the delta and input the game is to get.
    virtual engine::FrameFeed Next(double realDelta, const engine::FrameInput& window) = 0;
};

// Makes `engine` take every frame from `source`.
void UseFrameSource(engine::Engine& engine, FrameSource& source);

// The player's own: the window's delta and input, as they come.
class WindowFrames final : public FrameSource {
public:
    engine::FrameFeed Next(double realDelta, const engine::FrameInput& window) override;
};

// A recording played back: each frame's recorded delta and input, in order. Closing the
// window still quits. Past the last frame the frames are the real ones, with no input; the
// program stops at the last recorded frame, so only a screenshot's extra frame sees that.
class ReplayFrames final : public FrameSource {
public:
    explicit ReplayFrames(Recording recording) : recording_(std::move(recording)) {}
    engine::FrameFeed Next(double realDelta, const engine::FrameInput& window) override;
    [[nodiscard]] std::size_t Length() const { return recording_.frames.size(); }

private:
    Recording recording_;
    std::size_t next_ = 0;
};

// The autoplayer plays every frame, at the real pace; quit still comes from the window. It
// looks at the scene before the frame runs: as the last frame left it, the picture on screen.
class AutoplayFrames final : public FrameSource {
public:
    explicit AutoplayFrames(uint64_t seed) : player_(seed) {}
    engine::FrameFeed Next(double realDelta, const engine::FrameInput& window) override;

private:
    AutoPlayer player_;
};

// Passes another source's frames on and keeps each one, exactly as the game got it.
class RecordingFrames final : public FrameSource {
public:
    RecordingFrames(std::unique_ptr<FrameSource> inner, uint64_t seed);
    engine::FrameFeed Next(double realDelta, const engine::FrameInput& window) override;
    [[nodiscard]] const Recording& recording() const { return recording_; }

private:
    std::unique_ptr<FrameSource> inner_;
    Recording recording_;
};
