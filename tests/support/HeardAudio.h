#pragma once
// The game's sound output rendered in process: an audio back end over OpenAL Soft's loopback
// device (ALC_SOFT_loopback) that mixes whatever the game plays into memory, one frame's worth
// at a time, and keeps a record of every voice that really sounded: which clip (by its
// samples), at which pitch the mixer played it, and whether the mixer was playing it once the
// next stretch had been rendered. Install it with engine::AudioSystem::SetBackend and call
// Render after every frame. Main thread only.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/OpenAlAudioBackend.h"

namespace support {

class HeardAudio final : public engine::AudioBackend {
public:
    static constexpr int kRate = 44100;

    struct PlayRecord {
        const std::int16_t* clip;  // the clip's samples (AudioClip::samples().data())
        float pitch;               // as the mixer plays it
        bool sounded = false;      // the mixer was playing it after the next render
    };

    // Null when the loopback device cannot be made.
    static std::unique_ptr<HeardAudio> Create() {
        auto real = engine::OpenAlAudioBackend::CreateLoopback(kRate);
        if (!real) return nullptr;
        return std::unique_ptr<HeardAudio>(new HeardAudio(std::move(real)));
    }

    // Mixes the next `seconds` and settles whether the voices started since the last call sound.
    void Render(double seconds) {
        std::vector<float> out(2 * static_cast<std::size_t>(std::lround(seconds * kRate)));
        real_->RenderSamples(out);
        double sum = 0;
        for (float v : out) sum += double(v) * v;
        energy_ += sum;
        for (const Pending& p : pending_) plays_[p.index].sounded = real_->IsPlaying(p.source);
        pending_.clear();
    }

    [[nodiscard]] const std::vector<PlayRecord>& plays() const { return plays_; }
    // Sum of the squares of every sample rendered so far: above 0 when anything was heard.
    [[nodiscard]] double energy() const { return energy_; }

    engine::BufferId CreateBuffer(std::span<const std::int16_t> samples, int channels, int sampleRate) override {
        engine::BufferId id = real_->CreateBuffer(samples, channels, sampleRate);
        clips_[id] = samples.data();
        return id;
    }
    void DestroyBuffer(engine::BufferId buffer) override { real_->DestroyBuffer(buffer); }
    engine::SourceId CreateSource() override { return real_->CreateSource(); }
    void DestroySource(engine::SourceId source) override { real_->DestroySource(source); }
    void SetBuffer(engine::SourceId source, engine::BufferId buffer) override {
        buffers_[source] = buffer;
        real_->SetBuffer(source, buffer);
    }
    void SetLooping(engine::SourceId source, bool looping) override { real_->SetLooping(source, looping); }
    void SetGain(engine::SourceId source, float gain) override { real_->SetGain(source, gain); }
    void SetPitch(engine::SourceId source, float pitch) override {
        pitches_[source] = ClampPitch(pitch);
        real_->SetPitch(source, pitch);
    }
    void SetPosition(engine::SourceId source, engine::Vector3 position) override { real_->SetPosition(source, position); }
    void SetSpatialBlend(engine::SourceId source, float blend) override { real_->SetSpatialBlend(source, blend); }
    void Play(engine::SourceId source) override {
        real_->Play(source);
        auto clip = clips_.find(buffers_[source]);
        if (clip == clips_.end()) return;
        const float pitch = pitches_.count(source) ? pitches_[source] : 1.0f;
        pending_.push_back({plays_.size(), source});
        plays_.push_back({clip->second, pitch});
    }
    void Stop(engine::SourceId source) override { real_->Stop(source); }
    void Pause(engine::SourceId source) override { real_->Pause(source); }
    void Resume(engine::SourceId source) override { real_->Resume(source); }
    bool IsPlaying(engine::SourceId source) const override { return real_->IsPlaying(source); }
    void SetListenerPosition(engine::Vector3 position) override { real_->SetListenerPosition(position); }
    void SetMasterGain(float gain) override { real_->SetMasterGain(gain); }

private:
    struct Pending {
        std::size_t index;
        engine::SourceId source;
    };

    explicit HeardAudio(std::unique_ptr<engine::OpenAlAudioBackend> real) : real_(std::move(real)) {}

    std::unique_ptr<engine::OpenAlAudioBackend> real_;
    std::map<engine::BufferId, const std::int16_t*> clips_;
    std::map<engine::SourceId, engine::BufferId> buffers_;
    std::map<engine::SourceId, float> pitches_;
    std::vector<PlayRecord> plays_;
    std::vector<Pending> pending_;
    double energy_ = 0;
};

}  // namespace support
