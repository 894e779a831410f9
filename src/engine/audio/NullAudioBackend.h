#pragma once
// The back end used when no output device opens, and in tests: it mixes nothing but keeps
// everything the game asked for. Play requests are logged with the settings they sounded with.
// Time: a playing non-looping source stops once Advance has moved it past its clip's length
// (pitch scales the rate, as a real mixer's would); until Advance is called it stays playing.
// Looping sources play until stopped. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioHandleTable.h"
#include "engine/audio/AudioSourceSettings.h"

namespace engine {

// One effective Play call: what was about to sound. Calls without a clip or with a stale id
// are not requests.
struct PlayRequest {
    SourceId source = SourceId::None;
    BufferId buffer = BufferId::None;
    float gain = 1.0f;    // the source's, master gain apart
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    Vector3 position;
    bool looping = false;
};

class NullAudioBackend final : public AudioBackend {
public:
    // The log keeps the latest requests only, so week-long headless soaks stay flat.
    static constexpr std::size_t kMaxPlayRequests = 4096;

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
    void Advance(float seconds) override;

    // Inspection. Values read back clamped, as they would sound.
    const std::vector<PlayRequest>& PlayRequests() const { return requests_; }  // oldest first
    std::uint64_t PlayCount() const { return playCount_; }  // all requests, also those dropped from the log
    void ClearPlayRequests();
    const AudioSourceSettings* FindSource(SourceId source) const;  // null when stale
    bool IsPaused(SourceId source) const;
    bool HasBuffer(BufferId buffer) const { return buffers_.Find(buffer) != nullptr; }
    double ClipSeconds(BufferId buffer) const;  // 0 when stale
    std::size_t BufferCount() const { return buffers_.Size(); }
    std::size_t SourceCount() const { return sources_.Size(); }
    float MasterGain() const { return masterGain_; }
    Vector3 ListenerPosition() const { return listener_; }

private:
    enum class State { Stopped, Playing, Paused };
    struct Buffer {
        double seconds = 0;
    };
    struct Source {
        AudioSourceSettings settings;
        State state = State::Stopped;
        double playhead = 0;  // seconds into the clip
    };

    AudioHandleTable<BufferId, Buffer> buffers_;
    AudioHandleTable<SourceId, Source> sources_;
    std::vector<PlayRequest> requests_;
    std::uint64_t playCount_ = 0;
    float masterGain_ = 1.0f;
    Vector3 listener_;
};

}  // namespace engine
