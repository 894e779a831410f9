#pragma once
// Plays a clip at its object's position: loop, volume, pitch and spatial blend as set.
#include "engine/scene/Component.h"
#include "engine/scene/audio/AudioClip.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    float spatialBlend = 0;
    bool playOnAwake = false;
    bool mute = false;

    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Pushes position and settings to the back end.
    void Sync();

private:
    void Ensure();
    SourceId source_ = SourceId::None;
    uint64_t generation_ = 0;
};

}  // namespace engine
