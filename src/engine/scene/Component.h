#pragma once
// Component: behaviour attached to a GameObject. The engine calls the hooks below in the
// frame order of the engine (Awake and OnEnable when the object becomes active, Start before
// the first Update, FixedUpdate and trigger contacts in fixed steps, then Update, routines,
// LateUpdate; OnDisable and OnDestroy when deactivated or destroyed).
// Game components derive from Cloneable<T> so templates can be copied.
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

enum HookBits : uint8_t { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4, kHookTrigger = 8 };

// The identity of a component class made through Cloneable, one per class, compared by
// address. `base` is the identity of the nearest class it derives from that has one too
// (Obstacle's for a SquareObstacle made as Cloneable<SquareObstacle, Obstacle>), null when it
// is made straight on an abstract base. So asking whether a component is a T walks a chain
// of one to three pointers instead of a dynamic_cast, which compares type names.
struct ComponentType {
    const ComponentType* base;
};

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
    virtual const ComponentType& Type() const = 0;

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

// Supplies copying, the class's identity, and tells the engine which per-frame hooks the
// class overrides, so components without an Update cost nothing per frame.
template <class Derived, class Base = Component>
class Cloneable : public Base {
    static constexpr const ComponentType* BaseType() {
        if constexpr (requires { Base::kComponentType; })
            return &Base::kComponentType;
        else
            return nullptr;
    }

public:
    using Base::Base;
    using CloneableClass = Derived;
    static constexpr ComponentType kComponentType{BaseType()};
    const ComponentType& Type() const override { return kComponentType; }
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

// A class that Cloneable made itself (not one derived from such a class without it): every
// component that is one carries its identity in its chain.
template <class T>
concept IdentifiedComponent = requires { typename T::CloneableClass; } && std::is_same_v<typename T::CloneableClass, T>;

namespace detail {
// For a base class or interface T: whether each class of component asked about is one, as
// dynamic_cast answered the first time, keyed by the object's own class. Facts about the
// program's classes, the same for every runtime. Main thread only.
template <class T>
inline std::unordered_map<const std::type_info*, bool> gIsA;
}  // namespace detail

// The component as a T, or null: by identity for classes Cloneable made; for the abstract
// bases and interfaces (Renderer, Collider2D, a pointer handler) by a dynamic_cast once per
// class of component, then by what it answered.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (IdentifiedComponent<T>) {
        for (const ComponentType* t = &c->Type(); t; t = t->base)
            if (t == &T::kComponentType) return static_cast<T*>(c);
        return nullptr;
    } else {
        auto [it, fresh] = detail::gIsA<T>.try_emplace(&typeid(*c), false);
        if (fresh) it->second = dynamic_cast<T*>(c) != nullptr;
        if (!it->second) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);  // an interface beside Component: a cross cast
    }
}

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace engine
