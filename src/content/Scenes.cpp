#include "content/Scenes.h"

#include "content/GameScene.h"
#include "engine/scene/Engine.h"

namespace content {

void OpenFirstScene(engine::Engine& engine) {
    engine.runtime().LoadScene("Game", [] { BuildGameScene(); });
}

}  // namespace content
