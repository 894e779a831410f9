/*
 * Ties one world and its systems together and drives them a frame at a time. While a runtime
 * lives, its systems are reachable through Installed and Current returns it. Frame runs the fixed
 * steps, the input hook, UI events, Update, routines and LateUpdate, then destroys objects and
 * switches scenes before the render hook. Later stages rely on what earlier ones left, so their
 * order matters.
 */
#include "engine/scene/SceneRuntime.h"

#include <cassert>
#include <optional>

#include "engine/base/Installed.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"

namespace engine {
namespace {
SceneRuntime* gCurrent = nullptr;
}

void Systems::Install() {
    Installed<FrameClock>::Set(&clock);
    Installed<RandomStream>::Set(&random);
    Installed<PreferenceStore>::Set(&prefs);
    Installed<ScreenState>::Set(&screen);
    Installed<InputState>::Set(&input);
    Installed<AudioSystem>::Set(&audio);
    Installed<PhysicsSystem>::Set(&physics);
    Installed<RenderSystem>::Set(&render);
    Installed<EventSystem>::Set(&events);
}

// Takes the systems out in the reverse of the order Install put them in.
void Systems::Uninstall() {
    Installed<EventSystem>::Set(nullptr);
    Installed<RenderSystem>::Set(nullptr);
    Installed<PhysicsSystem>::Set(nullptr);
    Installed<AudioSystem>::Set(nullptr);
    Installed<InputState>::Set(nullptr);
    Installed<ScreenState>::Set(nullptr);
    Installed<PreferenceStore>::Set(nullptr);
    Installed<RandomStream>::Set(nullptr);
    Installed<FrameClock>::Set(nullptr);
}

// The systems are installed before the first object is made and stay installed until the
// world's last object is gone.
SceneRuntime::SceneRuntime() {
    assert(!gCurrent && "one SceneRuntime at a time");
    gCurrent = this;
    systems_.Install();
}

SceneRuntime::~SceneRuntime() {
    // Quitting: every object gets OnDisable/OnDestroy, as if destroyed at once, while the
    // systems they call are still there.
    world_.Shutdown();
    systems_.Uninstall();
    gCurrent = nullptr;
}

SceneRuntime& SceneRuntime::Current() {
    assert(gCurrent && "no SceneRuntime");
    return *gCurrent;
}

bool SceneRuntime::Exists() { return gCurrent != nullptr; }

bool SceneRuntime::DrawFrame(RenderBackend& backend, const std::string& screenshotPath) {
    systems_.render.DrawWorld(backend);
    Canvas::DrawAll(backend, systems_.render.builder());
    // The screenshot is taken before EndFrame, while the drawn frame is still open. An empty path
    // asks for none and counts as success.
    bool saved = screenshotPath.empty() || backend.SaveScreenshot(screenshotPath);
    backend.EndFrame();
    return saved;
}

void SceneRuntime::Frame(double realDelta) {
    World& w = world_;
    FrameClock& clock = systems_.clock;
    w.inFrame_ = true;
    clock.BeginFrame(realDelta);
    w.AdvanceAsyncLoad();
    // Runs no, one or several times a frame, as the clock decides.
    while (clock.NextFixedStep()) {
        clock.inFixedStep = true;
        w.RunPendingStarts();
        w.RunPass(w.fixedList_, &Component::FixedUpdate);
        systems_.physics.Step(w);  // the step, then its trigger callbacks
        clock.inFixedStep = false;
    }
    // The fixed steps are over by now, so input set by this hook reaches FixedUpdate in the next
    // frame at the earliest.
    if (onInput) onInput();
    w.RunPendingStarts();
    systems_.events.Process();  // UI pointer events open the Update pass
    w.RunPass(w.updateList_, &Component::Update);
    w.routines_.RunUpdatePhase();
    w.RunPendingStarts();
    w.RunPass(w.lateList_, &Component::LateUpdate);
    // Destroyed objects go before the scene switch and the render hook, so neither has to deal
    // with them.
    w.ProcessDestroys();
    w.SwitchScene();
    Camera* listener = systems_.render.mainCamera();
    // Without a main camera the audio gets no listener position. It runs on unscaled time, apart
    // from the game's time scale.
    systems_.audio.Sync(listener ? std::optional(listener->transform().position()) : std::nullopt,
                        Time::unscaledDeltaTime());
    if (onRender) onRender();
    w.routines_.RunEndOfFramePhase();
    // A second round for objects destroyed by the render hook or by end-of-frame routines, which
    // would otherwise last into the next frame.
    w.ProcessDestroys();
    w.inFrame_ = false;
}

}  // namespace engine
