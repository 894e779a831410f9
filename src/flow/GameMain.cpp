#include "flow/GameMain.h"

#include <vector>

#include "core/EC.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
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

bool GameMain::IsTouchedUI(engine::Vector2 screenPosition) const {
    // Hidden elements take part in the ray cast, so a hidden element on top hides the UI below.
    std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(screenPosition, /*includeInactive*/ true);
    if (hits.empty()) return false;
    const engine::RaycastResult& first = hits.front();
    // The element's own flag is not enough: the active child of a hidden panel is not showing
    // either, and must not swallow a tap.
    return first.layer == engine::LayerMask::NameToLayer("UI") && first.activeSelf &&
           first.gameObject->activeInHierarchy();
}
