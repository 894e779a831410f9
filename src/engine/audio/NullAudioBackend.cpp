/*
 * Keeps sound calls as plain data instead of mixing them. Calls on a source look it up in the id
 * table and change its settings or its stopped, playing or paused state; Play also logs a snapshot
 * of the settings. Time moves only through Advance, which ends one-shots by comparing their
 * playhead with the clip length worked out in CreateBuffer.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

BufferId NullAudioBackend::CreateBuffer(std::span<const std::int16_t> samples, int channels, int sampleRate) {
    if (!CheckClip(samples, channels, sampleRate)) return BufferId::None;
    // CheckClip has ruled out a zero channel count or rate, so both divisions are defined. 88200
    // stereo samples at 44100 make 44100 frames, which is 1 second.
    const double frames = static_cast<double>(samples.size() / static_cast<std::size_t>(channels));
    return buffers_.Add(Buffer{frames / sampleRate});
}

void NullAudioBackend::DestroyBuffer(BufferId buffer) {
    // A stale id, or None, removes nothing and ends here, before the sources are walked.
    if (!buffers_.Remove(buffer)) return;
    sources_.ForEach([buffer](SourceId, Source& s) {
        if (s.settings.buffer != buffer) return;
        s.settings.buffer = BufferId::None;
        s.state = State::Stopped;
    });
}

SourceId NullAudioBackend::CreateSource() { return sources_.Add(Source{}); }

void NullAudioBackend::DestroySource(SourceId source) { sources_.Remove(source); }

void NullAudioBackend::SetBuffer(SourceId source, BufferId buffer) {
    Source* s = sources_.Find(source);
    // An unknown clip id leaves the source as it was, still playing its old clip; only None or a
    // live clip gets through and stops it.
    if (!s || (buffer != BufferId::None && !buffers_.Find(buffer))) return;
    s->settings.buffer = buffer;
    s->state = State::Stopped;
}

void NullAudioBackend::SetLooping(SourceId source, bool looping) {
    if (Source* s = sources_.Find(source)) s->settings.looping = looping;
}

void NullAudioBackend::SetGain(SourceId source, float gain) {
    if (Source* s = sources_.Find(source)) s->settings.gain = ClampUnit(gain);
}

void NullAudioBackend::SetPitch(SourceId source, float pitch) {
    if (Source* s = sources_.Find(source)) s->settings.pitch = ClampPitch(pitch);
}

void NullAudioBackend::SetPosition(SourceId source, Vector3 position) {
    if (Source* s = sources_.Find(source)) s->settings.position = position;
}

void NullAudioBackend::SetSpatialBlend(SourceId source, float blend) {
    if (Source* s = sources_.Find(source)) s->settings.spatialBlend = ClampUnit(blend);
}

void NullAudioBackend::Play(SourceId source) {
    Source* s = sources_.Find(source);
    if (!s || s->settings.buffer == BufferId::None) return;
    s->state = State::Playing;
    s->playhead = 0;
    ++playCount_;
    // At 4096 entries the oldest 2048 go, so the log holds 2049 after the push below. playCount_
    // is not reduced.
    if (requests_.size() >= kMaxPlayRequests) {
        // Dropping half at once keeps the cost per request constant on average.
        requests_.erase(requests_.begin(), requests_.begin() + kMaxPlayRequests / 2);
    }
    const AudioSourceSettings& a = s->settings;
    // Copied by value, so later setter calls on the source do not change the logged request.
    requests_.push_back({source, a.buffer, a.gain, a.pitch, a.spatialBlend, a.position, a.looping});
}

void NullAudioBackend::Stop(SourceId source) {
    if (Source* s = sources_.Find(source)) {
        s->state = State::Stopped;
        s->playhead = 0;
    }
}

void NullAudioBackend::Pause(SourceId source) {
    Source* s = sources_.Find(source);
    if (s && s->state == State::Playing) s->state = State::Paused;
}

void NullAudioBackend::Resume(SourceId source) {
    Source* s = sources_.Find(source);
    if (s && s->state == State::Paused) s->state = State::Playing;
}

bool NullAudioBackend::IsPlaying(SourceId source) const {
    const Source* s = sources_.Find(source);
    return s && s->state == State::Playing;
}

bool NullAudioBackend::IsPaused(SourceId source) const {
    const Source* s = sources_.Find(source);
    return s && s->state == State::Paused;
}

void NullAudioBackend::SetListenerPosition(Vector3 position) { listener_ = position; }

void NullAudioBackend::SetMasterGain(float gain) { masterGain_ = ClampUnit(gain); }

void NullAudioBackend::Advance(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    sources_.ForEach([&](SourceId, Source& s) {
        if (s.state != State::Playing || s.settings.looping) return;
        // A 1 second clip at pitch 2 gains 0.5 from Advance(0.25), so the second such call stops
        // it. An empty clip stops at the first positive step.
        s.playhead += static_cast<double>(seconds) * s.settings.pitch;
        if (s.playhead >= ClipSeconds(s.settings.buffer)) {
            s.state = State::Stopped;
            s.playhead = 0;
        }
    });
}

void NullAudioBackend::ClearPlayRequests() {
    requests_.clear();
    playCount_ = 0;
}

const AudioSourceSettings* NullAudioBackend::FindSource(SourceId source) const {
    const Source* s = sources_.Find(source);
    return s ? &s->settings : nullptr;
}

double NullAudioBackend::ClipSeconds(BufferId buffer) const {
    const Buffer* b = buffers_.Find(buffer);
    return b ? b->seconds : 0.0;
}

}  // namespace engine
