#pragma once
// A headless game-scene corner for the screen tests: a fresh runtime (its in-memory store,
// unless a test opens a file, and the null audio back end), fresh bus and singletons, the
// real screens from content, and taps fed through the engine's input the way a player's
// finger arrives.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "content/GameSceneRefs.h"
#include "content/ScreensContent.h"
#include "content/SoundContent.h"
#include "core/EC.h"
#include "core/SaveFile.h"
#include "core/Settings.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Input.h"
#include "engine/scene/PlayerPrefs.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/audio/AudioSystem.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/EventSystem.h"
#include "fx/AndroidVibrationManager.h"
#include "fx/SoundLogic.h"

namespace screens_test {

inline constexpr double kFrame = 1.0 / 60;

inline void ResetSingletons() {
    EC::ResetForTests();
    SoundLogic::ResetForTests();
    AndroidVibrationManager::ResetForTests();
    Settings::ResetForTests();
    SaveFile::ResetForTests();
}

class ScreensWorld : public ::testing::Test {
protected:
    ScreensWorld() { ResetSingletons(); }
    ~ScreensWorld() override { ResetSingletons(); }

    engine::NullAudioBackend& audio() { return static_cast<engine::NullAudioBackend&>(engine::AudioSystem::Backend()); }

    // The sound logic and the screens as the game scene has them; one frame starts them.
    void Build() {
        ball = engine::Ref<engine::GameObject>(engine::GameObject::Create("Ball"));
        refs.ball = ball;
        sound = content::BuildSound(refs);
        screens = content::BuildScreens(refs);
        Frames(1);
    }

    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) rt.Frame(dt);
    }

    // One frame with this input, then the input is released to nothing again.
    void FrameWith(const engine::FrameInput& in) {
        engine::Input::SetFrame(in);
        rt.Frame(kFrame);
        engine::Input::SetFrame({});
    }

    // A finger down and up at a canvas point, over two frames.
    void Tap(engine::Vector2 canvasPoint) {
        engine::FrameInput in;
        in.pointerPosition = engine::Canvas::CanvasToScreen(canvasPoint);
        in.pointerPressed = in.pointerHeld = true;
        FrameWith(in);
        in.pointerPressed = in.pointerHeld = false;
        in.pointerReleased = true;
        FrameWith(in);
    }

    void TapObject(const engine::GameObject& o) { Tap(o.transform().position()); }

    void PressKey(engine::KeyCode key) {
        engine::FrameInput in;
        in.PressKey(key);
        FrameWith(in);
    }

    engine::SceneRuntime rt;
    content::GameSceneRefs refs;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<SoundLogic> sound;
    content::ScreensRefs screens;
};

// Records every process state sent on the bus, in order.
class StateLog {
public:
    StateLog() { EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&StateLog::Heard>(this), E_Multi); }
    ~StateLog() { EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&StateLog::Heard>(this)); }
    StateLog(const StateLog&) = delete;
    StateLog& operator=(const StateLog&) = delete;

    void Heard(const ECPayload& o) {
        if (o.IsProcess()) states.push_back(o.Process());
    }
    std::vector<EnumClass::E_Game_Processs> states;
};

}  // namespace screens_test
