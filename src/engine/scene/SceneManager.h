#pragma once
// Opens the program's scenes by build index (the list the program gave the world at start).
// Reads the current world. Main thread only.
#include <memory>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/World.h"

namespace engine {

class SceneManager {
public:
    static void SetBuildScenes(std::vector<BuildScene> scenes);
    // Replaces the active scene with the one at buildIndex, its steps run in a row (as
    // World::LoadScene). False, with an error line, for an index without a scene.
    static bool LoadScene(int buildIndex);
    // Loads the scene at buildIndex in the background, a step a frame (World::LoadSceneAsync).
    // Null, with an error line, for an index without a scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // The active scene's name.
    static const std::string& ActiveSceneName();
};

}  // namespace engine
