#include "Recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/FileRead.h"
#include "platform/json/BoundedJson.h"

namespace {
// 2: the run opens on the loading scene, whose frames a recording of version 1 does not hold,
// so its input would land on other frames of the game.
constexpr int kVersion = 2;
constexpr unsigned kHeld = 1, kPressed = 2, kReleased = 4, kFocusLost = 8, kQuit = 16;
constexpr unsigned kAllFlags = kHeld | kPressed | kReleased | kFocusLost | kQuit;
// Far beyond any window or frame of ours; the bounds keep every value exact in its type.
constexpr double kLongestFrame = 1e6;    // seconds
constexpr double kFarthestPointer = 1e6;  // pixels from the window's corner

std::string ErrnoText(int error) { return std::generic_category().message(error); }

bool IsNumberIn(const nlohmann::json& v, double low, double high) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && d >= low && d <= high;
}

bool IsWholeNumberUpTo(const nlohmann::json& v, std::uint64_t high) {
    return v.is_number_unsigned() && v.get<std::uint64_t>() <= high;
}

// One frame is [delta, flags, x, y, keys pressed, keys held].
bool ReadFrame(const nlohmann::json& f, RecordedFrame& r) {
    if (!f.is_array() || f.size() != 6 || !IsNumberIn(f[0], 0, kLongestFrame) || !IsWholeNumberUpTo(f[1], kAllFlags) ||
        !IsNumberIn(f[2], -kFarthestPointer, kFarthestPointer) || !IsNumberIn(f[3], -kFarthestPointer, kFarthestPointer) ||
        !IsWholeNumberUpTo(f[4], std::numeric_limits<std::uint32_t>::max()) ||
        !IsWholeNumberUpTo(f[5], std::numeric_limits<std::uint32_t>::max()))
        return false;
    r.delta = f[0].get<double>();
    const auto flags = f[1].get<unsigned>();
    r.input.pointerHeld = flags & kHeld;
    r.input.pointerPressed = flags & kPressed;
    r.input.pointerReleased = flags & kReleased;
    r.input.focusLost = flags & kFocusLost;
    r.input.quit = flags & kQuit;
    r.input.pointerPosition = {f[2].get<float>(), f[3].get<float>()};
    r.input.keysPressed = f[4].get<uint32_t>();
    r.input.keysHeld = f[5].get<uint32_t>();
    return true;
}

}  // namespace

std::string Recording::ToText() const {
    nlohmann::json list = nlohmann::json::array();
    for (const RecordedFrame& f : this->frames) {
        const engine::FrameInput& in = f.input;
        unsigned flags = (in.pointerHeld ? kHeld : 0) | (in.pointerPressed ? kPressed : 0) |
                         (in.pointerReleased ? kReleased : 0) | (in.focusLost ? kFocusLost : 0) | (in.quit ? kQuit : 0);
        list.push_back({f.delta, flags, in.pointerPosition.x, in.pointerPosition.y, in.keysPressed, in.keysHeld});
    }
    const nlohmann::json doc{{"version", kVersion}, {"seed", seed}, {"frames", std::move(list)}};
    return doc.dump();
}

bool Recording::Save(const std::string& path, std::string& error) const {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            error = "cannot write " + tmp;
            return false;
        }
        out << ToText();
        if (!out.flush()) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        return false;
    }
    return true;
}

bool Recording::CheckWritable(const std::string& path, std::string& error) {
    const std::string cannot = "cannot write the recording to " + path + ": ";
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        // Renaming over a device would replace it with a file.
        if (S_ISDIR(info.st_mode) || !S_ISREG(info.st_mode)) {
            error = cannot + (S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
            return false;
        }
        // The rename would replace a read-only file all the same; its mode says it is not to be.
        if (::access(path.c_str(), W_OK) != 0) {
            error = cannot + ErrnoText(errno);
            return false;
        }
    }
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return true;
    }
    if (errno != EEXIST) {
        error = cannot + ErrnoText(errno);
        return false;
    }
    // Left by a run that crashed; Save will overwrite it, so it only has to be writable.
    fd = ::open(tmp.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    const std::string why = fd < 0 ? ErrnoText(errno) : "it is not a regular file";
    const bool regular = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (fd >= 0) ::close(fd);
    if (regular) return true;
    error = cannot + tmp + " is in the way (" + why + ")";
    return false;
}

bool Recording::Load(const std::string& path, Recording& out, std::string& error) {
    std::string text, reason;
    if (engine::ReadWholeFile(path, kLargestFile, text, reason) != engine::FileReadResult::Ok) {
        error = "cannot read the recording " + path + " (" + reason + ")";
        return false;
    }
    return Parse(text, path, out, error);
}

bool Recording::Parse(std::string_view text, const std::string& origin, Recording& out, std::string& error) {
    using nlohmann::json;
    // Frames are read as the parser finishes each one and left out of the document: a long
    // recording as a document of small arrays would take several times its size in memory.
    std::vector<RecordedFrame> frames;
    std::size_t count = 0, malformed = 0;
    bool inFrames = false, framesAreAList = false, allGood = true;
    const json::parser_callback_t takeFrames = [&](int depth, json::parse_event_t event, json& parsed) {
        if (depth == 1 && event == json::parse_event_t::key) {
            inFrames = parsed == "frames";
            if (inFrames) {  // as in a document, a later "frames" replaces an earlier one
                frames.clear();
                count = 0;
                allGood = true;
            }
            return true;
        }
        if (inFrames && depth == 1 &&
            (event == json::parse_event_t::array_start || event == json::parse_event_t::object_start)) {
            framesAreAList = event == json::parse_event_t::array_start;
            return true;
        }
        const bool elementDone = event == json::parse_event_t::value || event == json::parse_event_t::array_end ||
                                 event == json::parse_event_t::object_end;
        if (!inFrames || !framesAreAList || depth != 2 || !elementDone) return true;
        if (RecordedFrame r; allGood && ReadFrame(parsed, r)) {
            frames.push_back(r);
        } else if (allGood) {
            allGood = false;
            malformed = count;
        }
        ++count;
        return false;
    };
    json doc;
    std::string reason;
    const bool parsed = platform::ParseBoundedJson(text, doc, reason, platform::kMaxJsonDepth, takeFrames);
    const auto version = parsed && doc.is_object() ? doc.find("version") : doc.end();
    // Before versions were written, and every version before this one, a replay cannot follow.
    const bool looksRecorded = parsed && doc.is_object() && doc.contains("seed") && doc.contains("frames");
    const bool known = version != doc.end() && version->is_number_integer() && *version >= 1 && *version <= kVersion;
    if (looksRecorded && (version == doc.end() || (known && *version != kVersion))) {
        error = origin + " was made by an older version of facet; record it again";
        return false;
    }
    if (parsed && version != doc.end() && version->is_number_integer() && !known) {
        error = origin + " was recorded by another version of the game (version " + version->dump() + ")";
        return false;
    }
    // 1.0 or true would compare equal to 1: only the integer counts.
    if (!parsed || !doc.is_object() || version == doc.end() || !version->is_number_integer() ||
        !doc.contains("seed") || !doc["seed"].is_number_unsigned() || !doc.contains("frames") ||
        !doc["frames"].is_array()) {
        error = origin + " is not a recording of this game" + (reason.empty() ? "" : " (" + reason + ")");
        return false;
    }
    // Nothing to replay: taking it for a run without end would never stop.
    if (count == 0) {
        error = origin + " holds no frames";
        return false;
    }
    if (!allGood) {
        error = origin + ": frame " + std::to_string(malformed) + " is malformed";
        return false;
    }
    out.seed = doc["seed"].get<uint64_t>();
    out.frames = std::move(frames);
    return true;
}
