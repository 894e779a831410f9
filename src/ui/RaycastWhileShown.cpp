/*
 * Mirrors showing and hiding into the CanvasGroup's blocksRaycasts; without a group nothing
 * happens.
 */
#include "ui/RaycastWhileShown.h"

#include "engine/scene/ui/CanvasGroup.h"

void RaycastWhileShown::OnEnable() { Block(true); }
void RaycastWhileShown::OnDisable() { Block(false); }

void RaycastWhileShown::Block(bool on) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = on;
}
