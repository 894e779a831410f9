#pragma once
// A recorded run: the seed and, for every frame, the real time it took and its input.
// Replaying it feeds the same deltas and input, which reproduces the run exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Input.h"

struct RecordedFrame {
    double delta = 0;
    engine::FrameInput input;
};

struct Recording {
    // About six hours of play at 60 frames a second.
    static constexpr std::size_t kLargestFile = std::size_t{64} << 20;

    uint64_t seed = 0;
    std::vector<RecordedFrame> frames;

    // The text Save writes.
    [[nodiscard]] std::string ToText() const;
    // Writes to a temporary file next to `path`, then renames it, so a crash never leaves
    // half a recording. False (with the reason in `error`) if it can't be written.
    bool Save(const std::string& path, std::string& error) const;
    // Whether Save could write `path`, asked before a run so that a bad path is refused before
    // the run instead of after it: false (with the reason) for a folder, a device, a missing
    // folder, a file that may not be written or a folder where the temporary file cannot be
    // made. Leaves nothing behind.
    static bool CheckWritable(const std::string& path, std::string& error);
    // False (with the reason, one line) for a missing or unreadable path, anything but a
    // regular file, a file over kLargestFile, and text that is not a recording of this game
    // with at least one frame.
    static bool Load(const std::string& path, Recording& out, std::string& error);
    // Load's reading of a file's text; origin names it in the reason.
    static bool Parse(std::string_view text, const std::string& origin, Recording& out, std::string& error);
};
