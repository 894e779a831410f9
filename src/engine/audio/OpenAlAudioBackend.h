#pragma once
// Sound through OpenAL Soft. Owns its device, its context, every AL buffer it made and a fixed
// pool of AL sources ("voices"). An engine source is only settings until it plays; Play binds it
// to a free voice (or one whose clip has ended, else steals the oldest non-looping one), so a
// play never allocates and any number of sources may exist. Main thread only; several back ends
// may live at once, each call makes its own context current.
//
// Positioned sounds: the ear sits kEarDistance in front of the listener's plane (+z), looking
// at it, so a sound's pan grows gradually with its x offset instead of flipping at x = 0.
// Loudness falls off past kEarDistance (inverse distance, clamped) and stops falling at
// kMaxDistance, so a sound anywhere on the field stays audible.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioHandleTable.h"
#include "engine/audio/AudioSourceSettings.h"

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
    static constexpr int kVoiceCount = 32;
    static constexpr float kEarDistance = 2.5f;
    static constexpr float kMaxDistance = 4 * kEarDistance;

    // Opens the named output device (empty: the default). When none opens it returns a
    // NullAudioBackend and writes one warning line: OpenAL Soft never falls back by itself.
    static std::unique_ptr<AudioBackend> Create(const std::string& deviceName = {});
    // What Create gives, opened on a thread of its own so the caller can open its window
    // meanwhile: opening a device takes milliseconds (a sound server's, tens of them). Its
    // line is written by Take, on the caller's thread: a caller that gives up first (no window)
    // says nothing of a device it never used. Dropped untaken, it waits for the thread.
    class Opening {
    public:
        std::unique_ptr<AudioBackend> Take();

    private:
        friend class OpenAlAudioBackend;
        struct Result {
            std::unique_ptr<AudioBackend> backend;
            bool muted = false;
            std::string line;
        };
        std::future<Result> result_;
    };
    // The environment OpenAL reads is set here, on the calling thread, before the other starts.
    static Opening CreateAsync(std::string deviceName = {});
    // A device that mixes into RenderSamples instead of a sound card (ALC_SOFT_loopback), in
    // float stereo at this rate. Null, with one warning line, when the extension is missing.
    static std::unique_ptr<OpenAlAudioBackend> CreateLoopback(int sampleRate);

    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    BufferId CreateBuffer(std::span<const std::int16_t> samples, int channels, int sampleRate) override;
    void DestroyBuffer(BufferId buffer) override;
    SourceId CreateSource() override;
    void DestroySource(SourceId source) override;
    void SetBuffer(SourceId source, BufferId buffer) override;
    void SetLooping(SourceId source, bool looping) override;
    void SetGain(SourceId source, float gain) override;
    void SetPitch(SourceId source, float pitch) override;
    void SetPosition(SourceId source, Vector3 position) override;
    void SetSpatialBlend(SourceId source, float blend) override;
    void Play(SourceId source) override;
    void Stop(SourceId source) override;
    void Pause(SourceId source) override;
    void Resume(SourceId source) override;
    bool IsPlaying(SourceId source) const override;
    void SetListenerPosition(Vector3 position) override;
    void SetMasterGain(float gain) override;

    // Loopback only: mixes the next out.size() / 2 frames as interleaved left, right. On a
    // device with real output it writes silence.
    void RenderSamples(std::span<float> out);
    int SampleRate() const { return sampleRate_; }  // loopback rate; 0 for real output

private:
    // Create without its line, which the result holds.
    static Opening::Result Open(const std::string& deviceName);
    struct Buffer {
        ALuint name = 0;
    };
    struct Source {
        AudioSourceSettings settings;
        int voice = -1;  // index into voices_ while bound
    };
    struct Voice {
        ALuint name = 0;
        SourceId owner = SourceId::None;
        BufferId attached = BufferId::None;  // stays attached after release until rebound
        std::uint64_t startedAt = 0;         // play order, for stealing the oldest
    };

    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, int sampleRate);
    bool MakeVoices();
    void Bind() const;
    int AcquireVoice();
    void ReleaseVoice(int voice);
    void ApplyAll(const Voice& voice, const AudioSourceSettings& settings);
    void ApplySpatial(ALuint voice, const AudioSourceSettings& settings) const;
    ALuint BufferName(BufferId buffer) const;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    int sampleRate_ = 0;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    std::array<Voice, kVoiceCount> voices_{};
    int voiceCount_ = 0;  // voices the driver granted
    std::uint64_t playSerial_ = 0;
    bool warnedNoVoice_ = false;
    Vector3 listener_;
    AudioHandleTable<BufferId, Buffer> buffers_;
    AudioHandleTable<SourceId, Source> sources_;
};

}  // namespace engine
