#pragma once
// The bullet tool: a turret that shows high above the ball from a score of 29 (chance 3 in 14
// after each diamond hit from 30 on). It waits 12 seconds, its backdrop showing and the turret
// pulsing; the ball that hits it stops there and the turret fires its bullets for 3.5 seconds.
// Each bullet flies out along its own up axis and knocks out every square obstacle it touches,
// with a burst (the first one free) and a camera shake for each. Never shown while a buff runs
// or with the bar above 0.95; the ball cannot take it while a buff runs, once the run has
// failed, or a second time while it fires.
//
// SingleBullet is one bullet (a child of the turret, with a body and trigger of its own); it
// reports each obstacle it knocks out to its turret.
//
// Made, initialised and hidden by the scene object creator, which calls CustomsDestroy at a
// run reset. Listens to MSG_GAME_PROCESS_CHANGE from Init until CustomsDestroy (or its
// destruction). Points at the ball, the camera logic, its backdrop, its trigger, its scale
// pulse and the bursts (wired in the scene); owns nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/draw/ParticleSystem.h"
#include "engine/scene/physics/Collider2D.h"
#include "level/ToolObject.h"

class Ball;
class CameraMoveLogic;

class SingleBullet : public engine::Cloneable<SingleBullet> {
public:
    using Callback = std::function<void(SingleBullet&)>;

    Callback actCol;
    engine::Vector3 oriLocalPos{};
    engine::Vector3 posHitted{};
    engine::Curve AniSpeedCurve;  // seconds since firing -> speed factor
    float t = 0;
    bool canShoot = false;

    [[nodiscard]] engine::Vector3 PosHitted() const { return posHitted; }
    void Init();
    void ResetPos();
    void DoShoot();
    // Replaces any earlier callback.
    void AddCollisionListiner(Callback act) { actCol = std::move(act); }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class BulletToolsObject : public engine::Cloneable<BulletToolsObject, ToolObject> {
public:
    enum e_BulletToolShowStete : std::int32_t { e_hide = 0, e_show_but_not_shoot = 1, e_show_but_shootting = 2 };

    static constexpr float kShootPeriod = 3.5f;
    static constexpr float kShowPeriod = 12;

    std::vector<engine::Ref<SingleBullet>> ListAllBullets;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    engine::Ref<Ball> MainBall;
    engine::Ref<engine::GameObject> GaBg;
    engine::Ref<engine::Collider2D> MainCollider;
    e_BulletToolShowStete bulletToolState = e_hide;
    float shootPeriod = kShootPeriod;
    float showPeriod = kShowPeriod;
    std::vector<engine::Ref<engine::ParticleSystem>> ListAllPatricleOnHitObstacle;
    engine::Ref<CameraMoveLogic> CamMoveLogic;
    // The turret's scale pulse: on while it waits, off while it fires.
    engine::Ref<engine::Component> ScalePulse;
    engine::Vector3 thisTimePos{};

    // A copy that was never shown is never woken, so its OnDestroy may not run.
    ~BulletToolsObject() override { stopListening(); }
    BulletToolsObject() { ObjectType = EnumClass::E_Bullet_Tools; }

    void Init() override;
    void CustomsDestroy() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void GameProcessChange(const ECPayload& o);
    void onHitObstacle(SingleBullet& sb);

private:
    bool setPos();
    void shakeCamera();
    void stopListening();

    bool listening_ = false;
};
