#pragma once
// The running engine's scene side: the systems and the object world, and the frame that
// runs them in the engine's order (fixed steps with FixedUpdate, the physics step and its
// trigger callbacks; input; UI events and Update; routines; LateUpdate; destroys; audio and
// drawing; end-of-frame waits). One instance at a time; it is the "current" one for the
// static facades (GameObject, Time, Input, Random, PlayerPrefs and friends), and a fresh
// runtime starts with fresh systems. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Systems.h"
#include "engine/scene/World.h"

namespace engine {

class RenderBackend;

class SceneRuntime {
public:
    SceneRuntime();
    ~SceneRuntime();
    SceneRuntime(const SceneRuntime&) = delete;
    SceneRuntime& operator=(const SceneRuntime&) = delete;

    static SceneRuntime& Current();
    static bool Exists();

    Systems& systems() { return systems_; }
    World& world() { return world_; }
    FrameClock& clock() { return systems_.clock; }
    RoutineScheduler& routines() { return world_.routines(); }
    Scene& activeScene() { return world_.activeScene(); }
    Scene& persistentScene() { return world_.persistentScene(); }

    // Replaces the active scene: its objects are destroyed (persistent ones stay), then build
    // makes the new scene's objects, and all of them get Awake/OnEnable after build returns.
    // Inside a frame the switch happens in the destroy phase of that frame.
    void LoadScene(std::string name, std::function<void()> build) { world_.LoadScene(std::move(name), std::move(build)); }
    // Loads in the background, a step a frame (World::LoadSceneAsync).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name, SceneBuildSteps steps) {
        return world_.LoadSceneAsync(std::move(name), std::move(steps));
    }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name, std::function<void()> build) {
        return world_.LoadSceneAsync(std::move(name), std::move(build));
    }

    // One frame with the given real time since the previous frame.
    void Frame(double realDelta);
    // Draws the frame on the back end: the world through the main camera, then the UI; with
    // a screenshot path, saves the picture before showing it. False if saving failed.
    bool DrawFrame(RenderBackend& backend, const std::string& screenshotPath = {});

    // Phase hooks for the engine that owns the window and the back end.
    std::function<void()> onInput;   // before Update: installs the frame's input
    std::function<void()> onRender;  // after the destroy phase and audio: draws

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        return world_.FindObjectOfType<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        return world_.FindObjectsOfType<T>(includeInactive);
    }
    void ForEachObject(const std::function<void(GameObject&)>& f) { world_.ForEachObject(f); }
    bool InFrame() const { return world_.InFrame(); }

private:
    // Declared in the order they must be destroyed in reverse: the world (every object and
    // routine, whose last calls reach the systems) goes before the systems.
    Systems systems_;
    World world_{systems_.clock};
};

}  // namespace engine
