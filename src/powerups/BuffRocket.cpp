#include "powerups/BuffRocket.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/BuffRocketData.h"
#include "core/GameMain.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/physics/Collider2D.h"
#include "play/Ball.h"
#include "powerups/BuffLogic.h"

namespace {

// Whether the collider belongs to the main ball (its object or a child of it).
bool IsMainBall(const engine::Collider2D& other) {
    const Ball* ball = GameMain::Instance().MainBall.Get();
    if (!ball) return false;
    for (const engine::Transform* t = &other.gameObject().transform(); t; t = t->parent())
        if (&t->gameObject() == &ball->gameObject()) return true;
    return false;
}

}  // namespace

void BuffRocket::SetStartY(float y) {
    // Even heights keep the climb on the curve's whole-unit rhythm whatever the ball's height.
    const auto whole = static_cast<std::int32_t>(y + 5);
    const float start = static_cast<float>(whole / 2 * 2);
    t = start;
    cacheOriT = start;
}

void BuffRocket::SetState(E_Buff_Rocket_State e) {
    rocketState = e;
    gameObject().SetActive(e == E_Buff_Rocket_State::E_Move_Normal);
    NotifyStateChange();
}

void BuffRocket::Update() {
    if (t - cacheOriT >= kClimbHeight) SetState(E_Buff_Rocket_State::E_Move_Out);
    if (rocketState != E_Buff_Rocket_State::E_Move_Normal) return;
    const float step = kClimbSpeed * engine::Time::deltaTime();
    t += step;
    const float x = AnimationMove1.Evaluate(t);
    transform().SetLocalPosition({x, t, 0});
    // Turn the nose (up) onto this frame's step; a paused frame keeps the last heading.
    const float dx = x - AnimationMove1.Evaluate(t - step);
    if (step > 0 || dx != 0) {
        constexpr float kDegrees = 57.29577951308232f;
        transform().SetEulerZ(std::atan2(-dx, step) * kDegrees);
    }
}

void BuffRocket::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsMainBall(other) || rocketState != E_Buff_Rocket_State::E_Move_Normal) return;
    SetState(E_Buff_Rocket_State::E_Move_Out);
    BuffLogic::Instance().AddBuff(std::make_shared<BuffRocketData>());
}

void BuffRocket::OnDestroy() { onStateChange = nullptr; }
