#pragma once
// The game's sounds, synthesised at start-up (44.1 kHz, 16-bit mono): the hit bell, two soft
// clicks, the falling failure buzz and a calm, seamless pentatonic music loop; and the sound and
// vibration managers placed in the scene. Every tuning number is at the top of SoundContent.cpp.
#include "content/GameSceneRefs.h"
#include "engine/scene/Ref.h"
#include "engine/scene/audio/AudioClip.h"

class SoundLogic;
class AndroidVibrationManager;

namespace content {

struct SoundClips {
    engine::AudioClipPtr hit;
    engine::AudioClipPtr click0;
    engine::AudioClipPtr click1;
    engine::AudioClipPtr failed;
    engine::AudioClipPtr music;
};

// Starts the synthesis on a thread of its own, unless it has started; it takes tens of
// milliseconds, which the loading screen hides. Call from the main thread.
void PrepareGameSoundClips();
// Made once per process and shared afterwards: waits for the synthesis PrepareGameSoundClips
// started, or runs it here if nobody did. The samples are the same either way.
const SoundClips& GameSoundClips();

// Place SoundLogic (with its three sources, its clips and the ball from refs.ball) and the
// vibration manager, each on a root object of its own name: a ComponentSingleton keeps itself
// across scene loads, which only a root object can. Build them after the ball.
engine::Ref<SoundLogic> BuildSound(GameSceneRefs& refs);
engine::Ref<AndroidVibrationManager> BuildVibration(GameSceneRefs& refs);

}  // namespace content
