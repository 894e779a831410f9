/*
 * Each frame counts period down and moves the pick-up a step toward target. Reaching a target
 * draws the next one; once period runs out, the target becomes the side point on the pick-up's own
 * half. SetStartY leaves the state alone, so a launch also needs SetState(E_Move_Normal) to show
 * the object. Reaching the side and touching the main ball both end in E_Move_Out_Over, which
 * refills period for the next launch.
 */
#include "powerups/BuffAim.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/BuffAimData.h"
#include "core/GameMain.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/physics/Collider2D.h"
#include "play/Ball.h"
#include "powerups/BuffLogic.h"

namespace {

constexpr float kArrived = 0.05f;
constexpr float kMinBallDistance = 2;
// A target 2 from the ball always exists in a band at least that wide; this only guards a
// view made degenerate by bad content from spinning forever.
constexpr int kMaxDraws = 256;

// Climbs from the touching collider through its parents, so a collider on a child of the ball
// counts too.
bool IsMainBall(const engine::Collider2D& other) {
    const Ball* ball = GameMain::Instance().MainBall.Get();
    if (!ball) return false;
    for (const engine::Transform* t = &other.gameObject().transform(); t; t = t->parent())
        if (&t->gameObject() == &ball->gameObject()) return true;
    return false;
}

engine::Vector3 BallPosition() {
    const Ball* ball = GameMain::Instance().MainBall.Get();
    return ball ? ball->transform().position() : engine::Vector3{};
}

float SideOf(float x) { return x > 0 ? BuffAim::POSX : -BuffAim::POSX; }

}  // namespace

void BuffAim::CalRange() {
    const engine::Camera* cam = engine::Camera::main();
    const float a = cam ? cam->orthographicSize : 0;
    const float h = engine::Screen::height();
    // Size 5 on a 1080 by 1920 screen gives b = 5 * 0.5625 = 2.8125.
    const float b = h > 0 ? a * (engine::Screen::width() / h) : 0;
    leftDown = {-b, -a};
    rightUp = {b, a};
}

void BuffAim::RandomPos() {
    const engine::Vector3 ball = BallPosition();
    // If every draw lands too near the ball, the last one stays as target.
    for (int i = 0; i < kMaxDraws; ++i) {
        target.x = engine::Random::Range(leftDown.x, rightUp.x);
        target.y = engine::Random::Range(needPosY, needPosY + rightUp.y);
        const float dx = target.x - ball.x, dy = target.y - ball.y;
        if (std::sqrt(dx * dx + dy * dy) >= kMinBallDistance) return;
    }
}

void BuffAim::SetStartY() {
    // The range and needPosY must be set before RandomPos, which reads both.
    CalRange();
    needPosY = BallPosition().y + GameMain::BALL_POS_Y_NUM;
    transform().SetPosition({transform().position().x, needPosY, 0});
    RandomPos();
}

void BuffAim::SetState(E_Buff_Aim_State e) {
    aimState = e;
    if (static_cast<int>(e) >= static_cast<int>(E_Buff_Aim_State::E_Move_Out_Over)) {
        period = T;
        gameObject().SetActive(false);
        const engine::Vector3 p = transform().position();
        transform().SetPosition({SideOf(p.x), p.y, 0});
    } else {
        gameObject().SetActive(true);
    }
    NotifyStateChange();
}

float BuffAim::MoveTowardTarget() {
    const engine::Vector3 p = transform().position();
    const float dx = target.x - p.x, dy = target.y - p.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The share of the way covered this frame: 3 units away with a 0.02 s frame, s is 0.0067 and
    // the step 0.02. The clamp keeps a long frame from overshooting.
    const float s = d > 0 ? std::clamp(engine::Time::deltaTime() / d, 0.0f, 1.0f) : 1.0f;
    transform().SetPosition({p.x + dx * s, p.y + dy * s, 0});
    return d;
}

void BuffAim::Update() {
    period -= engine::Time::deltaTime();
    // period stays at or below 0 during the drift, so this repeats each frame and the callback
    // hears E_Move_Out each time.
    if (period <= 0) SetState(E_Buff_Aim_State::E_Move_Out);
    if (aimState == E_Buff_Aim_State::E_Move_Out) {
        const engine::Vector3 p = transform().position();
        target = {SideOf(p.x), p.y};
        if (MoveTowardTarget() < kArrived) SetState(E_Buff_Aim_State::E_Move_Out_Over);
    } else if (aimState == E_Buff_Aim_State::E_Move_Normal) {
        if (MoveTowardTarget() < kArrived) RandomPos();
    }
}

void BuffAim::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsMainBall(other) || aimState != E_Buff_Aim_State::E_Move_Normal) return;
    // Leaving E_Move_Normal first makes any further touch fail the test above.
    SetState(E_Buff_Aim_State::E_Move_Out_Over);
    BuffLogic::Instance().AddBuff(std::make_shared<BuffAimData>());
}

void BuffAim::OnDestroy() { onStateChange = nullptr; }
