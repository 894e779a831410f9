/*
 * Gives the back ends one set of argument rules: a bad clip is refused with a warning that names
 * the first rule it breaks, while an out-of-range number is pulled to the nearest limit.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace engine {

// The channel test comes first because channels is the divisor of the frame test. An empty clip
// passes, as 0 samples leave no remainder.
bool AudioBackend::CheckClip(std::span<const std::int16_t> samples, int channels, int sampleRate) {
    std::string why;
    if (channels != 1 && channels != 2) {
        why = std::to_string(channels) + " channels";
    } else if (sampleRate < 1 || sampleRate > 192000) {
        why = "sample rate " + std::to_string(sampleRate);
    } else if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        why = std::to_string(samples.size()) + " samples do not make whole stereo frames";
    } else {
        return true;
    }
    Log::Warning("audio: clip refused (" + why + ")");
    return false;
}

float AudioBackend::ClampUnit(float value) {
    // NaN lands on 0: a broken volume curve must not blast.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

float AudioBackend::ClampPitch(float pitch) {
    // std::clamp would hand NaN through, so it becomes normal speed.
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

}  // namespace engine
