#pragma once
// The engine's sound output, seen by the AudioClip and AudioSource components. A back end
// owns every buffer (a copied PCM clip) and source (one voice's settings) it hands out; callers
// hold only ids. Ids are small integers, never reused, so a call with a destroyed (stale) id or
// with None does nothing. Main thread only: the id tables are not locked.
#include <cstdint>
#include <span>

#include "engine/base/Vector.h"

namespace engine {

enum class BufferId : std::uint32_t { None = 0 };
enum class SourceId : std::uint32_t { None = 0 };

class AudioBackend {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 16.0f;

    virtual ~AudioBackend() = default;

    // Copies 16-bit PCM, interleaved left/right when stereo. Refuses (None, one warning line)
    // channels other than 1 or 2, a rate outside 1..192000 or a stereo clip with a half frame.
    [[nodiscard]] virtual BufferId CreateBuffer(std::span<const std::int16_t> samples, int channels,
                                                int sampleRate) = 0;
    // Sources using the clip stop and are left without one.
    virtual void DestroyBuffer(BufferId buffer) = 0;

    // A new source: no clip, not looping, gain 1, pitch 1, spatial blend 0 at the origin.
    [[nodiscard]] virtual SourceId CreateSource() = 0;
    virtual void DestroySource(SourceId source) = 0;

    // Stops the source (as changing a playing voice's clip cannot be heard cleanly); None clears it.
    virtual void SetBuffer(SourceId source, BufferId buffer) = 0;
    virtual void SetLooping(SourceId source, bool looping) = 0;
    virtual void SetGain(SourceId source, float gain) = 0;    // clamped to 0..1
    virtual void SetPitch(SourceId source, float pitch) = 0;  // clamped to kMinPitch..kMaxPitch
    virtual void SetPosition(SourceId source, Vector3 position) = 0;  // world units
    // 0: plain stereo, ignores position; 1: positioned relative to the listener; between: the
    // heard offset is scaled down. Clamped to 0..1. Only mono clips are positioned.
    virtual void SetSpatialBlend(SourceId source, float blend) = 0;

    // From the clip's start, also when already playing or paused. Without a clip it does nothing.
    virtual void Play(SourceId source) = 0;
    virtual void Stop(SourceId source) = 0;
    virtual void Pause(SourceId source) = 0;   // only a playing source; keeps its place
    virtual void Resume(SourceId source) = 0;  // only a paused source
    // True while sounding; false when paused, stopped, finished or stale.
    [[nodiscard]] virtual bool IsPlaying(SourceId source) const = 0;

    // The listener hears the plane through its position: give it the camera's x and y and the
    // play field's z, so a sound's left/right pan follows its x.
    virtual void SetListenerPosition(Vector3 position) = 0;
    virtual void SetMasterGain(float gain) = 0;  // clamped to 0..1

    // Called once a frame with the real (unscaled) frame time. Back ends driven by a real mixer
    // ignore it; the null back end uses it to end clips that have run out.
    virtual void Advance(float seconds) { (void)seconds; }

protected:
    // Shared argument rules, so every back end accepts and refuses the same calls.
    static bool CheckClip(std::span<const std::int16_t> samples, int channels, int sampleRate);
    static float ClampUnit(float value);
    static float ClampPitch(float pitch);
};

}  // namespace engine
