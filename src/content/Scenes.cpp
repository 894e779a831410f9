#include "content/Scenes.h"

#include "content/GameScene.h"
#include "content/LoadingScene.h"
#include "content/SoundContent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"

namespace content {

void OpenFirstScene(engine::Engine& engine) {
    // Off the main thread, so the first frame does not wait for the music.
    PrepareGameSoundClips();
    engine.runtime().world().SetBuildScenes({
        {"Loading", [] { return LoadingSceneSteps(); }},
        {"Game", [] { return GameSceneSteps(); }},
    });
    engine::SceneManager::LoadScene(0);
}

}  // namespace content
