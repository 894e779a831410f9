/*
 * Steers the camera by the last process state it was told. The message handlers record the state,
 * the shake time and the held buffs; StepCamera turns them into movement in a fixed order:
 * highlight fade, follow or stop, zoom, roll, and the shake last, so that no follow damps it
 * within the same step. RestPosition links the parts, since cameraPosY, changed by the buffs,
 * decides where follow and stop aim. A process message runs a whole step with the frame's dt, so
 * amounts given per second pass faster in frames that bring such messages.
 */
#include "play/CameraMoveLogic.h"

#include <algorithm>

#include "core/BuffBase.h"
#include "core/EC.h"
#include "core/HitType.h"
#include "core/ScoreCalculate.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/Camera.h"
#include "play/SideCollider.h"

using engine::Mathf::Clamp01;
using EnumClass::E_Game_Processs;

namespace {

// The distance from rest below which the camera counts as arrived at a stop.
constexpr float kArrivedDistance = 0.002f;
// At a stop the shake divisor is at most this minus the distance from rest.
constexpr float kStopShakeReach = 12;
constexpr float kHighlightFadePerSecond = 2;
constexpr float kDeadLineCreep = 0.2f;
constexpr float kZoomRate = 5;
constexpr float kRollRate = 5;
constexpr float kRollDegreesPerUnit = 2;
constexpr float kZoomPunchPerSecond = 2;
constexpr float kStopFollowRate = 10;

engine::Camera* CameraOf(const engine::GameObject& self) {
    if (auto* own = self.GetComponent<engine::Camera>()) return own;
    return engine::Camera::main();
}

bool IsCameraBuff(E_Buff_Type kind) {
    return kind == E_Buff_Type::E_Rocket || kind == E_Buff_Type::E_Bigger || kind == E_Buff_Type::E_Aim;
}

}  // namespace

void CameraMoveLogic::Start() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&CameraMoveLogic::GameProcessChange>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&CameraMoveLogic::BuffOn>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&CameraMoveLogic::BuffOff>(this), E_Multi);
    cameraPosY = GameMain::BALL_POS_Y_NUM;
    EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&CameraMoveLogic::onCriticalHit>(this), E_Multi);
    if (HighLightEffect) hiLightSourceColor = HighLightEffect->color;
}

void CameraMoveLogic::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&CameraMoveLogic::GameProcessChange>(this));
    EC::RemoveListener(MSG_GAME_BUFF_ON, ECListener::Bind<&CameraMoveLogic::BuffOn>(this));
    EC::RemoveListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&CameraMoveLogic::BuffOff>(this));
    EC::RemoveListener(MSG_HIT_DATA, ECListener::Bind<&CameraMoveLogic::onCriticalHit>(this));
}

void CameraMoveLogic::SetCameraShakeNormal() {
    shakeBydisParms = kCalmShakeDivisor;
    shakeTime = SHAKERPERIODTIME_NORMAL;
}

engine::Vector3 CameraMoveLogic::RestPosition() const {
    if (!Ball) return transform().position();
    return {0, Ball->transform().position().y + cameraPosY, kCameraDepth};
}

void CameraMoveLogic::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    // A new stop restarts the approach, the dead line's clock and the calm shake before the step
    // below uses them. The state then holds for the per-frame steps until another message replaces
    // it.
    if (eGameState == EnumClass::e_OnAfterHitDiamond_Normal || eGameState == EnumClass::e_Ball_Force_Stop) {
        isInPosThisStop = false;
        deadLineMoveT = 0;
        shakeTime = SHAKERPERIODTIME_NORMAL;
    }
    StepCamera();
}

void CameraMoveLogic::onCriticalHit(const ECPayload& o) {
    const HitType* hit = o.As<HitType>();
    if (!hit) return;
    if (!hit->Has(Hit_Type::E_CRILTICAL)) return;
    // Under the rocket every hit is critical; flashing each one would only blind the player.
    if (!HasRocket() && HighLightEffect) {
        engine::Color c = hiLightSourceColor;
        c.a = 1;
        HighLightEffect->color = c;
    }
    shakeTime = SHAKERPERIODTIME_BIG;
}

void CameraMoveLogic::BuffOn(const ECPayload& o) {
    const BuffBase* buff = o.As<BuffBase>();
    if (!buff || !IsCameraBuff(buff->E_BuffState)) return;
    // Raises the resting place by 2 units. StepZoom lowers it again once no camera buff is held at
    // all, so an aim that ends while a bigger buff runs leaves it up.
    if (buff->E_BuffState == E_Buff_Type::E_Aim) cameraPosY = GameMain::BALL_POS_Y_NUM + 2;
    listAimOperateWillHandleBuff.push_back({buff, buff->E_BuffState == E_Buff_Type::E_Rocket});
}

void CameraMoveLogic::BuffOff(const ECPayload& o) {
    const BuffBase* buff = o.As<BuffBase>();
    if (!buff || !IsCameraBuff(buff->E_BuffState)) return;
    // By identity: an off message for a record never seen as on (an aim that came during a
    // rocket) finds nothing and changes nothing.
    auto it = std::find_if(listAimOperateWillHandleBuff.begin(), listAimOperateWillHandleBuff.end(),
                           [buff](const HeldBuff& held) { return held.record == buff; });
    if (it != listAimOperateWillHandleBuff.end()) listAimOperateWillHandleBuff.erase(it);
}

bool CameraMoveLogic::HasRocket() const {
    return std::any_of(listAimOperateWillHandleBuff.begin(), listAimOperateWillHandleBuff.end(),
                       [](const HeldBuff& held) { return held.rocket; });
}

// Takes a share of the remaining way: with k 0.2 and 5 units to go it moves 1. The clamp keeps a
// long frame from shooting past the resting place.
void CameraMoveLogic::Follow(float k) {
    if (!Ball) return;
    engine::Transform& self = transform();
    engine::Vector3 p = self.position();
    self.SetPosition(p + (RestPosition() - p) * Clamp01(k));
}

void CameraMoveLogic::SetOverlay(engine::Color c) {
    if (BloodEffect) BloodEffect->color = c;
}

void CameraMoveLogic::StepCamera() {
    const float dt = engine::Time::deltaTime();

    if (HighLightEffect) {
        engine::Color c = HighLightEffect->color;
        if (c.a >= 0) {
            c.a -= kHighlightFadePerSecond * dt;
            HighLightEffect->color = c;
        }
    }

    switch (eGameState) {
        case EnumClass::e_On_Ball_Move:
            Follow(dt * CurveCameraMove.Evaluate(t));
            t += dt;
            break;
        case EnumClass::e_On_Ball_Auto_Move:
            // From dt 0.02 upwards the inner clamp gives 1 and the share is 9 * dt, 0.18 at 0.02;
            // at 0.01 it is 5 * 0.01 = 0.05.
            Follow(dt * (1 + 8 * Clamp01(50 * dt)));
            break;
        case EnumClass::e_OnAfterHitDiamond_Normal:
        case EnumClass::e_Ball_Force_Stop:
            StepStop(dt);
            break;
        case EnumClass::e_Failed:
            t = 0;
            // Refilled on every step, so the shake lasts as long as the failed state does.
            shakeTime = SHAKERPERIODTIME_NORMAL;
            SetOverlay(BloodEffectNormal);
            shakeBydisParms = kCalmShakeDivisor;
            break;
        default:
            break;
    }

    // Compares by enumerator order, so the place of a state in the enum decides whether the view
    // zooms in it.
    if (eGameState >= EnumClass::e_On_StartButtonTransition) StepZoom(dt);
    StepRoll(dt);
    StepShake(dt);
}

void CameraMoveLogic::StepStop(float dt) {
    if (!Ball) return;
    engine::Transform& self = transform();
    const float d = engine::Vector3::Distance(self.position(), RestPosition());
    cacheShakeP = kStopShakeReach - d;
    // This line only lowers the divisor, so a stop keeps the shake of its farthest point until
    // arrival restores 15: 5 units away gives 7, and at 1 unit it is still 7, not 11. At 10 units
    // the 2 is raised to 4.
    if (shakeBydisParms > kStopShakeReach - d) shakeBydisParms = kStopShakeReach - d;
    shakeBydisParms = std::max(shakeBydisParms, kMinShakeDivisor);

    if (d > kArrivedDistance && !isInPosThisStop) {
        Follow(kStopFollowRate * dt);
        SetOverlay(BloodEffectNormal);
    } else {
        // The dead line: once at rest the camera creeps up ever faster, so the bottom border
        // eventually reaches a ball that is not fired.
        shakeBydisParms = kCalmShakeDivisor;
        // The speed grows by 0.2 units per second for each second waited: after 2.5 seconds it is
        // 0.5, with about 0.63 units climbed.
        self.SetPosition(self.position() + engine::Vector3{0, deadLineMoveT * dt * kDeadLineCreep, 0});
        // This latch keeps the creep going: the creep itself takes the camera away from rest, and
        // without the latch the next step would find d above 0.002 and follow back down.
        isInPosThisStop = true;
        deadLineMoveT += dt;
        if (deadLineMoveT > kBloodDelaySeconds) {
            // The curve is read at the whole waiting time, delay included, so never at 2.5 or
            // below.
            float k = Clamp01(CurveBooldEffecTrans.Evaluate(deadLineMoveT));
            SetOverlay(engine::Mathf::Lerp(BloodEffectNormal, BloodEffectBlood, k));
        }
    }
    t = 0;
}

// With no camera buff the half-height eases to 2.5 / ratio: a ratio of 0.5 gives 5, a view 5 units
// wide. A rocket eases it to 6 and adds a follow on top of the auto-move's. With just aim or
// bigger held, the zoom is left as it is.
void CameraMoveLogic::StepZoom(float dt) {
    engine::Camera* cam = CameraOf(gameObject());
    if (listAimOperateWillHandleBuff.empty()) {
        cameraPosY = GameMain::BALL_POS_Y_NUM;
        float r = SideCollider::ScreenRatio();
        if (cam && r > 0) {
            float s = cam->orthographicSize;
            cam->orthographicSize = s + (kHalfVisibleWidth / r - s) * Clamp01(kZoomRate * dt);
        }
    } else if (HasRocket()) {
        if (cam) {
            float s = cam->orthographicSize;
            cam->orthographicSize = s + (kRocketOrthoSize - s) * Clamp01(kZoomRate * dt);
        }
        Follow(kStopFollowRate * dt);
    }
}

void CameraMoveLogic::StepRoll(float dt) {
    const bool scored = ScoreCalculate::Instance().Score() > 0;
    if (scored) {
        if (!Ball) return;
        // Eases towards 2 degrees per unit of offset: a ball at x 1.5 aims at 3 degrees, and a
        // step of 0.02 seconds covers a tenth of the gap.
        needZ += (kRollDegreesPerUnit * Ball->transform().position().x - needZ) * Clamp01(kRollRate * dt);
    }
    // Before the run's first point the view stays level, wherever the ball is.
    const float z = scored ? needZ : 0;
    for (const auto& side : SideColliders)
        if (side) side->transform().SetEulerZ(z);
    transform().SetEulerZ(z);
}

void CameraMoveLogic::StepShake(float dt) {
    if (shakeTime > 0) {
        shakeTime -= dt;
        engine::Vector2 r = engine::Random::insideUnitCircle();
        // The offset is added to the position and not taken back afterwards; the follow steps pull
        // the camera to rest again. With divisor 15 it is at most 0.067 units.
        deltaShakePos = {r.x / shakeBydisParms, r.y / shakeBydisParms, 0};
        engine::Transform& self = transform();
        self.SetPosition(self.position() + deltaShakePos);
        // A zoom punch that the zoom step eases back; not once the run is over, and not while
        // only the aim or bigger buff runs: then nothing eases it back, and stop after stop
        // would shrink the view until the resting ball sat below it.
        const bool zoomHeld = !listAimOperateWillHandleBuff.empty() && !HasRocket();
        // Shake time and view size shrink by the same dt, so a calm shake of 0.12 seconds takes
        // about 0.24 off the half-height before easing, however many steps share it.
        if (!zoomHeld && eGameState != EnumClass::e_Failed && eGameState != EnumClass::e_WillShowRestart)
            if (engine::Camera* cam = CameraOf(gameObject())) cam->orthographicSize -= kZoomPunchPerSecond * dt;
    } else {
        deltaShakePos = {};
    }
}
