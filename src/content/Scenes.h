#pragma once
// The scenes of the game.

namespace engine {
class Engine;
}

namespace content {

// Loads the scene the game starts in.
void OpenFirstScene(engine::Engine& engine);

}  // namespace content
