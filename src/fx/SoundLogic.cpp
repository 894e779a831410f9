#include "fx/SoundLogic.h"

#include <algorithm>

#include "core/EC.h"
#include "core/Settings.h"
#include "engine/audio/AudioBackend.h"
#include "engine/scene/Time.h"

namespace {

// Game time is a float summed from frame deltas, so hits that are exactly the minimum spacing
// apart can read a hair closer; this slack keeps them two sounds without merging anything a
// player could hear as separate.
constexpr float kSpacingSlack = 1e-4f;

}  // namespace

void SoundLogic::Start() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&SoundLogic::GameProcessChange>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&SoundLogic::BuffOn>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&SoundLogic::BuffOff>(this), E_Multi);
    if (Settings::Instance().GetBGM()) PlayBGM();
}

void SoundLogic::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&SoundLogic::GameProcessChange>(this));
    EC::RemoveListener(MSG_GAME_BUFF_ON, ECListener::Bind<&SoundLogic::BuffOn>(this));
    EC::RemoveListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&SoundLogic::BuffOff>(this));
}

void SoundLogic::PlayBGM() {
    if (MainBgm) MainBgm->Play();
}

void SoundLogic::StopBGM() {
    if (MainBgm) MainBgm->Stop();
}

void SoundLogic::PlayButtonSound(std::int32_t id) {
    if (!Settings::Instance().GetSFX()) return;
    if (id < 0 || static_cast<std::size_t>(id) >= listButtonClick.size()) return;
    const engine::AudioClipPtr& clip = listButtonClick[static_cast<std::size_t>(id)];
    if (!clip || !ButtonClick) return;
    ButtonClick->clip = clip;
    ButtonClick->Play();
}

void SoundLogic::PlaySoundHit(float pitch) {
    if (!Settings::Instance().GetSFX()) return;
    const float now = engine::Time::time();
    if (now - mLastPlayExpAudioTime < kMinHitSpacing - kSpacingSlack) return;
    engine::GameObject* ball = BallMain.Get();
    if (!ball || !HitAudioClip) return;
    mLastPlayExpAudioTime = now;

    engine::GameObject& obj = engine::GameObject::Create("HitAudio");
    obj.transform().SetPosition(ball->transform().position());
    auto& source = obj.AddComponent<engine::AudioSource>();
    source.clip = HitAudioClip;
    source.spatialBlend = kHitSpatialBlend;
    source.volume = kHitVolume;
    source.pitch = pitch;
    source.Play();

    // A lower pitch plays the clip slower, so it sounds for length / pitch; the object must
    // outlive that or the bell's tail is cut off. The pitch is bounded as the mixer bounds it.
    const float heardPitch = std::clamp(pitch, engine::AudioBackend::kMinPitch, engine::AudioBackend::kMaxPitch);
    const float seconds = HitAudioClip->length() / heardPitch;
    engine::GameObject::Destroy(obj, seconds * std::max(engine::Time::timeScale(), kTimeScaleFloor));
}

void SoundLogic::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState == EnumClass::e_Failed && Settings::Instance().GetSFX() && SoundFailed) SoundFailed->Play();
}

void SoundLogic::BuffOn(const ECPayload&) {}
void SoundLogic::BuffOff(const ECPayload&) {}
