#pragma once
// The engine's systems, as one value: the scene runtime owns it, installs each member for
// the static facades while it runs (Time, Input, Random, Screen, PlayerPrefs, the physics,
// the UI events, drawing and audio), and calls each one's step in the frame order. A fresh
// runtime is a fresh set. Main thread only.
#include "engine/math/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "engine/scene/audio/AudioSystem.h"
#include "engine/scene/draw/RenderSystem.h"
#include "engine/scene/physics/PhysicsSystem.h"
#include "engine/scene/ui/EventSystem.h"

namespace engine {

struct Systems {
    // Declared in the order they must be destroyed in reverse: C++ destroys the last member
    // first. The UI events, drawing, physics and audio only point at components (all gone
    // by then: the world dies before its systems) and go first; the audio back end closes
    // its device before the store and the clock that everything reads, which go last.
    FrameClock clock;
    RandomStream random{0};
    PreferenceStore prefs = PreferenceStore::InMemory();
    ScreenState screen;
    InputState input;
    AudioSystem audio;
    PhysicsSystem physics;
    RenderSystem render;
    EventSystem events;

    // Makes these the ones the static facades reach; Uninstall undoes it.
    void Install();
    void Uninstall();
};

}  // namespace engine
