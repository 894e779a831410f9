#include "content/Scenes.h"

#include "content/CheckScene.h"
#include "engine/scene/Engine.h"

namespace content {

void OpenFirstScene(engine::Engine& engine) { engine.runtime().LoadScene("Check", BuildCheckScene); }

nlohmann::json RunSummary() {
    return {{"clicks", CheckSceneClicks()}, {"contacts", CheckSceneContacts()}};
}

bool IsRealError(std::string_view) { return true; }

}  // namespace content
