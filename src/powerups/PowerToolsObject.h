#pragma once
// PowerToolsObject: the power target. After a diamond hit it may pop out of that diamond and
// hang above the ball for 4 seconds, its sprite losing height all the while; the ball that hits
// it stops there and the target pours power into the bar (MSG_HIT_TOOLS with a PowerToolData,
// the more the sooner). It shows more often early in a run (chance 10 / (10 + score), the score
// capped at 50), never while a buff runs or with the bar above 0.9, and cannot be taken in its
// first 0.2 seconds, while a buff runs or once the run has failed.
//
// Made, initialised and hidden by the scene object creator, which also calls CustomsDestroy at
// a run reset. Listens to MSG_GAME_PROCESS_CHANGE from Init until CustomsDestroy (or its
// destruction). Points at the ball and a shared hit effect (wired in the scene); owns nothing.
// Main thread only.
#include <cstdint>

#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/scene/Ref.h"
#include "engine/scene/draw/ParticleSystem.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "level/ToolObject.h"

class Ball;

class PowerToolsObject : public engine::Cloneable<PowerToolsObject, ToolObject> {
public:
    enum e_powerToolShowStete : std::int32_t { e_hide = 0, e_show = 1 };

    // A 0-to-1 ramp advanced by frame time × speed.
    struct Ramp {
        float speed = 1;
        float numByUpdate = 0;
    };

    static constexpr float SHOW_TIME = 4.0f;
    // The sprite's full drawn size, taken when a copy is initialised (all copies share it).
    static inline float SIZE_X = 0;
    static inline float SIZE_Y = 0;

    e_powerToolShowStete showState = e_hide;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    float showTime = SHOW_TIME;
    engine::Ref<engine::SpriteRenderer> spr;
    Ramp aNuimber;
    engine::Ref<Ball> MainBall;
    engine::Ref<engine::ParticleSystem> Effect;
    engine::Vector3 thisTimePos{};

    // A copy that was never shown is never woken, so its OnDestroy may not run.
    ~PowerToolsObject() override { stopListening(); }
    PowerToolsObject() { ObjectType = EnumClass::E_Power_Tools; }

    void Init() override;
    void CustomsDestroy() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Shows the target (once; a shown target ignores it). Stays hidden when the field has no
    // free place for it.
    void Show();
    void GameProcessChange(const ECPayload& o);

private:
    bool setPos();
    void step();
    void reset();
    void stopListening();

    bool listening_ = false;
};
