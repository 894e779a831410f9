#include "level/SquareObstacle.h"

#include "play/Ball.h"

void SquareObstacle::CustomsActiveOff() {
    if (ObsRoot) ObsRoot->SetActive(false);
}

void SquareObstacle::OnContactEnter(engine::Collider2D& other) {
    if (eGameState == EnumClass::e_OnHitDiamond_Normal) return;
    SceneObjectBase* touched = SceneObjectBase::Of(other.gameObject());
    if (!touched || touched->ObjectType != EnumClass::E_Main_Ball) return;
    // An invincible ball (after a rebirth, during a rocket) breaks through square pieces.
    if (const auto* ball = touched->gameObject().GetComponent<Ball>(); ball && ball->IsInvinsible) return;
    FailTheRun();
}
