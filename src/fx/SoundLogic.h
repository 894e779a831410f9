#pragma once
// SoundLogic: the one component that plays the game's sounds: the looping music, the button
// clicks, the failure sound and a short positional hit sound per diamond or tool hit. The music
// follows the saved music switch, everything else the sound-effects switch; both are read at
// the moment of playing, so a change applies to the next sound.
//
// A ComponentSingleton the scene places (it sets the sources and clips below). It points at
// its three sources and the ball through Refs and shares its clips; each hit sound gets its own
// short-lived object "HitAudio", destroyed when the clip has played. Listens to the bus from
// Start until it is destroyed. Main thread only.
#include <cstdint>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/audio/AudioClip.h"
#include "engine/scene/audio/AudioSource.h"

class SoundLogic : public ComponentSingleton<SoundLogic> {
public:
    // Hits closer together than this share one sound (seconds of game time).
    static constexpr float kMinHitSpacing = 0.05f;
    // The hit sound's own object lives for the clip's length in game time, which never passes
    // at time scale 0; the floor keeps its lifetime finite in real time.
    static constexpr float kTimeScaleFloor = 0.01f;
    static constexpr float kHitSpatialBlend = 1.0f;
    static constexpr float kHitVolume = 1.0f;
    // Button sound indices: start, resume and about use 0, restart uses 1.
    static constexpr std::int32_t kButtonStart = 0;
    static constexpr std::int32_t kButtonRestart = 1;
    // Pitches callers ask for.
    static constexpr float kPitchNormalHit = 0.8f;
    static constexpr float kPitchCriticalHit = 0.7f;  // also the power, word and bullet tools

    engine::Ref<engine::AudioSource> MainBgm;
    engine::Ref<engine::AudioSource> ButtonClick;
    engine::Ref<engine::AudioSource> SoundFailed;
    engine::AudioClipPtr HitAudioClip;
    std::vector<engine::AudioClipPtr> listButtonClick;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    engine::Ref<engine::GameObject> BallMain;
    float mLastPlayExpAudioTime = 0;

    void Start() override;
    void OnDestroy() override;

    void PlayBGM();
    void StopBGM();
    // Plays the click at index `id` of listButtonClick; an index without a clip plays nothing.
    void PlayButtonSound(std::int32_t id);
    // A hit sound at the ball's position with the given pitch.
    void PlaySoundHit(float pitch);

    // Listeners of MSG_GAME_PROCESS_CHANGE, MSG_GAME_BUFF_ON and MSG_GAME_BUFF_OFF.
    void GameProcessChange(const ECPayload& o);
    void BuffOn(const ECPayload& o);
    void BuffOff(const ECPayload& o);
};
