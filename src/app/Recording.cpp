#include "Recording.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {
constexpr int kVersion = 1;
constexpr unsigned kHeld = 1, kPressed = 2, kReleased = 4, kFocusLost = 8, kQuit = 16;
}  // namespace

bool Recording::Save(const std::string& path, std::string& error) const {
    nlohmann::json list = nlohmann::json::array();
    for (const RecordedFrame& f : this->frames) {
        const engine::FrameInput& in = f.input;
        unsigned flags = (in.pointerHeld ? kHeld : 0) | (in.pointerPressed ? kPressed : 0) |
                         (in.pointerReleased ? kReleased : 0) | (in.focusLost ? kFocusLost : 0) | (in.quit ? kQuit : 0);
        list.push_back({f.delta, flags, in.pointerPosition.x, in.pointerPosition.y, in.keysPressed, in.keysHeld});
    }
    nlohmann::json doc{{"version", kVersion}, {"seed", seed}, {"frames", std::move(list)}};
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            error = "cannot write " + tmp;
            return false;
        }
        out << doc.dump();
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

bool Recording::Load(const std::string& path, Recording& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions*/ false);
    if (doc.is_discarded() || !doc.is_object() || doc.value("version", 0) != kVersion || !doc.contains("seed") ||
        !doc["seed"].is_number_unsigned() || !doc.contains("frames") || !doc["frames"].is_array()) {
        error = path + " is not a recording of this game";
        return false;
    }
    out.seed = doc["seed"].get<uint64_t>();
    out.frames.clear();
    for (const auto& f : doc["frames"]) {
        if (!f.is_array() || f.size() != 6 || !f[0].is_number() || !f[1].is_number_unsigned() || !f[2].is_number() ||
            !f[3].is_number() || !f[4].is_number_unsigned() || !f[5].is_number_unsigned()) {
            error = path + ": frame " + std::to_string(out.frames.size()) + " is malformed";
            return false;
        }
        RecordedFrame r;
        r.delta = f[0].get<double>();
        unsigned flags = f[1].get<unsigned>();
        r.input.pointerHeld = flags & kHeld;
        r.input.pointerPressed = flags & kPressed;
        r.input.pointerReleased = flags & kReleased;
        r.input.focusLost = flags & kFocusLost;
        r.input.quit = flags & kQuit;
        r.input.pointerPosition = {f[2].get<float>(), f[3].get<float>()};
        r.input.keysPressed = f[4].get<uint32_t>();
        r.input.keysHeld = f[5].get<uint32_t>();
        out.frames.push_back(r);
    }
    return true;
}
