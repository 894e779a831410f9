/*
 * Looks up a build scene by index in the current world and has that world load it, either with its
 * steps in a row or in the background. An index without a scene is logged and reported as false or
 * null.
 */
#include "engine/scene/SceneManager.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

const BuildScene* Find(int buildIndex) {
    const BuildScene* scene = World::Current().BuildSceneAt(buildIndex);
    if (!scene) Log::Error("no scene with build index " + std::to_string(buildIndex));
    return scene;
}

}  // namespace

void SceneManager::SetBuildScenes(std::vector<BuildScene> scenes) { World::Current().SetBuildScenes(std::move(scenes)); }

bool SceneManager::LoadScene(int buildIndex) {
    const BuildScene* scene = Find(buildIndex);
    if (!scene) return false;
    // The builder keeps its own copy of the step maker and so does not depend on the scene
    // pointer.
    World::Current().LoadScene(scene->name, [make = scene->steps] {
        if (!make) return;
        for (auto& step : make())
            if (step) step();
    });
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const BuildScene* scene = Find(buildIndex);
    if (!scene) return nullptr;
    return World::Current().LoadSceneAsync(scene->name, scene->steps ? scene->steps() : SceneBuildSteps{});
}

const std::string& SceneManager::ActiveSceneName() { return World::Current().activeScene().name(); }

}  // namespace engine
