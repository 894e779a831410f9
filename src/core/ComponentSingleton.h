#pragma once
// ComponentSingleton<T>: a manager that is a scene component, lives until the application ends
// and is reached through T::Instance() instead of references wired in the scene. A class X
// derives from ComponentSingleton<X>.
//
// Either the scene places the component (needed when the scene sets its fields), or the first
// read of Instance makes one on the shared holder object "DontDestroyOnLoad". The creation step
// (Awake) registers the instance before any Start of the scene runs, so a component that reads
// Instance when it starts finds the placed one. A second instance, such as one placed in a scene
// that is loaded again, destroys its own object and stays disabled until then, so it never
// starts or updates next to the registered one.
//
// Only handles are kept: once the registered component is destroyed it reads as absent and the
// next read of Instance finds or makes a new one. Main thread only, with a running SceneRuntime.
// A class that overrides Awake must call ComponentSingleton<T>::Awake() first.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneRuntime.h"

template <class T>
class ComponentSingleton : public engine::Cloneable<T> {
public:
    static constexpr std::string_view kHolderName = "DontDestroyOnLoad";

    // The live instance: the registered one, else an active one found in the loaded scenes,
    // else a new one attached to the holder object.
    [[nodiscard]] static T& Instance() {
        if (T* live = _instance.Get()) return *live;
        T* found = engine::SceneRuntime::Current().FindObjectOfType<T>();
        _instance = engine::Ref<T>(found);
        if (!found) {
            // Attaching runs Awake, which registers the new component; it is stored here too
            // because Awake waits while a scene is being built.
            found = &Obj().AddComponent<T>();
            _instance = engine::Ref<T>(found);
        }
        return *found;
    }

    // Tests only: forgets the instance and the holder, as if no instance had been made. The
    // game never calls it.
    static void ResetForTests() {
        _instance.Reset();
        _Obj.Reset();
    }

    void Awake() override {
        engine::GameObject& self = this->gameObject();
        engine::GameObject::DontDestroyOnLoad(self);
        T* registered = _instance.Get();
        // Instance may have stored this very component before its Awake ran (found or attached
        // while a scene was being built): that is a registration, not a duplicate.
        if (registered && registered != this) {
            this->SetEnabled(false);
            engine::GameObject::Destroy(self);
            return;
        }
        _instance = engine::Ref<T>(static_cast<T*>(this));
    }

protected:
    ComponentSingleton() = default;
    ComponentSingleton(const ComponentSingleton&) = default;

private:
    // The holder shared by every ComponentSingleton type: each finds it by name.
    static engine::GameObject& Obj() {
        if (engine::GameObject* held = _Obj.Get()) return *held;
        engine::GameObject* holder = engine::GameObject::Find(kHolderName);
        if (!holder) {
            holder = &engine::GameObject::Create(std::string(kHolderName));
            engine::GameObject::DontDestroyOnLoad(*holder);
        }
        _Obj = engine::Ref<engine::GameObject>(holder);
        return *holder;
    }

    static inline engine::Ref<T> _instance;
    static inline engine::Ref<engine::GameObject> _Obj;
};
