/*
 * Flies the ball and applies the buffs, failures and rebirths that reach it as messages. Motion
 * goes through StepMotion, run once a frame and again by the two launch setters; it picks a speed
 * curve by state and reads it at t, the time since the last launch. A moving step sends a process
 * message that comes back to this object's own listener, where it changes nothing but eGameState.
 * Rocket, rebirth, failure and the "Inv" timer share the one invincible flag, so the order in
 * which they set and clear it matters.
 */
#include "play/Ball.h"

#include <algorithm>
#include <memory>

#include "core/BuffBase.h"
#include "core/EC.h"
#include "core/TimeManager.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/Camera.h"
#include "fx/InvincibleColorTransition.h"
#include "fx/InvincibleHUD.h"
#include "play/AutoGaming.h"

namespace {
constexpr engine::Color kRocketTextColor{1, 0, 0, 1};
constexpr engine::Color kRebornTextColor{0, 1, 0, 1};
}  // namespace

Ball::Ball() = default;

void Ball::Start() {
    EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&Ball::BuffOn>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&Ball::BuffOff>(this), E_Multi);
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&Ball::GameProcessChange>(this), E_Multi);
}

// Each removal binds the same method and object as its AddListener in Start; a listener left
// behind would be called on a destroyed ball.
void Ball::OnDestroy() {
    EC::RemoveListener(MSG_GAME_BUFF_ON, ECListener::Bind<&Ball::BuffOn>(this));
    EC::RemoveListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&Ball::BuffOff>(this));
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&Ball::GameProcessChange>(this));
}

void Ball::Update() { StepMotion(); }

// The step runs in whatever state the ball holds. From rest it moves nothing and the flight begins
// with the SetBallState that follows; a ball already auto-moving takes one step here and a second
// one there.
void Ball::SetSpeedVector(engine::Vector2 v) {
    moveVector = v;
    t = 0;
    StepMotion();
}

// Leaves t alone: after E_Stop it is already 0, but a change between the two moving states reads
// the new curve at the old t unless SetSpeedVector came first.
void Ball::SetBallState(E_Ball_State e) {
    e_Ball_State = e;
    StepMotion();
}

void Ball::StepMotion() {
    const float dt = engine::Time::deltaTime();
    switch (e_Ball_State) {
        case E_Ball_State::E_Move: {
            const engine::Vector2 d = moveVector.Normalized();
            // The curve is read before t advances: the first step of a launch uses its value at 0.
            const float f = SpeedRatio.Evaluate(t);
            // Normalizing takes the length out of the direction: for (3, 4), dt 0.02 and f 0.5 the
            // step is 0.1, split into 0.06 and 0.08.
            const float step = dt * kMoveSpeed * f;
            transform().Translate(transform().TransformDirection({d.x * step, d.y * step, 0}));
            t += dt;
            // Sent after the move, so that listeners such as the camera read the new position.
            EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_On_Ball_Move);
            SetTrailActive(true);
            break;
        }
        case E_Ball_State::E_Auto_Move: {
            const float f = AutoGameSpeedRatio.Evaluate(t);
            const engine::Vector2 d = moveVector.Normalized();
            const float step = dt * kAutoMoveSpeed * f;
            transform().Translate(transform().TransformDirection({d.x * step, d.y * step, 0}));
            t += dt;
            EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_On_Ball_Auto_Move);
            // While the rocket charges the camera trembles; the camera's own step moves it on
            // from the shaken place.
            if (f < kShakeThreshold) {
                // A fresh offset of at most 1/15, about 0.067 units, on each step until the curve
                // has climbed to 0.22.
                const engine::Vector2 r = engine::Random::insideUnitCircle();
                deltaShakePos = {r.x / kShakeDivisor, r.y / kShakeDivisor, 0};
                if (engine::Camera* cam = engine::Camera::main()) {
                    engine::Transform& ct = cam->transform();
                    ct.SetLocalPosition(ct.localPosition() + deltaShakePos);
                }
            }
            SetTrailActive(true);
            break;
        }
        case E_Ball_State::E_Stop:
            t = 0;
            SetTrailActive(false);
            break;
    }
}

void Ball::SetTrailActive(bool active) {
    if (engine::GameObject* trail = GPartEfx.Get(); trail && trail->activeSelf() != active) trail->SetActive(active);
}

void Ball::StartInvincibleTimer() {
    // The timer may outlive the ball (a restart destroys the scene): it reaches the ball
    // through a handle and does nothing once the ball is gone.
    engine::Ref<Ball> self(this);
    TimeManager::Instance().StartASingleTimer(std::make_unique<TimeManager::SingleTime>(
        kInvincibleSeconds,
        [self](TimeManager::SingleTimeBase::ObjectArray&) {
            if (Ball* ball = self.Get()) ball->OnInvicibleOff();
        },
        std::string(kInvTimer)));
}

void Ball::OnInvicibleOff() { IsInvinsible = false; }

void Ball::BuffOn(const ECPayload& o) {
    const BuffBase* b = o.As<BuffBase>();
    if (!b) return;
    listBallWillHandleBuff.push_back(b);
    switch (b->E_BuffState) {
        case E_Buff_Type::E_Aim:
            // The long aim line is used from where the ball is now.
            EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_Ball_Force_Stop);
            // Listeners of the force stop still saw the old state; the direct step now clears t
            // and hides the trail without waiting for the next frame.
            e_Ball_State = E_Ball_State::E_Stop;
            StepMotion();
            break;
        case E_Buff_Type::E_Bigger:
            transform().SetLocalScale(kBiggerScale);
            break;
        case E_Buff_Type::E_Rocket:
            // A second rocket while one flies adds no second autopilot and restarts no effect,
            // though its record is already in the list.
            if (GetComponent<AutoGaming>()) break;
            gameObject().AddComponent<AutoGaming>();
            IsInvinsible = true;
            if (ColorTrans) ColorTrans->StartTrans();
            if (InvincibleHUDTrans) InvincibleHUDTrans->SetShow("无敌", kRocketTextColor);
            // A rebirth's timer must not end the rocket's invincibility halfway.
            TimeManager::Instance().RemoveTimerBySymbol(std::string(kInvTimer));
            break;
        default:
            break;
    }
}

void Ball::BuffOff(const ECPayload& o) {
    const BuffBase* b = o.As<BuffBase>();
    if (!b) return;
    // An off message for a record never seen on (an aim record during a rocket) is normal.
    if (auto it = std::find(listBallWillHandleBuff.begin(), listBallWillHandleBuff.end(), b);
        it != listBallWillHandleBuff.end())
        listBallWillHandleBuff.erase(it);
    switch (b->E_BuffState) {
        case E_Buff_Type::E_Bigger:
            transform().SetLocalScale(kNormalScale);
            break;
        case E_Buff_Type::E_Rocket:
            if (AutoGaming* autoMove = GetComponent<AutoGaming>()) {
                // The listeners go first, so no later message can aim the ball again, whenever the
                // destruction itself takes effect.
                autoMove->StopMove();
                engine::GameObject::Destroy(*autoMove);
            }
            // Still invincible, flashing, for a few seconds after the rocket.
            if (ColorTrans) ColorTrans->StartFlsah();
            StartInvincibleTimer();
            break;
        default:
            break;
    }
}

void Ball::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    switch (eGameState) {
        case EnumClass::e_Failed:
            IsInvinsible = false;
            break;
        case EnumClass::e_WillReborn:
            // A rebirth starts the color change and the flashing together, and its 4 seconds run
            // from here; a rocket caught meanwhile removes the timer and keeps the flag set for
            // its own flight.
            IsInvinsible = true;
            if (ColorTrans) {
                ColorTrans->StartTrans();
                ColorTrans->StartFlsah();
            }
            if (InvincibleHUDTrans) InvincibleHUDTrans->SetShow("重生", kRebornTextColor);
            StartInvincibleTimer();
            break;
        default:
            break;
    }
}
