/*
 * Runs the timed power target. A process change to e_OnAfterHitDiamond_Normal may lead to Show,
 * which draws a place and starts the countdown; step then moves and shrinks the sprite on each
 * Update until time runs out or the ball's trigger ends it, and both ends go through reset. The
 * sprite's current height doubles as the power on offer, so the trigger handler reads it before
 * reset restores the full size. Init comes first, as it takes that full size and registers the
 * listener.
 */
#include "powerups/PowerToolsObject.h"

#include <algorithm>

#include "core/EC.h"
#include "core/ScoreCalculate.h"
#include "core/ToolObjectData.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/physics/Collider2D.h"
#include "fx/AndroidVibrationManager.h"
#include "fx/SoundLogic.h"
#include "play/Ball.h"
#include "powerups/BuffLogic.h"
#include "powerups/PowerbarLogic.h"
#include "powerups/ToolPlace.h"

namespace {
constexpr float kFlyInSpeed = 2.5f;
constexpr float kBarTooFull = 0.9f;
constexpr float kScoreCap = 50;
constexpr float kNoHitWindow = 0.2f;
constexpr float kLeastPower = 0.01f;
constexpr float kClearOfDiamonds = 0.8f;
constexpr tool_place::Band kBand{-2, 2, 1.5f, 4.5f};
}  // namespace

void PowerToolsObject::Init() {
    if (!listening_) {
        EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&PowerToolsObject::GameProcessChange>(this), E_Multi);
        listening_ = true;
    }
    spr = engine::Ref<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
    if (const engine::SpriteRenderer* s = spr.Get()) {
        // The sizes are static and read from the live sprite, so Init needs it at full height: a
        // half-shrunk one would become the full size for every copy.
        SIZE_X = s->size.x;
        SIZE_Y = s->size.y;
    }
    aNuimber.speed = kFlyInSpeed;
}

void PowerToolsObject::CustomsDestroy() { stopListening(); }
void PowerToolsObject::OnDestroy() { stopListening(); }

void PowerToolsObject::stopListening() {
    // CustomsDestroy, OnDestroy and the destructor can all come here; the flag lets only the first
    // of them remove the listener.
    if (!listening_) return;
    listening_ = false;
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&PowerToolsObject::GameProcessChange>(this));
}

void PowerToolsObject::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState != EnumClass::e_OnAfterHitDiamond_Normal) return;
    if (!BuffLogic::Instance().HasNoBuff() || PowerbarLogic::Instance().CurrentPowerProgress() > kBarTooFull) return;
    const float m = std::min(static_cast<float>(ScoreCalculate::Instance().Score()), kScoreCap);
    // The draw is below zero for 10 parts of 10 + m: at score 40 that is 10 of 50, or 20%, and
    // from score 50 on it stays at 10 of 60, about 17%.
    if (engine::Random::Range(-10.0f, m) < 0) Show();
}

void PowerToolsObject::Show() {
    if (showState == e_show) return;
    if (!setPos()) return;
    showState = e_show;
    showTime = SHOW_TIME;
    step();
}

bool PowerToolsObject::setPos() {
    const auto v = tool_place::DrawClearOfDiamonds(MainBall.Get(), kBand, kClearOfDiamonds, "power tool");
    if (v) thisTimePos = *v;
    return v.has_value();
}

void PowerToolsObject::Update() { step(); }

void PowerToolsObject::step() {
    engine::SpriteRenderer* s = spr.Get();
    if (!s || showState != e_show) return;
    if (showTime <= 0) {
        reset();
        return;
    }
    const float dt = engine::Time::deltaTime();
    showTime -= dt;
    gameObject().SetActive(true);
    // Loses a quarter of the full height per second: after 1 second 75% is left, and a hit then
    // pours 0.75 into the bar.
    s->size = {SIZE_X, std::max(0.0f, s->size.y - SIZE_Y / SHOW_TIME * dt)};
    // At speed 2.5 the flight from the diamond takes 0.4 seconds.
    if (aNuimber.numByUpdate < 1) aNuimber.numByUpdate = std::min(1.0f, aNuimber.numByUpdate + dt * aNuimber.speed);
    const engine::Vector3 from = MainBall ? MainBall->JustHitDiamondPos() : thisTimePos;
    const float k = std::clamp(aNuimber.numByUpdate, 0.0f, 1.0f);
    transform().SetPosition(from + (thisTimePos - from) * k);
}

void PowerToolsObject::reset() {
    showState = e_hide;
    aNuimber.numByUpdate = 0;
    gameObject().SetActive(false);
    if (engine::SpriteRenderer* s = spr.Get()) s->size = {SIZE_X, SIZE_Y};
}

void PowerToolsObject::OnTriggerEnter2D(engine::Collider2D& other) {
    if (eGameState == EnumClass::e_Failed || !BuffLogic::Instance().HasNoBuff()) return;
    if (showTime > SHOW_TIME - kNoHitWindow) return;
    Ball* ball = MainBall.Get();
    if (!tool_place::IsTheBall(other, ball)) return;
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_Ball_Force_Stop);
    ball->SetBallState(E_Ball_State::E_Stop);

    PowerToolData hit;
    const float height = spr ? spr->size.y : 0;
    // kLeastPower covers a sprite shrunk to nothing; the SIZE_Y test avoids a division by zero.
    hit.SetPowerValue(SIZE_Y > 0 ? std::max(kLeastPower, height / SIZE_Y) : kLeastPower);
    hit.SetObject(engine::Ref<engine::GameObject>(&gameObject()));
    EC::Dispatch(MSG_HIT_TOOLS, &hit);

    const engine::Vector3 at = transform().position();
    reset();
    if (engine::ParticleSystem* fx = Effect.Get()) {
        fx->transform().SetPosition(at);
        fx->Play();
    }
    AndroidVibrationManager::Instance().CVibrateOneShot(5, 150);
    SoundLogic::Instance().PlaySoundHit(0.7f);
}
