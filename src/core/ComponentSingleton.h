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
#include <string_view>

#include "core/ComponentInstance.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

template <class T>
class ComponentSingleton : public engine::Cloneable<T> {
public:
    static constexpr std::string_view kHolderName = "DontDestroyOnLoad";

    // The live instance: the registered one, else an active one found in the loaded scenes,
    // else a new one attached to the holder object.
    [[nodiscard]] static T& Instance() { return ComponentInstance<T>::Get(kHolderName, true); }

    // Tests only: forgets the instance and the holder, as if no instance had been made. The
    // game never calls it.
    static void ResetForTests() { ComponentInstance<T>::Reset(); }

    void Awake() override {
        engine::GameObject::DontDestroyOnLoad(this->gameObject());
        ComponentInstance<T>::Claim(static_cast<T&>(*this));
    }

protected:
    ComponentSingleton() = default;
    ComponentSingleton(const ComponentSingleton&) = default;
};
