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
#include <string_view>

#include "core/ComponentInstance.h"
#include "core/ISceneManager.h"
#include "engine/scene/Component.h"

template <class T>
class ManagedComponentSingleton : public engine::Cloneable<T>, public ISceneManager {
public:
    static constexpr std::string_view kHolderName = "DestroyOnLoad";

    // The live instance: the registered one, else an active one found in the loaded scenes,
    // else a new one attached to the holder object.
    [[nodiscard]] static T& Instance() { return ComponentInstance<T>::Get(kHolderName, false); }

    // Tests only: forgets the instance and the holder. The game never calls it.
    static void ResetForTests() { ComponentInstance<T>::Reset(); }

    void Awake() override { ComponentInstance<T>::Claim(static_cast<T&>(*this)); }

protected:
    ManagedComponentSingleton() = default;
    ManagedComponentSingleton(const ManagedComponentSingleton&) = default;

    void OnDestroy() override { ComponentInstance<T>::Release(static_cast<T&>(*this)); }
};
