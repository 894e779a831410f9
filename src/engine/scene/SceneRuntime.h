#pragma once
// The object world of the engine: scenes, the lifecycle of objects and components, the
// per-frame order of calls, deferred destruction, scene loads, routines and time.
// Back ends (physics, drawing, input) plug in through the phase hooks. One instance at a
// time; it is the "current" one for the static accessors of GameObject, Time and friends.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace engine {

class SceneRuntime {
public:
    SceneRuntime();
    ~SceneRuntime();
    SceneRuntime(const SceneRuntime&) = delete;
    SceneRuntime& operator=(const SceneRuntime&) = delete;

    static SceneRuntime& Current();
    static bool Exists();

    FrameClock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // Replaces the active scene: its objects are destroyed (persistent ones stay), then build
    // makes the new scene's objects, and all of them get Awake/OnEnable after build returns.
    // Inside a frame the switch happens in the destroy phase of that frame.
    void LoadScene(std::string name, std::function<void()> build);
    // Loads over a few frames; the build runs when the load is activated.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name, std::function<void()> build);

    // One frame with the given real time since the previous frame.
    void Frame(double realDelta);

    // Phase hooks for the back ends (physics and the UI event system are set by default).
    std::function<void()> onPhysicsStep;   // in each fixed step, after FixedUpdate
    std::function<void()> onInput;         // before Update
    std::function<void()> onBeforeUpdate;  // start of the Update pass
    std::function<void()> onRender;        // after the destroy phase

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObject([&](GameObject& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachObject([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (T* t : o.GetComponents<T>()) out.push_back(t);
        });
        return out;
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
    void DeliverTrigger(GameObject& target, Collider2D& other);

private:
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

    FrameClock clock_;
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
    struct PendingLoad {
        std::string name;
        std::function<void()> build;
        std::shared_ptr<AsyncOperation> op;
    };
    std::unique_ptr<PendingLoad> pendingLoad_;  // switch at the end of this frame
    std::unique_ptr<PendingLoad> asyncLoad_;    // loading in the background
};

}  // namespace engine
