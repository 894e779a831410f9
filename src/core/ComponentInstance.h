#pragma once
// What ComponentSingleton and ManagedComponentSingleton share: the registered instance of T,
// kept as a handle so a destroyed one reads as absent; found in the loaded scenes or made on a
// named holder object when first asked for; claimed by the first instance that wakes.
// Main thread only, with a running SceneRuntime.
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneRuntime.h"

template <class T>
class ComponentInstance {
public:
    // The registered instance, else an active one found in the loaded scenes, else a new one
    // attached to the holder object named holderName (made when missing; kept across scene
    // loads when persistent).
    static T& Get(std::string_view holderName, bool persistent) {
        if (T* live = _instance.Get()) return *live;
        T* found = engine::SceneRuntime::Current().FindObjectOfType<T>();
        _instance = engine::Ref<T>(found);
        if (!found) {
            // Attaching runs Awake, which claims the new component; it is stored here too
            // because Awake waits while a scene is being built.
            found = &Obj(holderName, persistent).template AddComponent<T>();
            _instance = engine::Ref<T>(found);
        }
        return *found;
    }

    // From Awake. Get may have stored this very component before its Awake ran (found or
    // attached while a scene was being built): that is a registration, not a duplicate. A
    // duplicate disables itself, so it never starts or updates, and destroys its object.
    static bool Claim(T& self) {
        T* registered = _instance.Get();
        if (registered && registered != &self) {
            self.SetEnabled(false);
            engine::GameObject::Destroy(self.gameObject());
            return false;
        }
        _instance = engine::Ref<T>(&self);
        return true;
    }

    // From OnDestroy: forgets only self's own registration, so a dying duplicate keeps the live one.
    static void Release(T& self) {
        if (_instance.Get() == &self) _instance.Reset();
    }

    static void Reset() {
        _instance.Reset();
        _Obj.Reset();
    }

private:
    // Every T with the same holder name shares one holder object: each finds it by name.
    static engine::GameObject& Obj(std::string_view name, bool persistent) {
        if (engine::GameObject* held = _Obj.Get()) return *held;
        engine::GameObject* holder = engine::GameObject::Find(name);
        if (!holder) {
            holder = &engine::GameObject::Create(std::string(name));
            if (persistent) engine::GameObject::DontDestroyOnLoad(*holder);
        }
        _Obj = engine::Ref<engine::GameObject>(holder);
        return *holder;
    }

    static inline engine::Ref<T> _instance;
    static inline engine::Ref<engine::GameObject> _Obj;
};
