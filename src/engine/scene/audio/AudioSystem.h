#pragma once
// Holds the audio back end the sources play through (the null one unless the engine gives
// another) and keeps spatial sources at their objects' positions. One of the scene
// runtime's systems: it owns the back end and points at the enabled sources (which remove
// themselves when disabled or destroyed).
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Vector.h"

namespace engine {

class AudioSource;

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The running runtime's.
    static AudioSystem& Current();
    // The running runtime's back end, and the number that changes with every back end made
    // in this process: buffers and sources made on another one are made again.
    static AudioBackend& Backend() { return *Current().backend_; }
    static uint64_t Generation() { return Current().generation_; }
    // Takes the back end (null: the null one); sources made before keep working on the new
    // one when they next play (buffers are made again).
    static void SetBackend(std::unique_ptr<AudioBackend> backend) { Current().Use(std::move(backend)); }

    void Use(std::unique_ptr<AudioBackend> backend);
    void Register(AudioSource& s);
    void Unregister(AudioSource& s);
    // Once a frame: positions of spatial sources, the listener (at the main camera, if
    // there is one), the null back end's clock.
    void Sync(std::optional<Vector3> listener, float unscaledDelta);

private:
    std::unique_ptr<AudioBackend> backend_;
    uint64_t generation_ = 0;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
