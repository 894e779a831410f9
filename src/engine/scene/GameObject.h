#pragma once
// GameObject: a named node of a scene with an active flag, a layer, a Transform, children
// and components, all owned by it. Objects are made with Create or Instantiate and owned by
// their scene (roots) or parent. Destroy takes effect at the end of the frame; until then
// the object still reads as present. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active object at the root of the active scene, or under parent.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Copies the tree of original with all components; references inside the tree point to
    // the copies. With a parent the original's pose becomes the copy's local pose (or its
    // world pose is kept with worldPositionStays). Active copies get Awake/OnEnable at once.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject& Instantiate(const GameObject& original, Vector3 position, float eulerZ,
                                   Transform* parent = nullptr);
    static void Destroy(GameObject& object, float delaySeconds = 0);
    static void Destroy(Component& component);
    // Moves a root object to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject& object);
    // First active object with this name in the loaded scenes.
    static GameObject* Find(std::string_view name);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Walks this object and its descendants, parents first; f may not change the tree.
    template <class F>
    void ForEachInTree(F&& f) {
        f(*this);
        for (auto& child : children_) child->ForEachInTree(f);
    }
    // The same from a root, until f returns true (then true); without includeInactive an
    // inactive object is passed over with everything under it.
    template <class F>
    bool VisitTree(bool includeInactive, F& f) {
        if (!includeInactive && !activeSelf_) return false;
        if (f(*this)) return true;
        for (auto& child : children_)
            if (child->VisitTree(includeInactive, f)) return true;
        return false;
    }

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    void NotifyParentChanged(bool wasActive);

    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    int layer_ = 0;
    Transform transform_{*this};
    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
