#pragma once
// RaycastWhileShown: lets its element's subtree take pointer hits only while the element is
// showing, through a CanvasGroup on the same object. The game's touch test for the play field
// (GameMain::IsTouchedUI) counts hidden elements too, so a hidden full-screen overlay above the
// title's controls would make every tap on them read as a tap on the field; with this, hidden
// overlays and masks stand aside. Build the element with the group's blocksRaycasts matching its
// starting state (an element made inactive never gets OnEnable/OnDisable until first shown).
// Owns nothing. Main thread only.
#include "engine/scene/Component.h"

class RaycastWhileShown : public engine::Cloneable<RaycastWhileShown> {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Block(bool on);
};
