// The replay reader on any text: it must not crash, what it accepts must hold at least one
// frame of values in range and agree with the same text read as a plain document (the reader
// takes frames out while parsing), and writing an accepted recording and reading it again must
// give the same recording.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Recording.h"

namespace {

bool Same(const Recording& a, const Recording& b) {
    if (a.seed != b.seed || a.frames.size() != b.frames.size()) return false;
    for (std::size_t i = 0; i < a.frames.size(); ++i)
        if (a.frames[i].delta != b.frames[i].delta || !(a.frames[i].input == b.frames[i].input)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Recording read;
    std::string error;
    if (!Recording::Parse(text, "fuzz.json", read, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();  // one line, always
        return 0;
    }
    if (read.frames.empty()) __builtin_trap();
    for (const RecordedFrame& f : read.frames) {
        const engine::Vector2 p = f.input.pointerPosition;
        if (!std::isfinite(f.delta) || f.delta < 0 || !std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
    }
    // Accepted text is shallow and valid, so a plain parse is safe and must see the same frames.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc["frames"].is_array() || doc["frames"].size() != read.frames.size())
        __builtin_trap();
    for (std::size_t i = 0; i < read.frames.size(); ++i)
        if (doc["frames"][i][0].get<double>() != read.frames[i].delta) __builtin_trap();
    Recording again;
    if (!Recording::Parse(read.ToText(), "again.json", again, error) || !Same(read, again)) __builtin_trap();
    return 0;
}
