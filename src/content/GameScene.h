#pragma once
// The game scene: managers, camera with its borders, the ball and its aim, the level,
// the HUD, the screens and the rewarded-video stand-in's overlay.
#include "content/GameSceneRefs.h"

namespace content {

// Builds the scene's objects; call inside a scene load.
GameSceneRefs BuildGameScene();

}  // namespace content
