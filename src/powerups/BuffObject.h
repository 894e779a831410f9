#pragma once
// BuffObject: the base of the two buff pick-ups (the rocket and the aim pick-up). A pick-up
// reports each of its state changes, itself as the argument, through one callback that the
// power bar sets; setting a new callback replaces the old one. The pick-ups clear it when they
// are destroyed.
//
// Owns the callback only. A concrete pick-up derives through the engine's copy helper:
//     class BuffRocket : public engine::Cloneable<BuffRocket, BuffObject> { ... };
// Main thread only.
#include <functional>
#include <utility>

#include "core/SceneObjectBase.h"

class BuffObject : public SceneObjectBase {
public:
    using StateChange = std::function<void(BuffObject&)>;

    BuffObject() = default;
    // A copy starts without a callback: the original's listener set it for the original.
    BuffObject(const BuffObject& o) : SceneObjectBase(o) {}

    // Replaces any earlier callback; an empty one means none.
    virtual void OnAddBuffStateChange(StateChange act) { onStateChange = std::move(act); }

    StateChange onStateChange;

protected:
    // For the pick-ups, after each of their state changes (also to the same state).
    void NotifyStateChange() {
        if (onStateChange) onStateChange(*this);
    }
};
