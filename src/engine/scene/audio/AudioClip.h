#pragma once
// A sound made by content: 16-bit PCM, shared by the sources that play it. Its buffer on
// the audio back end is made on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
        : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

    const std::string& name() const { return name_; }
    float length() const {
        return sampleRate_ > 0 && channels_ > 0 ? float(samples_.size()) / float(channels_ * sampleRate_) : 0;
    }
    const std::vector<int16_t>& samples() const { return samples_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // The clip's buffer on the current back end (made now if needed).
    BufferId Buffer() const;

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int sampleRate_;
    mutable BufferId buffer_ = BufferId::None;
    mutable uint64_t backendGeneration_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
