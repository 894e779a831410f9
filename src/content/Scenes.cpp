#include "content/Scenes.h"

#include "content/GameScene.h"
#include "engine/scene/Engine.h"

namespace content {

void OpenFirstScene(engine::Engine& engine) {
    engine.runtime().LoadScene("Game", [] { BuildGameScene(); });
}


bool IsRealError(std::string_view text) {
    // The game writes a few of its own texts at error level that are not errors: the buff
    // manager's "has failed" + state, the banked life, the "!!!" marks, the timer count
    // (digits only) and the saw's corner points "(x, y, z)".
    auto startsWith = [&](std::string_view p) { return text.substr(0, p.size()) == p; };
    auto endsWith = [&](std::string_view p) { return text.size() >= p.size() && text.substr(text.size() - p.size()) == p; };
    if (startsWith("has failed") || text.find("new life!") != std::string_view::npos || endsWith("!!!")) return false;
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos) return false;
    if (startsWith("(") && endsWith(")") && text.find_first_not_of("0123456789.,-() ") == std::string_view::npos)
        return false;
    return true;
}

}  // namespace content
