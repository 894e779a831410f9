#pragma once
// The loading scene, the first scene of the game: its camera (the background swinging between
// white and black), the game's name, the progress bar across the lower third and the ball that
// climbs beside it, with the two components that start the game up and load the game scene.
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

class InitSceneLogic;
class LoadingSceneManager;

namespace content {

struct LoadingSceneRefs {
    engine::Ref<InitSceneLogic> init;
    engine::Ref<LoadingSceneManager> manager;
};

// The scene's build as steps (it is small: one step).
engine::SceneBuildSteps LoadingSceneSteps();
// Builds the scene's objects; call inside a scene load.
LoadingSceneRefs BuildLoadingScene();

}  // namespace content
