#include "play/AimOperate.h"

#include <algorithm>
#include <cmath>

#include "core/BuffBase.h"
#include "core/EC.h"
#include "core/GameMain.h"
#include "engine/scene/Input.h"
#include "engine/scene/Time.h"
#include "play/Ball.h"

using namespace EnumClass;

AimOperate::AimOperate() = default;

void AimOperate::Awake() {
    // From creation on, so the first state of the run is never missed.
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&AimOperate::GameProcessChange>(this), E_Multi);
}

void AimOperate::Start() {
    EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&AimOperate::BuffOn>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&AimOperate::BuffOff>(this), E_Multi);
    if (AimLine) {
        lineSpriteRenderer = AimLine->GetComponent<engine::SpriteRenderer>();
        // The line rests where its swing begins, not along the x axis: until the first aiming
        // step it would point into the side border, and a shot fired before that step flies
        // where it points.
        AimLine->transform().SetEulerZ(AimTowards.Evaluate(t));
    }
}

void AimOperate::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&AimOperate::GameProcessChange>(this));
    EC::RemoveListener(MSG_GAME_BUFF_ON, ECListener::Bind<&AimOperate::BuffOn>(this));
    EC::RemoveListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&AimOperate::BuffOff>(this));
}

void AimOperate::SetLineSize(engine::Vector2 size) {
    if (engine::SpriteRenderer* line = lineSpriteRenderer.Get()) {
        line->size = size;
        // The line's pivot is its left end, at the ball's centre, whatever its length.
        line->offset = {size.x * 0.5f, 0};
    }
}

void AimOperate::SetAimLineLength(float l) {
    aimLineLength = l;
    SetLineSize({l, kAimLineHeight});
}

void AimOperate::SetAimRotateSpeed(float ratio) { aimLineSpeedRatio = ratio; }

void AimOperate::SetAimLineOrigin() {
    aimLineLength = AIM_LINE_LENGTH;
    aimLineSpeedRatio = ROTATE_SPEED_RATIO;
}

bool AimOperate::RocketOn() const {
    return std::any_of(listAimOperateWillHandleBuff.begin(), listAimOperateWillHandleBuff.end(),
                       [](const BuffBase* b) { return b->E_BuffState == E_Buff_Type::E_Rocket; });
}

void AimOperate::Update() {
    if (engine::Time::timeScale() == 0) return;
    if (eGameState < e_After_Start || eGameState >= e_Failed) return;

    const engine::Vector2 pointer = engine::Input::mousePosition();
    const bool mayFire = (eGameState == e_After_Start || eGameState == e_OnAfterHitDiamond_Normal ||
                          eGameState == e_Ball_Force_Stop) &&
                         !RocketOn() && isMouseUp;
    if (mayFire) {
        SetLineSize({aimLineLength, kAimLineHeight});
        // Held, or pressed and let go within this one frame: a quick tap fires too.
        if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonDown(0)) {
            const GameMain& main = GameMain::Instance();
            if (main.IsTouchedUI(pointer) || main.IsPressOnUI()) return;
            if (BMove && AimLine) {
                const engine::Vector3 r = AimLine->transform().right();
                BMove->SetSpeedVector({r.x, r.y});
                BMove->SetBallState(E_Ball_State::E_Move);
                isMouseUp = false;
                // Both times as floats would round 0.3 s either way once the clock is large.
                timeInterval = float(engine::Time::timeAsDouble() - mClickTimeAsDouble);
                // Taken after the state change, which has already moved the ball one step: the
                // launch is measured from there.
                if (Ball) ballStartPos = Ball->transform().position();
            }
        }
    }

    if (engine::Input::GetMouseButtonUp(0)) {
        if (GameMain::Instance().IsTouchedUI(pointer)) return;
        isMouseUp = true;
    }

    if (!BMove || BMove->Ball_State() != E_Ball_State::E_Move) {
        t += engine::Time::deltaTime() / aimLineSpeedRatio;
        if (AimLine) AimLine->transform().SetEulerZ(AimTowards.Evaluate(t));
    }

    if (eGameState == e_On_Ball_Auto_Move) SetLineSize({0, 0});
}

float AimOperate::AngleBetween(engine::Vector3 a, engine::Vector3 b) {
    const double m = std::sqrt(double(a.SqrMagnitude()) * double(b.SqrMagnitude()));
    if (m < 1e-15) return 0;
    const double c = std::clamp(double(engine::Vector3::Dot(a, b)) / m, -1.0, 1.0);
    return static_cast<float>(std::acos(c)) * kRadToDeg;
}

void AimOperate::BuildHitData() {
    auto record = std::make_shared<HitType>();
    const bool rocket = RocketOn();
    if (timeInterval < kContinuousSeconds - kClockSlack && !rocket) record->AddHitData(Hit_Type::E_CONTINOUS);
    mClickTimeAsDouble = engine::Time::timeAsDouble();
    clickTime = float(mClickTimeAsDouble);
    if (rocket) {
        // The rocket flies straight at each diamond: every hit is a centre hit.
        record->AddHitData(Hit_Type::E_CRILTICAL);
    } else {
        const engine::Vector3 now = Ball ? Ball->transform().position() : ballStartPos;
        const engine::Vector3 diamond = BMove ? BMove->JustHitDiamondPos() : now;
        fireVector = now - ballStartPos;
        criticalVector = diamond - ballStartPos;
        const float angle = AngleBetween(fireVector, criticalVector);
        if (angle < kCriticalDegrees) record->AddHitData(Hit_Type::E_CRILTICAL);
        if (fireVector.Magnitude() >= kLongHitDistance) record->AddHitData(Hit_Type::E_LONG_HIT);
        if (angle > kCriticalDegrees) record->AddHitData(Hit_Type::E_NORMAL);
    }
    hitData = record;
    // `record` keeps this hit's data alive through the dispatch even if a listener causes
    // another hit.
    EC::Dispatch(MSG_HIT_DATA, record.get());
}

void AimOperate::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    switch (eGameState) {
        case e_On_StartButtonTransition:
            if (DebugText) DebugText->text.clear();
            break;
        case e_OnHitIng_Diamond_Normal:
            BuildHitData();
            break;
        case e_OnHitDiamond_Normal:
            if (BMove) BMove->SetBallState(E_Ball_State::E_Stop);
            break;
        case e_Failed:
            if (BMove) BMove->SetBallState(E_Ball_State::E_Stop);
            isMouseUp = true;
            // No ball to aim until a rebirth or the next run: the line shows again when firing is.
            SetLineSize({0, 0});
            break;
        default:
            break;
    }
}

void AimOperate::BuffOn(const ECPayload& o) {
    const BuffBase* b = o.As<BuffBase>();
    if (!b) return;
    listAimOperateWillHandleBuff.push_back(b);
    if (b->E_BuffState != E_Buff_Type::E_Aim) return;
    SetAimLineLength(kBuffAimLineLength);
    aimLineSpeedRatio = kBuffAimSpeedRatio;
    // Straight up until the next swing step takes over.
    if (AimLine) AimLine->transform().SetEulerZ(90);
}

void AimOperate::BuffOff(const ECPayload& o) {
    const BuffBase* b = o.As<BuffBase>();
    if (!b) return;
    if (auto it = std::find(listAimOperateWillHandleBuff.begin(), listAimOperateWillHandleBuff.end(), b);
        it != listAimOperateWillHandleBuff.end())
        listAimOperateWillHandleBuff.erase(it);
    if (b->E_BuffState != E_Buff_Type::E_Aim) return;
    aimLineLength = AIM_LINE_LENGTH;
    aimLineSpeedRatio = ROTATE_SPEED_RATIO;
    SetLineSize({AIM_LINE_LENGTH, kAimLineHeight});
    isMouseUp = true;
}
