#pragma once
// Shared set-up of the level tests: a fresh engine runtime, bus and managers, a camera, the
// diamond pictures filled, a seeded random stream, and recorders for the messages, vibrations
// and hit sounds the level sends.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/EC.h"
#include "core/SaveFile.h"
#include "core/ScoreCalculate.h"
#include "core/Settings.h"
#include "engine/math/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PlayerPrefs.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/audio/AudioSource.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/physics/Collider2D.h"
#include "fx/AndroidVibrationManager.h"
#include "fx/SoundLogic.h"
#include "level/ConfigData.h"
#include "level/DiamondNeedEat.h"
#include "level/ObjectPool.h"
#include "level/ObstacleLogic.h"
#include "level/SceneObjectCreator.h"
#include "level/SceneObjectPool.h"
#include "platform/vibrator/VibratorTool.h"
#include "play/Ball.h"

namespace level_test {

inline void ResetLevelSingletons() {
    EC::ResetForTests();
    SceneObjectCreator::ResetForTests();
    ObjectPool::ResetForTests();
    ConfigData::ResetForTests();
    SceneObjectPool::ResetForTests();
    ObstacleLogic::ResetForTests();
    ScoreCalculate::ResetForTests();
    SoundLogic::ResetForTests();
    AndroidVibrationManager::ResetForTests();
    SaveFile::ResetForTests();
    Settings::ResetForTests();
}

class LevelTest : public ::testing::Test {
protected:
    LevelTest() {
        ResetLevelSingletons();
        engine::Random::InitState(7);
        VibratorTool::SetSinkForTests([this](std::int64_t ms, std::int32_t amplitude) { vibrations.emplace_back(ms, amplitude); });
        camera.AddComponent<engine::Camera>().orthographicSize = 4.44f;
        ConfigData::Instance().FillAllNow();
    }
    ~LevelTest() override {
        VibratorTool::SetSinkForTests({});
        ResetLevelSingletons();
    }

    // The player's ball: a mover with a trigger circle, tagged as the ball.
    engine::GameObject& MakeBall(engine::Vector3 at = {0, -2, 0}) {
        engine::GameObject& o = engine::GameObject::Create("Ball");
        o.transform().SetPosition(at);
        o.AddComponent<Ball>().ObjectType = EnumClass::E_Main_Ball;
        o.AddComponent<engine::Rigidbody2D>();  // before the collider, which becomes a mover body
        o.AddComponent<engine::CircleCollider2D>().radius = 0.25f;
        return o;
    }

    // An inactive diamond template pointing at the ball, as content builds it.
    engine::GameObject& MakeDiamondTemplate(engine::GameObject& ball) {
        engine::GameObject& tpl = engine::GameObject::Create("DiamondTemplate");
        tpl.SetActive(false);
        tpl.AddComponent<DiamondNeedEat>().Ball = engine::Ref<engine::GameObject>(&ball);
        tpl.AddComponent<engine::CircleCollider2D>().radius = 0.25f;
        return tpl;
    }

    // Registers a couple of the creator's template list.
    static void AddCouple(engine::GameObject& tpl, EnumClass::Scene_Object_Type kind, std::int32_t count) {
        SingleSceneObjectCouple couple;
        couple.InitNumber = count;
        couple.ObjectNeedInit = engine::Ref<engine::GameObject>(&tpl);
        couple.E_SceneObjectType = kind;
        SceneObjectPool::Instance().ListObjectNeedPreInit.push_back(couple);
    }

    // Records every process state and every new picture from now on.
    void RecordMessages() {
        EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&LevelTest::OnProcess>(this), E_Multi);
        EC::AddListener(MSG_START_A_NEW_DIAMOND_PIC, ECListener::Bind<&LevelTest::OnPicture>(this), E_Multi);
    }
    void StopRecording() {
        EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&LevelTest::OnProcess>(this));
        EC::RemoveListener(MSG_START_A_NEW_DIAMOND_PIC, ECListener::Bind<&LevelTest::OnPicture>(this));
    }
    void OnProcess(const ECPayload& o) {
        if (o.IsProcess()) states.push_back(o.Process());
    }
    void OnPicture(const ECPayload& o) {
        if (const auto* p = o.As<ObstaclePosData>()) pictures.push_back(*p);
    }

    // Pitches of the hit sounds started so far.
    std::vector<float> HitPitches() {
        std::vector<float> out;
        for (engine::AudioSource* s : rt.FindObjectsOfType<engine::AudioSource>())
            if (s->gameObject().name() == "HitAudio") out.push_back(s->pitch);
        return out;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0 / 60);
    }

    engine::SceneRuntime rt;
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    std::vector<std::pair<std::int64_t, std::int32_t>> vibrations;
    std::vector<EnumClass::E_Game_Processs> states;
    std::vector<ObstaclePosData> pictures;
};

}  // namespace level_test
