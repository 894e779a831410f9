/*
 * Runs object lifecycles, deferred destruction and scene changes. Attached components go into
 * raw-pointer lists, which the frame passes walk, while the scenes own the objects. Destruction
 * therefore goes in steps: callbacks while the objects still exist, marking, removal from the
 * lists, then freeing. Scene builds suspend waking, so Awake and OnEnable come after the objects
 * are made. User hooks can change the tree at nearly any point, which is why the code checks state
 * again after calling them and keeps ids across calls.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/scene/FrameClock.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
}

World::World(FrameClock& clock)
    : clock_(clock), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")), active_(std::make_unique<Scene>("Untitled")) {
    assert(!gCurrent && "one World at a time");
    gCurrent = this;
}

// Shutdown runs while gCurrent is still set, so OnDisable and OnDestroy can reach the world
// through Current().
World::~World() {
    Shutdown();
    gCurrent = nullptr;
}

void World::Shutdown() {
    // The scenes are gone after the first call, which makes a second one, such as the
    // destructor's, do nothing.
    if (!active_) return;
    if (asyncLoad_ && asyncLoad_->scene) DropBuilt(*asyncLoad_->scene);
    asyncLoad_.reset();
    if (pendingLoad_ && pendingLoad_->built) DropBuilt(*pendingLoad_->built);
    pendingLoad_.reset();
    // Quitting: every object gets OnDisable/OnDestroy, as if destroyed at once.
    for (Scene* s : {active_.get(), persistent_.get()})
        for (auto& root : s->roots_) Teardown(*root);
    // A separate pass from the callbacks, so no component is marked destroyed while another's
    // OnDestroy still runs.
    for (Scene* s : {active_.get(), persistent_.get()})
        for (auto& root : s->roots_) MarkDestroyed(*root);
    routines_.StopAll();
    // The lists point into the scenes, so they are emptied before the scenes free their
    // components.
    fixedList_.clear();
    updateList_.clear();
    lateList_.clear();
    pendingStart_.clear();
    active_.reset();
    persistent_.reset();
}

World& World::Current() {
    assert(gCurrent && "no SceneRuntime");
    return *gCurrent;
}

bool World::Exists() { return gCurrent != nullptr; }

// Walks the roots by index and reads the size again each time, so roots that f appends are visited
// too.
void World::ForEachObject(const std::function<void(GameObject&)>& f) {
    for (Scene* s : {active_.get(), persistent_.get()})
        for (size_t i = 0; i < s->roots_.size(); ++i) s->roots_[i]->ForEachInTree(f);
}

// ---- lifecycle ----------------------------------------------------------------------

void World::OnAttached(Component& c) {
    // Components are listed even when their object is inactive; RunPass and RunPendingStarts check
    // the state at call time.
    uint8_t hooks = c.Hooks();
    if (hooks & kHookFixedUpdate) fixedList_.push_back(&c);
    if (hooks & kHookUpdate) updateList_.push_back(&c);
    if (hooks & kHookLateUpdate) lateList_.push_back(&c);
    pendingStart_.push_back(&c);
    startsDue_ = true;
    if (suspend_ > 0) {
        // An object made before the suspension (a shared holder, say) wakes the component it
        // was given when the suspension ends, as the objects made during it do.
        ObjectId owner = c.owner_->GetInstanceId();
        // Compares with the last id only, so an object can be noted twice. That does no harm, as
        // ActivateTree skips what has already been awoken and enabled.
        if (createdWhileSuspended_.empty() || !(createdWhileSuspended_.back() == owner)) NoteCreated(*c.owner_);
        return;
    }
    // Under an inactive object Awake waits until ActivateTree reaches the component.
    if (!c.owner_->activeInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
    // Checked after Awake, which may have disabled or destroyed the component or deactivated its
    // object. The flag is set before the call so that a nested activation does not call OnEnable
    // twice.
    if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && c.owner_->activeInHierarchy()) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
}

void World::NoteCreated(GameObject& o) { createdWhileSuspended_.push_back(o.GetInstanceId()); }

// Suspensions nest, and only the outermost end wakes anything. Ids are resolved one at a time
// because waking one object may remove a later one.
void World::EndSuspend() {
    if (--suspend_ > 0) return;
    std::vector<ObjectId> created;
    created.swap(createdWhileSuspended_);
    for (ObjectId id : created) {
        auto* o = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
        if (o && o->activeInHierarchy()) ActivateTree(*o);
    }
}

// A change that leaves activeInHierarchy as it was, such as activating a child under an inactive
// parent, calls nothing. During a suspension the noted objects are judged later, in EndSuspend.
void World::OnActiveChanged(GameObject& o, bool wasActive) {
    bool now = o.activeInHierarchy();
    if (suspend_ > 0 || now == wasActive) return;
    if (now)
        ActivateTree(o);
    else
        DeactivateTree(o);
}

// Wakes an object's own components before its children. Indexes are used because a hook may add
// components or children and move the vectors' storage.
void World::ActivateTree(GameObject& o) {
    startsDue_ = true;
    ObjectId id = o.GetInstanceId();
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (!o.activeInHierarchy()) return;
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            // Awake may have freed the object, so the id is looked up before o is touched again.
            if (ObjectRegistry::Resolve(id) != &o) return;
        }
        if (c->enabled_ && !c->enableCalled_ && !c->destroyed_ && o.activeInHierarchy()) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        GameObject& child = *o.children_[i];
        if (child.activeSelf_ && o.activeInHierarchy()) ActivateTree(child);
    }
}

// Children go first, the reverse of ActivateTree. A child whose own flag is off was not active, so
// it is passed over.
void World::DeactivateTree(GameObject& o) {
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (o.children_[i]->activeSelf_) DeactivateTree(*o.children_[i]);
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        // Stops the routines of disabled components too, since this does not depend on
        // enableCalled_.
        routines_.StopOwner(c->GetInstanceId().Packed());
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
}

// The target is checked before each component, as one callback may deactivate or destroy it. Only
// awoken_ and destroyed_ are tested on the component, so a disabled one is called too.
void World::DeliverTrigger(GameObject& target, Collider2D& other) {
    for (size_t i = 0; i < target.components_.size(); ++i) {
        if (!target.activeInHierarchy() || target.destroyPending_) return;
        Component* c = target.components_[i].get();
        if (c->awoken_ && !c->destroyed_) c->OnTriggerEnter2D(other);
    }
}

void World::RunPendingStarts() {
    // Nothing waiting can have become ready since the last look unless a component was added,
    // an object activated or a component enabled: the waiting list (templates, pooled and
    // hidden objects) is not walked again for nothing three times a frame.
    if (!startsDue_) return;
    // Cleared before the walk, so a Start that adds or enables a component sets it again for the
    // next pass.
    startsDue_ = false;
    size_t n = pendingStart_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i];
        // An object on its way out (destroyed earlier this frame) never starts.
        if (!c || c->destroyed_ || c->started_ || c->owner_->destroyPending_) continue;
        if (c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        } else {
            // Packs the components still waiting to the front: if B and D of A B C D start and B
            // adds E, the list holds A C C D E with kept 2, and erasing places 2 and 3 leaves A C
            // E.
            pendingStart_[kept++] = c;
        }
    }
    // Components added while starting stay queued after the kept ones.
    pendingStart_.erase(pendingStart_.begin() + static_cast<long>(kept), pendingStart_.begin() + static_cast<long>(n));
}

void World::RunPass(std::vector<Component*>& list, void (Component::*hook)()) {
    // The count is taken once, so a component added by a hook waits for the next pass.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->started_ && c->isActiveAndEnabled()) (c->*hook)();
    }
}

// ---- destruction --------------------------------------------------------------------

void World::QueueDestroy(Object& target, float delay) {
    if (delay > 0)
        timedDestroys_.push_back({target.GetInstanceId(), clock_.time + delay});
    else
        destroyQueue_.push_back(target.GetInstanceId());
}

// Makes the callbacks but frees nothing. Children are torn down before the object's own
// components.
void World::Teardown(GameObject& o) {
    o.destroyPending_ = true;
    for (size_t i = 0; i < o.children_.size(); ++i) Teardown(*o.children_[i]);
    for (size_t i = 0; i < o.components_.size(); ++i) Teardown(*o.components_[i]);
}

void World::Teardown(Component& c) {
    if (c.destroyed_) return;
    routines_.StopOwner(c.GetInstanceId().Packed());
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    // A component that never awoke gets no OnDestroy.
    if (c.awoken_) c.OnDestroy();
    // Stopped again because OnDisable or OnDestroy may have started new routines.
    routines_.StopOwner(c.GetInstanceId().Packed());
}

// Makes no callbacks; it flags the subtree so that CompactLists can drop its pointers before Free.
void World::MarkDestroyed(GameObject& o) {
    o.destroyPending_ = true;
    for (auto& child : o.children_) MarkDestroyed(*child);
    for (auto& c : o.components_) c->destroyed_ = true;
    listsDirty_ = true;
}

void World::CompactLists() {
    if (!listsDirty_) return;
    auto dead = [](Component* c) { return !c || c->destroyed_; };
    for (auto* list : {&fixedList_, &updateList_, &lateList_, &pendingStart_}) std::erase_if(*list, dead);
    listsDirty_ = false;
}

// The list owns the object, so erasing the entry deletes it with everything under it.
void World::Free(GameObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
    if (it != list.end()) list.erase(it);
}

void World::Free(Component& c) {
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::ProcessDestroys() {
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (clock_.time >= timedDestroys_[i].at) {
            destroyQueue_.push_back(timedDestroys_[i].id);
            // The next entry slides into place i, so i does not advance.
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        // Callbacks first, for the whole batch, while everything still exists; they may
        // queue more destroys, which the next round takes.
        for (ObjectId id : batch) {
            // If the id resolves to null, both casts give null and the entry is skipped.
            Object* obj = ObjectRegistry::Resolve(id);
            if (auto* g = dynamic_cast<GameObject*>(obj))
                Teardown(*g);
            else if (auto* c = dynamic_cast<Component*>(obj))
                Teardown(*c);
        }
        for (ObjectId id : batch) {
            Object* obj = ObjectRegistry::Resolve(id);
            if (auto* g = dynamic_cast<GameObject*>(obj))
                MarkDestroyed(*g);
            else if (auto* c = dynamic_cast<Component*>(obj)) {
                c->destroyed_ = true;
                listsDirty_ = true;
            }
        }
        // Must come between marking and freeing: dead() reads the components, and the passes would
        // otherwise keep dangling pointers.
        CompactLists();
        for (ObjectId id : batch) {
            // Looked up again, because freeing a parent earlier in the batch also frees a child
            // queued beside it.
            Object* obj = ObjectRegistry::Resolve(id);
            if (auto* g = dynamic_cast<GameObject*>(obj))
                Free(*g);
            else if (auto* c = dynamic_cast<Component*>(obj))
                Free(*c);
        }
    }
}

// ---- scenes -------------------------------------------------------------------------

void World::LoadScene(std::string name, std::function<void()> build) {
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{std::move(name), std::move(build), nullptr});
    if (!inFrame_) SwitchScene();
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string name, SceneBuildSteps steps) {
    assert(!inBuildStep_ && "a build step may not start another load");
    // The scene pointer is null once it was handed to pendingLoad_, so a load already activated is
    // not dropped here.
    if (asyncLoad_ && asyncLoad_->scene) DropBuilt(*asyncLoad_->scene);
    auto op = std::make_shared<AsyncOperation>();
    // Takes its copy of the name before the next line moves it away.
    auto scene = std::make_unique<Scene>(name);
    asyncLoad_ = std::make_unique<AsyncLoad>(AsyncLoad{std::move(name), std::move(steps), 0, op, std::move(scene), {}});
    return op;
}

// A load of two steps shows 0.45 after the first call and 0.9 after the second, which also hands
// over the scene if activation is allowed; the third call reports 1 and done.
void World::AdvanceAsyncLoad() {
    if (!asyncLoad_) return;
    AsyncOperation& op = *asyncLoad_->op;
    if (op.activated_) {
        op.progress_ = 1;
        op.done_ = true;
        asyncLoad_.reset();
        return;
    }
    // One step a frame: no frame of the scene shown meanwhile waits for more than one, and
    // the number of frames a load takes is the same on every run, which replays rely on.
    const size_t total = asyncLoad_->steps.size();
    if (asyncLoad_->next < total) RunBuildStep();
    const size_t done = asyncLoad_->next;
    // In double: 0.9f x 5 / 9 would read just under a half.
    op.progress_ = total == 0 ? 0.9f : float(0.9 * double(done) / double(total));
    // While activation is not allowed, the finished scene waits here and is asked about again on
    // each call.
    if (done == total && op.allowSceneActivation) {
        op.activated_ = true;
        pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{asyncLoad_->name, nullptr, nullptr,
                                                                 std::move(asyncLoad_->scene),
                                                                 std::move(asyncLoad_->created)});
    }
}

void World::RunBuildStep() {
    AsyncLoad& load = *asyncLoad_;
    std::function<void()> step = std::move(load.steps[load.next++]);
    // What the step makes goes into the loading scene, and what it finds is there or kept
    // across loads; nothing of it wakes before the scene is activated.
    std::unique_ptr<Scene> building = std::move(load.scene);
    std::swap(active_, building);
    // Ids noted by a surrounding suspension are set aside, so that made holds just this step's
    // objects.
    std::vector<ObjectId> outside;
    outside.swap(createdWhileSuspended_);
    ++suspend_;
    inBuildStep_ = true;
    if (step) step();
    inBuildStep_ = false;
    // Lowered directly, since EndSuspend would wake the new objects now.
    --suspend_;
    std::swap(active_, building);
    std::vector<ObjectId> made;
    made.swap(createdWhileSuspended_);
    createdWhileSuspended_.swap(outside);
    load.scene = std::move(building);
    load.created.insert(load.created.end(), made.begin(), made.end());
}

// The components were listed when attached, though never awoken, so the lists are compacted before
// the roots are freed.
void World::DropBuilt(Scene& scene) {
    for (auto& root : scene.roots_) Teardown(*root);
    for (auto& root : scene.roots_) MarkDestroyed(*root);
    CompactLists();
    scene.roots_.clear();
}

void World::SwitchScene() {
    // Taken out of the member first, so a load requested by a callback below gets its own slot and
    // is not lost.
    std::unique_ptr<PendingLoad> load = std::move(pendingLoad_);
    if (!load) return;
    for (auto& root : active_->roots_) Teardown(*root);
    for (auto& root : active_->roots_) MarkDestroyed(*root);
    CompactLists();
    if (load->built) {
        active_ = std::move(load->built);
        // Wakes in creation order; inactive objects wait until they are activated.
        for (ObjectId id : load->created) {
            auto* o = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
            if (o && o->activeInHierarchy()) ActivateTree(*o);
        }
        return;
    }
    active_ = std::make_unique<Scene>(load->name);
    // Suspended so that an Awake can find objects that build makes later than its own.
    BeginSuspend();
    if (load->build) load->build();
    EndSuspend();
}

}  // namespace engine
