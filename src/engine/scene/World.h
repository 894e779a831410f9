#pragma once
// The object world of the engine: scenes, the lifecycle of objects and components, the
// passes of calls that make up a frame, deferred destruction, scene loads and routines.
// The scene runtime owns it (after its systems, so every object is gone before them) and
// runs its passes in the frame order. One instance at a time; it is the "current" one for
// GameObject and Component. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace engine {

struct FrameClock;

// A scene built in code, as a list of steps run in order; objects made by one step may be
// reached by the later ones (through references kept by the steps, or Find).
using SceneBuildSteps = std::vector<std::function<void()>>;

// A scene the program can open by its build index: its name and what makes its steps.
struct BuildScene {
    std::string name;
    std::function<SceneBuildSteps()> steps;
};

class World {
public:
    // Times destroys and routines by the clock, which outlives the world.
    explicit World(FrameClock& clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();
    // Destroys every object now (OnDisable, OnDestroy) and stops every routine; the world
    // is empty after it.
    void Shutdown();

    FrameClock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // Replaces the active scene: its objects are destroyed (persistent ones stay), then build
    // makes the new scene's objects, and all of them get Awake/OnEnable after build returns.
    // Inside a frame the switch happens in the destroy phase of that frame.
    void LoadScene(std::string name, std::function<void()> build);
    // Loads in the background: one step a frame, at the start of the frame, into a scene that
    // is not yet loaded (its objects are neither found nor awake, their components neither
    // start nor update, nothing of them is drawn). Progress is 0.9 x steps done / steps, so it
    // reaches 0.9 when the last step has run; then, once activation is allowed, the frame's
    // destroy phase replaces the active scene with it (old objects destroyed, persistent ones
    // kept) and its objects get Awake/OnEnable. Progress 1 and isDone follow a frame later.
    // A new call replaces a load not yet activated (its objects are destroyed unawoken); a
    // build step may not start one.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name, SceneBuildSteps steps);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name, std::function<void()> build) {
        return LoadSceneAsync(std::move(name), SceneBuildSteps{std::move(build)});
    }

    // The scenes the program opens by build index, index 0 first.
    void SetBuildScenes(std::vector<BuildScene> scenes) { buildScenes_ = std::move(scenes); }
    // Null for an index without a scene.
    const BuildScene* BuildSceneAt(int index) const {
        return index >= 0 && size_t(index) < buildScenes_.size() ? &buildScenes_[size_t(index)] : nullptr;
    }

    // The first component of type T on an object of the loaded scenes (the active scene
    // first, parents before children); the walk stops there.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        auto f = [&found](GameObject& o) { return (found = o.GetComponent<T>()) != nullptr; };
        VisitObjects(includeInactive, f);
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        auto f = [&out](GameObject& o) {
            for (auto& c : o.components())
                if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
            return false;
        };
        VisitObjects(includeInactive, f);
        return out;
    }
    // Every object of the loaded scenes in that order until f returns true; inactive ones
    // (and all under them) only with includeInactive. f may not change the tree.
    template <class F>
    void VisitObjects(bool includeInactive, F& f) {
        for (Scene* s : {active_.get(), persistent_.get()})
            for (size_t i = 0; i < s->roots_.size(); ++i)
                if (s->roots_[i]->VisitTree(includeInactive, f)) return;
    }
    void ForEachObject(const std::function<void(GameObject&)>& f);
    bool InFrame() const { return inFrame_; }

    // Used by GameObject and Component.
    void OnAttached(Component& c);
    void OnActiveChanged(GameObject& o, bool wasActive);
    void QueueDestroy(Object& target, float delay);
    void BeginSuspend() { ++suspend_; }
    void EndSuspend();
    bool Suspended() const { return suspend_ > 0; }
    void NoteCreated(GameObject& o);
    // A component was enabled: it may start at the next pass.
    void NoteEnabled() { startsDue_ = true; }
    void DeliverTrigger(GameObject& target, Collider2D& other);

private:
    friend class SceneRuntime;  // runs the passes in the frame order
    void ActivateTree(GameObject& o);
    void DeactivateTree(GameObject& o);
    void RunPendingStarts();
    void RunPass(std::vector<Component*>& list, void (Component::*hook)());
    void ProcessDestroys();
    void Teardown(GameObject& o);
    void Teardown(Component& c);
    void MarkDestroyed(GameObject& o);
    void CompactLists();
    void Free(GameObject& o);
    void Free(Component& c);
    void SwitchScene();
    void AdvanceAsyncLoad();
    // Runs the next step of the background load with its scene standing in as the active one.
    void RunBuildStep();
    // Destroys a background scene that never became active; its objects never woke.
    void DropBuilt(Scene& scene);

    FrameClock& clock_;
    RoutineScheduler routines_{clock_};
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<Component*> fixedList_, updateList_, lateList_, pendingStart_;
    std::vector<ObjectId> destroyQueue_;
    struct Timed {
        ObjectId id;
        double at;
    };
    std::vector<Timed> timedDestroys_;
    std::vector<ObjectId> createdWhileSuspended_;
    int suspend_ = 0;
    bool inFrame_ = false;
    bool listsDirty_ = false;
    bool startsDue_ = false;  // something may have become ready to start
    bool inBuildStep_ = false;
    struct PendingLoad {
        std::string name;
        std::function<void()> build;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> built;  // a background load's scene, to become the active one
        std::vector<ObjectId> created;  // its objects, to wake when it does
    };
    struct AsyncLoad {
        std::string name;
        SceneBuildSteps steps;
        size_t next = 0;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> scene;
        std::vector<ObjectId> created;
    };
    std::vector<BuildScene> buildScenes_;
    std::unique_ptr<PendingLoad> pendingLoad_;  // switch at the end of this frame
    std::unique_ptr<AsyncLoad> asyncLoad_;      // loading in the background
};

}  // namespace engine
