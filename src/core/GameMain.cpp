#include "core/GameMain.h"

#include "core/EC.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/ui/EventSystem.h"

void GameMain::Start() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&GameMain::GameProcessChange>(this), E_Multi);
}

void GameMain::OnDestroy() {
    // The bus keeps only a pointer to us; a dead receiver must not stay registered.
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&GameMain::GameProcessChange>(this));
}

void GameMain::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState == EnumClass::e_On_StartButtonTransition && CreatorCreateThingsFirst) CreatorCreateThingsFirst();
}

engine::Transform* GameMain::MainBallTransform() const {
    // Every ball is a component, and its transform is all that code below the ball needs.
    auto* ball = dynamic_cast<engine::Component*>(engine::ObjectRegistry::Resolve(MainBall.Id()));
    return ball ? &ball->transform() : nullptr;
}

bool GameMain::IsTouchedUI(engine::Vector2 screenPosition) const {
    // Only showing elements take part: hidden ones neither count nor hide what lies under them.
    const int ui = engine::LayerMask::NameToLayer("UI");
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screenPosition))
        if (hit.layer == ui) return true;
    return false;
}

bool GameMain::IsPressOnUI() const {
    return (engine::EventSystem::PressLayers() & engine::LayerMask::GetMask(engine::LayerMask::NameToLayer("UI"))) != 0;
}
