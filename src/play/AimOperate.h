#pragma once
// AimOperate: turns the player's finger into launches and every diamond hit into hit data.
// It swings the aim line around the resting ball, fires the ball along the line on a press
// (one launch per press: the pointer must be released in between; a press on the user
// interface never fires), and when a diamond is hit classifies the hit (critical, long,
// normal, continuous) and sends the HitType record with MSG_HIT_DATA. The aim buff makes the
// line long and slow.
//
// Points at the ball's object, the aim line's object, the Ball component, the line's sprite
// and a debug label, all set in the scene (any may be unset: the steps needing it are
// skipped). Owns the hit record of the latest hit until the next one. Keeps the buff records
// it was told about by identity until their off message.
// Listens to MSG_GAME_PROCESS_CHANGE from creation (Awake) and to the two buff messages from
// Start, until destroyed. Main thread only.
#include <memory>
#include <vector>

#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "core/HitType.h"
#include "engine/base/Vector.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "engine/scene/ui/Text.h"

class Ball;
class BuffBase;

class AimOperate : public engine::Cloneable<AimOperate> {
public:
    static constexpr float AIM_LINE_LENGTH = 1.5f;
    static constexpr float ROTATE_SPEED_RATIO = 2.0f;
    static constexpr float kAimLineHeight = 1.6f;
    static constexpr float kBuffAimLineLength = 8;
    static constexpr float kBuffAimSpeedRatio = 3;
    static constexpr float kContinuousSeconds = 0.3f;  // a press sooner than this after a hit
    // Frame and step times are summed in doubles, and a day of summing drifts them by a few
    // microseconds: an interval within this of the limit counts as the limit itself.
    static constexpr float kClockSlack = 1e-4f;
    static constexpr float kCriticalDegrees = 1.5f;
    static constexpr float kLongHitDistance = 4;
    static constexpr float kRadToDeg = 57.29578f;

    AimOperate();

    [[nodiscard]] float ClickTime() const { return clickTime; }
    [[nodiscard]] const HitType* HitData() const { return hitData.get(); }

    void SetAimLineLength(float l);
    void SetAimRotateSpeed(float ratio);
    // Back to the normal line; its drawn size follows at the next step that may fire.
    void SetAimLineOrigin();

    void GameProcessChange(const ECPayload& o);
    void BuffOn(const ECPayload& o);
    void BuffOff(const ECPayload& o);

    void Awake() override;
    void Start() override;
    // The aiming step.
    void Update() override;
    void OnDestroy() override;

    // The angle in degrees between two vectors, 0 when either is (nearly) zero.
    [[nodiscard]] static float AngleBetween(engine::Vector3 a, engine::Vector3 b);

    engine::Ref<engine::GameObject> Ball;     // its world position starts and ends a launch
    engine::Ref<engine::GameObject> AimLine;  // its right axis is the fire direction
    engine::Ref<::Ball> BMove;
    engine::Curve AimTowards;                 // degrees about z over t
    float t = -9000;
    float aimLineLength = AIM_LINE_LENGTH;
    float aimLineSpeedRatio = ROTATE_SPEED_RATIO;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    engine::Ref<engine::SpriteRenderer> lineSpriteRenderer;
    engine::Ref<engine::Text> DebugText;
    float clickTime = 0;
    float timeInterval = 0;  // measured on the unrounded clock
    std::vector<const BuffBase*> listAimOperateWillHandleBuff;
    engine::Vector3 fireVector{};
    engine::Vector3 criticalVector{};
    engine::Vector3 ballStartPos{};
    std::shared_ptr<HitType> hitData;
    bool isMouseUp = true;

private:
    double mClickTimeAsDouble = 0;  // clickTime before its rounding to a float

    [[nodiscard]] bool RocketOn() const;
    void BuildHitData();
    void SetLineSize(engine::Vector2 size);
};
