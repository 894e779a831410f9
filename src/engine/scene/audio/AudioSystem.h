#pragma once
// Holds the audio back end the sources play through (the null one until the engine sets
// another) and keeps spatial sources at their objects' positions.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;

class AudioSystem {
public:
    static AudioBackend& Backend();
    // Takes the back end; sources made before keep working on the new one when they next
    // play (buffers are made again).
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static uint64_t Generation();
    static void Register(AudioSource& s);
    static void Unregister(AudioSource& s);
    // Once a frame: positions of spatial sources, the listener, the null back end's clock.
    static void Sync(float unscaledDelta);
};

}  // namespace engine
