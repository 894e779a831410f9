#pragma once
// InitSceneLogic: the start-up of the application, in the loading scene. When it starts it
// sets the frame rate for the whole application and starts the ad SDK (the rewarded videos
// are prepared when the SDK reports success; a failure only leaves them out); every frame it
// colours the loading camera's background with a colour swinging between two.
//
// Owns its colour cycler; points at (never owns) the loading scene's camera, set in the
// scene, and does nothing to it when it is missing. Main thread only.
#include <functional>

#include "engine/base/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/draw/Camera.h"
#include "fx/ColorChange.h"

class InitSceneLogic : public engine::Cloneable<InitSceneLogic> {
public:
    void Start() override;
    void Update() override;

    // The one callback handed to the SDK's start-up, made on first use and reused: true
    // prepares the rewarded videos. It runs where the SDK reports, on the SDK's thread.
    static const std::function<void(bool)>& overCall();

    ColorChange cChageCameraBackColor;
    engine::Color ColorBackA{1, 1, 1, 1};
    engine::Color ColorBackB{0, 0, 0, 1};
    engine::Ref<engine::Camera> MainCamera;
};
