#pragma once
// A recorded run: the seed and, for every frame, the real time it took and its input.
// Replaying it feeds the same deltas and input, which reproduces the run exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Input.h"

struct RecordedFrame {
    double delta = 0;
    engine::FrameInput input;
};

struct Recording {
    uint64_t seed = 0;
    std::vector<RecordedFrame> frames;

    // Writes to a temporary file next to `path`, then renames it, so a crash never leaves
    // half a recording. False (with the reason in `error`) if it can't be written.
    bool Save(const std::string& path, std::string& error) const;
    // False (with the reason) for a missing, unreadable or malformed file.
    static bool Load(const std::string& path, Recording& out, std::string& error);
};
