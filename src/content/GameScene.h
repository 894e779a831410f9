#pragma once
// The game scene: managers, camera with its borders, the ball and its aim, the level,
// the HUD, the screens and the rewarded-video stand-in's overlay.
#include <memory>

#include "content/GameSceneRefs.h"
#include "engine/scene/World.h"

namespace content {

// The scene's build as steps, in the order they must run, for a load a step a frame; each
// step finds what the earlier ones made through refs (made when null), which the last step
// has filled. The sounds are taken at their step (made there if nobody started them earlier).
engine::SceneBuildSteps GameSceneSteps(std::shared_ptr<GameSceneRefs> refs = nullptr);
// The same steps in a row; call inside a scene load.
GameSceneRefs BuildGameScene();

}  // namespace content
