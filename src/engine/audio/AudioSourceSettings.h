#pragma once
// What a source was last told, kept by every back end: the real one re-applies it whenever a
// pooled voice is bound to the source, the null one keeps it for tests to read.
#include "engine/audio/AudioBackend.h"
#include "engine/base/Vector.h"

namespace engine {

struct AudioSourceSettings {
    BufferId buffer = BufferId::None;
    bool looping = false;
    float gain = 1.0f;
    float pitch = 1.0f;
    Vector3 position;
    float spatialBlend = 0.0f;
};

}  // namespace engine
