/*
 * Routes clips and sources to one replaceable audio back end and makes their handles on it only
 * when playback needs them. Playing a source makes its handle if it has none, asks the clip for
 * its buffer, pushes the settings and then starts it. The system's Sync pushes the settings again
 * for the registered sources, which are the enabled ones. A handle is used only while the
 * generation stored beside it equals the system's, because its number means nothing on another
 * back end.
 */
#include "engine/scene/audio/AudioSystem.h"

#include <algorithm>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Installed.h"
#include "engine/scene/audio/AudioClip.h"
#include "engine/scene/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// Every back end of the process gets its own number, so a clip or source that met another
// runtime's back end (a clip outlives the scene that played it) never takes that one's ids
// for this one's.
uint64_t gLastGeneration = 0;
}  // namespace

AudioSystem::AudioSystem() { Use(nullptr); }
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() { return Installed<AudioSystem>::Get(); }

void AudioSystem::Use(std::unique_ptr<AudioBackend> backend) {
    // Null is replaced here, so backend_ is set from the constructor on and Backend() can
    // dereference it without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // Counting starts at 1, so the 0 that new clips and sources hold matches no back end.
    generation_ = ++gLastGeneration;
}

void AudioSystem::Register(AudioSource& s) { sources_.push_back(&s); }
void AudioSystem::Unregister(AudioSource& s) { std::erase(sources_, &s); }

void AudioSystem::Sync(std::optional<Vector3> listener, float unscaledDelta) {
    if (listener) backend_->SetListenerPosition({listener->x, listener->y, 0});
    for (AudioSource* s : sources_) s->Sync();
    backend_->Advance(unscaledDelta);
}

BufferId AudioClip::Buffer() const {
    if (backendGeneration_ != AudioSystem::Generation()) {
        buffer_ = AudioSystem::Backend().CreateBuffer(samples_, channels_, sampleRate_);
        backendGeneration_ = AudioSystem::Generation();
    }
    return buffer_;
}

// The handle and its generation are left out, so a copy makes its own source on its first Play.
// With a shared handle, destroying one object would destroy the other's source.
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable(o),
      clip(o.clip),
      loop(o.loop),
      volume(o.volume),
      pitch(o.pitch),
      spatialBlend(o.spatialBlend),
      playOnAwake(o.playOnAwake),
      mute(o.mute) {}

AudioSource::~AudioSource() {
    // Find may give null, as when the source outlives the system; then there is nothing to
    // release.
    AudioSystem* audio = Installed<AudioSystem>::Find();
    if (audio && source_ != SourceId::None && generation_ == AudioSystem::Generation()) AudioSystem::Backend().DestroySource(source_);
}

void AudioSource::Ensure() {
    if (source_ == SourceId::None || generation_ != AudioSystem::Generation()) {
        source_ = AudioSystem::Backend().CreateSource();
        generation_ = AudioSystem::Generation();
    }
}

void AudioSource::Sync() {
    if (source_ == SourceId::None || generation_ != AudioSystem::Generation()) return;
    AudioBackend& b = AudioSystem::Backend();
    // Mute sends a gain of 0 and leaves volume alone, so unmuting brings the old level back at the
    // next Sync.
    b.SetGain(source_, mute ? 0 : volume);
    b.SetPitch(source_, pitch);
    b.SetLooping(source_, loop);
    b.SetSpatialBlend(source_, spatialBlend);
    if (spatialBlend > 0) b.SetPosition(source_, transform().position());
}

void AudioSource::Play() {
    if (!clip) return;
    Ensure();
    AudioBackend& b = AudioSystem::Backend();
    b.SetBuffer(source_, clip->Buffer());
    // Settings go out before the start, so the sound does not begin with the values of an earlier
    // play or of a new source.
    Sync();
    b.Play(source_);
}

void AudioSource::Stop() {
    if (source_ != SourceId::None && generation_ == AudioSystem::Generation()) AudioSystem::Backend().Stop(source_);
}
void AudioSource::Pause() {
    if (source_ != SourceId::None && generation_ == AudioSystem::Generation()) AudioSystem::Backend().Pause(source_);
}
void AudioSource::UnPause() {
    if (source_ != SourceId::None && generation_ == AudioSystem::Generation()) AudioSystem::Backend().Resume(source_);
}
bool AudioSource::isPlaying() const {
    return source_ != SourceId::None && generation_ == AudioSystem::Generation() &&
           AudioSystem::Backend().IsPlaying(source_);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}
void AudioSource::OnEnable() { AudioSystem::Current().Register(*this); }
void AudioSource::OnDisable() {
    AudioSystem::Current().Unregister(*this);
    Stop();
}
void AudioSource::OnDestroy() { AudioSystem::Current().Unregister(*this); }

}  // namespace engine
