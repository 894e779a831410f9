#pragma once
// The scenes of the game and what the app needs to know about a run.
#include <string_view>

namespace engine {
class Engine;
}

namespace content {

// Loads the scene the game starts in.
void OpenFirstScene(engine::Engine& engine);
// Whether an error-level log line is a real error (the game writes some texts at error
// level that are not errors).
bool IsRealError(std::string_view text);

}  // namespace content
