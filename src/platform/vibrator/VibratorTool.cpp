#include "platform/vibrator/VibratorTool.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/scene/Engine.h"

namespace {

std::function<void(std::int64_t, std::int32_t)>& Sink() {
    static std::function<void(std::int64_t, std::int32_t)> sink;
    return sink;
}

}  // namespace

float VibratorTool::RumbleStrength(std::int32_t amplitude) {
    return static_cast<float>(std::clamp(amplitude, 0, kMaxAmplitude)) / static_cast<float>(kMaxAmplitude);
}

void VibratorTool::CVibrateOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
    if (Sink()) {
        Sink()(milliseconds, amplitude);
        return;
    }
    if (milliseconds <= 0 || amplitude <= 0) return;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || engine->headless()) return;
    const auto ms = static_cast<std::uint32_t>(
        std::min<std::int64_t>(milliseconds, std::numeric_limits<std::uint32_t>::max()));
    engine->Rumble(RumbleStrength(amplitude), ms);
}

VibratorTool::Handle VibratorTool::Obtain() {
    Handle h;
    h.call_ = &VibratorTool::CVibrateOneShot;
    return h;
}

void VibratorTool::SetSinkForTests(std::function<void(std::int64_t, std::int32_t)> sink) { Sink() = std::move(sink); }
