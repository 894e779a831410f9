#pragma once
// Component: behaviour attached to a GameObject. The engine calls the hooks below in the
// frame order of the engine (Awake and OnEnable when the object becomes active, Start before
// the first Update, FixedUpdate and trigger contacts in fixed steps, then Update, routines,
// LateUpdate; OnDisable and OnDestroy when deactivated or destroyed).
// Game components derive from Cloneable<T> so templates can be copied.
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

enum HookBits : uint8_t { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4, kHookTrigger = 8 };

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Fails with an error line when the object is inactive; nothing runs then.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual uint8_t Hooks() const = 0;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// Supplies copying and tells the engine which per-frame hooks the class overrides, so
// components without an Update cost nothing per frame.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    uint8_t Hooks() const override {
        uint8_t h = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>) h |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
        return h;
    }
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace engine
