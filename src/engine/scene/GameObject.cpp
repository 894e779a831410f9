/*
 * Builds, copies, finds and takes apart the object tree, and carries the parts of a component that
 * need its owner. Ownership runs from scene to root objects to children through unique_ptr
 * vectors, while the parent, owner and scene pointers only point back. Each object or component
 * gets its id and its back pointers before the World hears of it. The World is told of activation
 * changes, attachments and destruction and acts on them, so this code mostly keeps the tree
 * consistent and reports.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

// Leaves the object without an id or an owner; Create and Copy supply both straight after.
GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

// Roots are cleared in the body, while the scene their scene_ pointers refer to is still whole.
Scene::~Scene() { roots_.clear(); }

GameObject& GameObject::Create(std::string name, Transform* parent) {
    World& rt = World::Current();
    Scene& scene = parent ? parent->gameObject().scene() : rt.activeScene();
    std::unique_ptr<GameObject> o(new GameObject(std::move(name), scene));
    ObjectRegistry::Register(*o);
    GameObject& ref = *o;
    if (parent) {
        o->parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(o));
    } else {
        scene.roots_.push_back(std::move(o));
    }
    if (rt.Suspended()) rt.NoteCreated(ref);
    return ref;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag flips, since the old state cannot be worked out afterwards. Under an
    // inactive parent it is false both before and after.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    World::Current().OnActiveChanged(*this, wasActive);
}

void GameObject::NotifyParentChanged(bool wasActive) { World::Current().OnActiveChanged(*this, wasActive); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    ObjectRegistry::Register(c);
    components_.push_back(std::move(component));
    World::Current().OnAttached(c);
}

namespace {

// Gives every object and component of the tree its new id before anything is copied, so a
// reference to a part copied later can already be mapped. A root with two components and one child
// with one component takes five ids.
void ReserveIds(const GameObject& o, std::unordered_map<ObjectId, ObjectId>& map) {
    map[o.GetInstanceId()] = ObjectRegistry::Reserve();
    for (auto& c : o.components()) map[c->GetInstanceId()] = ObjectRegistry::Reserve();
    for (int i = 0; i < o.transform().childCount(); ++i) ReserveIds(o.transform().GetChild(i).gameObject(), map);
}

}  // namespace

GameObject& GameObject::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    World& rt = World::Current();
    std::unordered_map<ObjectId, ObjectId> map;
    ReserveIds(original, map);

    rt.BeginSuspend();
    // Points at a local map, so it has to be reset before this function returns.
    CloneRemap::Current() = &map;
    // Builds the copy of one object under the given parent (or at the root of scene).
    struct Copier {
        World& rt;
        const std::unordered_map<ObjectId, ObjectId>& map;
        GameObject& Copy(const GameObject& src, GameObject* parentObj, Scene& scene) {
            std::unique_ptr<GameObject> o(new GameObject(src.name_, scene));
            ObjectRegistry::Bind(map.at(src.GetInstanceId()), *o);
            o->activeSelf_ = src.activeSelf_;
            o->layer_ = src.layer_;
            o->transform_.CopyPoseFrom(src.transform_);
            GameObject& ref = *o;
            // Linked into the tree before its components are attached, so activeInHierarchy and
            // scene already answer correctly for them.
            if (parentObj) {
                o->parent_ = parentObj;
                parentObj->children_.push_back(std::move(o));
            } else {
                scene.roots_.push_back(std::move(o));
            }
            for (auto& c : src.components_) {
                std::unique_ptr<Component> copy = c->Clone();
                copy->owner_ = &ref;
                ObjectRegistry::Bind(map.at(c->GetInstanceId()), *copy);
                Component& cref = *copy;
                ref.components_.push_back(std::move(copy));
                rt.OnAttached(cref);
            }
            // Children follow the components, each list in its original order.
            for (auto& child : src.children_) Copy(*child, &ref, scene);
            return ref;
        }
    } copier{rt, map};
    Scene& scene = parent ? parent->gameObject().scene() : rt.activeScene();
    GameObject& copy = copier.Copy(original, parent ? &parent->gameObject() : nullptr, scene);
    CloneRemap::Current() = nullptr;
    copy.name_ += "(Clone)";
    // A copy without a parent takes the original's world position and rotation, as the pose copied
    // above may have been relative to the original's parent.
    if (!parent || worldPositionStays) {
        copy.transform_.SetPosition(original.transform_.position());
        copy.transform_.SetEulerZ(original.transform_.eulerZ());
    }
    rt.NoteCreated(copy);
    rt.EndSuspend();
    return copy;
}

GameObject& GameObject::Instantiate(const GameObject& original, Vector3 position, float eulerZ, Transform* parent) {
    GameObject& copy = Instantiate(original, parent, false);
    copy.transform_.SetPosition(position);
    copy.transform_.SetEulerZ(eulerZ);
    return copy;
}

void GameObject::Destroy(GameObject& object, float delaySeconds) {
    // A delayed destroy leaves IsDestroyPending false when it is queued; zero and negative delays
    // set it at once.
    if (delaySeconds <= 0) object.destroyPending_ = true;
    World::Current().QueueDestroy(object, delaySeconds);
}

void GameObject::Destroy(Component& component) { World::Current().QueueDestroy(component, 0); }

void GameObject::DontDestroyOnLoad(GameObject& object) {
    if (object.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object.name_);
        return;
    }
    World& rt = World::Current();
    Scene& target = rt.persistentScene();
    if (object.scene_ == &target) return;
    auto& from = object.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &object; });
    if (it == from.end()) return;
    // Ownership is taken out before the erase, which would otherwise leave nothing holding the
    // object. The whole tree then changes scene, not just its root.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    object.ForEachInTree([&](GameObject& g) { g.scene_ = &target; });
    target.roots_.push_back(std::move(self));
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    World::Current().ForEachObject([&](GameObject& o) {
        // The walk has no early exit, so the test on found is what keeps the first match. The name
        // is compared before the climb through the parents.
        if (!found && o.name_ == name && o.activeInHierarchy()) found = &o;
    });
    return found;
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && awoken_ && !destroyed_ && owner_->activeInHierarchy(); }

// The flag is stored even when no hook can run yet. enableCalled_ keeps OnEnable and OnDisable in
// pairs and changes before the hook runs: an OnEnable that calls SetEnabled(false) finds it true,
// so OnDisable runs inside that call.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled && World::Exists()) World::Current().NoteEnabled();
    if (!awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

// A disabled component may still start one, since only the object's active state and destroyed_
// are checked. The routine is filed under the component's packed id, the key StopAllCoroutines
// uses; 0 means none was started.
RoutineId Component::StartCoroutine(Routine routine) {
    if (!owner_->activeInHierarchy() || destroyed_) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner_->name() + "' is inactive!");
        return 0;
    }
    return World::Current().routines().Start(GetInstanceId().Packed(), std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { World::Current().routines().Stop(id); }

void Component::StopAllCoroutines() { World::Current().routines().StopOwner(GetInstanceId().Packed()); }

}  // namespace engine
