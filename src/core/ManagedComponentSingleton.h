#pragma once
// ManagedComponentSingleton<T>: like ComponentSingleton, but the instance belongs to its scene
// and ends with it. Instances made on demand sit on the shared holder object "DestroyOnLoad",
// which a scene load destroys like any other object. T also implements ISceneManager (IsDone,
// Init). A class X derives from ManagedComponentSingleton<X>.
//
// The creation step registers the first instance; a second one destroys its own object and
// stays disabled until then. The destruction step forgets the instance, but only its own
// registration: a duplicate that dies must not unregister the live one.
//
// Main thread only, with a running SceneRuntime. A class that overrides Awake or OnDestroy
// must call the base's first.
#include <string>
#include <string_view>

#include "core/ISceneManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneRuntime.h"

template <class T>
class ManagedComponentSingleton : public engine::Cloneable<T>, public ISceneManager {
public:
    static constexpr std::string_view kHolderName = "DestroyOnLoad";

    // The live instance: the registered one, else an active one found in the loaded scenes,
    // else a new one attached to the holder object.
    [[nodiscard]] static T& Instance() {
        if (T* live = _instance.Get()) return *live;
        T* found = engine::SceneRuntime::Current().FindObjectOfType<T>();
        _instance = engine::Ref<T>(found);
        if (!found) {
            found = &Obj().AddComponent<T>();
            _instance = engine::Ref<T>(found);
        }
        return *found;
    }

    // Tests only: forgets the instance and the holder. The game never calls it.
    static void ResetForTests() {
        _instance.Reset();
        _Obj.Reset();
    }

    void Awake() override {
        T* registered = _instance.Get();
        if (registered && registered != this) {
            this->SetEnabled(false);
            engine::GameObject::Destroy(this->gameObject());
            return;
        }
        _instance = engine::Ref<T>(static_cast<T*>(this));
    }

protected:
    ManagedComponentSingleton() = default;
    ManagedComponentSingleton(const ManagedComponentSingleton&) = default;

    void OnDestroy() override {
        if (_instance.Get() == this) _instance.Reset();
    }

private:
    static engine::GameObject& Obj() {
        if (engine::GameObject* held = _Obj.Get()) return *held;
        engine::GameObject* holder = engine::GameObject::Find(kHolderName);
        if (!holder) holder = &engine::GameObject::Create(std::string(kHolderName));
        _Obj = engine::Ref<engine::GameObject>(holder);
        return *holder;
    }

    static inline engine::Ref<T> _instance;
    static inline engine::Ref<engine::GameObject> _Obj;
};
