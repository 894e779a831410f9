#pragma once
// Obstacle: a piece of an obstacle group. A ball (an object whose SceneObjectBase is
// E_Main_Ball) that touches it fails the run: e_Failed, then a 50 ms full-strength vibration.
// Derived pieces change the contact (SquareObstacle lets an invincible ball through,
// SideBorderObstacle also recycles diamonds) or respond to SetDiamondCenterPos / ReRandomSpeed.
// The plain Obstacle also serves as the top screen border. Owns nothing.
//
// eGameState is never kept current (pieces listen to nothing); a contact is skipped only while it
// reads e_OnHitDiamond_Normal, which a template may set but the game never does.
#include "core/EnumClass.h"
#include "core/SceneObjectBase.h"
#include "engine/scene/Ref.h"
#include "engine/scene/draw/ParticleSystem.h"
#include "engine/scene/physics/Collider2D.h"

class Obstacle : public engine::Cloneable<Obstacle, SceneObjectBase> {
public:
    engine::Ref<engine::ParticleSystem> HitEffect;  // no behaviour uses it
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;

    void OnTriggerEnter2D(engine::Collider2D& other) final { OnContactEnter(other); }

    virtual void SetDiamondCenterPos(engine::Vector3 /*v*/) {}
    virtual void ReRandomSpeed() {}

protected:
    // Runs when a 2D trigger contact begins on the piece.
    virtual void OnContactEnter(engine::Collider2D& other);
    // The shared failure: e_Failed and the failure vibration.
    static void FailTheRun();
};
