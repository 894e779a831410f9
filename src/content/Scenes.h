#pragma once
// The scenes of the game, by build index: 0 the loading scene, 1 the game scene.

namespace engine {
class Engine;
}

namespace content {

// Gives the engine the game's scenes and opens the first one, the loading scene, which loads
// the game scene in the background; starts making the sounds meanwhile.
void OpenFirstScene(engine::Engine& engine);

}  // namespace content
