#include "engine/scene/audio/AudioSystem.h"

#include <algorithm>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/audio/AudioClip.h"
#include "engine/scene/audio/AudioSource.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    uint64_t generation = 1;
    std::vector<AudioSource*> sources;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

AudioBackend& AudioSystem::Backend() { return *S().backend; }
uint64_t AudioSystem::Generation() { return S().generation; }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    S().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++S().generation;
}

void AudioSystem::Register(AudioSource& s) { S().sources.push_back(&s); }
void AudioSystem::Unregister(AudioSource& s) { std::erase(S().sources, &s); }

void AudioSystem::Sync(float unscaledDelta) {
    if (Camera* cam = Camera::main()) {
        Vector3 p = cam->transform().position();
        S().backend->SetListenerPosition({p.x, p.y, 0});
    }
    for (AudioSource* s : S().sources) s->Sync();
    S().backend->Advance(unscaledDelta);
}

BufferId AudioClip::Buffer() const {
    if (backendGeneration_ != AudioSystem::Generation()) {
        buffer_ = AudioSystem::Backend().CreateBuffer(samples_, channels_, sampleRate_);
        backendGeneration_ = AudioSystem::Generation();
    }
    return buffer_;
}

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
    if (source_ != SourceId::None && generation_ == AudioSystem::Generation()) AudioSystem::Backend().DestroySource(source_);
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
void AudioSource::OnEnable() { AudioSystem::Register(*this); }
void AudioSource::OnDisable() {
    AudioSystem::Unregister(*this);
    Stop();
}
void AudioSource::OnDestroy() { AudioSystem::Unregister(*this); }

}  // namespace engine
