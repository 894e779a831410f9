#pragma once
// Clips to play and measurements of what the loopback mixer rendered.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/OpenAlAudioBackend.h"

namespace engine::test {

constexpr int kRate = 44100;

inline std::vector<std::int16_t> Sine(double hz, double seconds, int rate = kRate) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(16000 * std::sin(2 * std::numbers::pi * hz * i / rate));
    }
    return samples;
}

// Interleaved stereo frames of the next `seconds`.
inline std::vector<float> Render(OpenAlAudioBackend& audio, double seconds) {
    std::vector<float> out(2 * static_cast<std::size_t>(seconds * audio.SampleRate()));
    audio.RenderSamples(out);
    return out;
}

inline double Rms(std::span<const float> stereo, int channel) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2, ++n) sum += stereo[i] * stereo[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

inline double Rms(std::span<const float> stereo) { return std::hypot(Rms(stereo, 0), Rms(stereo, 1)); }

// From the span between the first and the last upward zero crossing of the left channel.
inline double FrequencyHz(std::span<const float> stereo, int rate) {
    long first = -1, last = -1, crossings = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2) {
        if (stereo[i - 2] < 0 && stereo[i] >= 0) {
            const long frame = static_cast<long>(i / 2);
            if (first < 0) first = frame;
            last = frame;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * static_cast<double>(rate) / (last - first) : 0.0;
}

}  // namespace engine::test
