#pragma once
// What the builders of the game scene hand each other while the scene is made: the objects
// that other parts of the scene point at. Each builder fills what it makes and reads what
// earlier builders made (order: managers, camera, ball and aim, sound, level, HUD, screens, ads).
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace content {

struct GameSceneRefs {
    engine::Ref<engine::GameObject> camera;        // Main Camera (CameraMoveLogic, Camera)
    engine::Ref<engine::GameObject> sideCollider;  // child of the camera: the four borders
    engine::Ref<engine::GameObject> ballRoot;      // the ball's parent at (0, -2, 0)
    engine::Ref<engine::GameObject> ball;          // the Ball component's object
    engine::Ref<engine::GameObject> aim;           // AimOperate and its aim line
    engine::Ref<engine::GameObject> canvas;        // the screen canvas (1080 x 1920)
    engine::Ref<engine::GameObject> hudLayer;      // score counter, banners (under the screens)
    engine::Ref<engine::GameObject> bannerLayer;   // under the HUD: the floating banners
    engine::Ref<engine::GameObject> screensLayer;  // title, pause, result, rebirth offer, toasts
    engine::Ref<engine::GameObject> managers;      // root holding the scene-placed managers
};

}  // namespace content
