#pragma once
// CameraMoveLogic: everything the main camera does during a run. It follows the ball vertically
// (x stays 0, depth -10), zooms to a visible width of 5 units (6 units of half-height while the
// rocket flies), rolls the view and the side colliders by the ball's horizontal offset once the
// run has a point, shakes on stops, failures and critical hits, flashes the highlight on
// critical hits, and while the ball rests raises a dead line: the camera creeps upward faster
// and faster, and after 2.5 s the overlay turns from its normal towards its danger tint.
//
// Sits on the main camera's object. Points (Refs) at the ball's object, the highlight and
// overlay sprites and the objects that roll with the view; a missing one is skipped. The buff
// records it keeps are identities only (never read after their messages), owned by BuffLogic.
// Listens from Start until destroyed: MSG_GAME_PROCESS_CHANGE, MSG_GAME_BUFF_ON,
// MSG_GAME_BUFF_OFF, MSG_HIT_DATA. StepCamera runs every frame and once more inside every
// process message. Main thread only.
#include <vector>

#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "core/GameMain.h"
#include "engine/base/Vector.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/draw/SpriteRenderer.h"

class BuffBase;

class CameraMoveLogic : public engine::Cloneable<CameraMoveLogic> {
public:
    static constexpr float SHAKERPERIODTIME_NORMAL = 0.12f;
    static constexpr float SHAKERPERIODTIME_BIG = 0.25f;
    // The calm shake divisor: the offset is a point of the unit disc divided by it.
    static constexpr float kCalmShakeDivisor = 15;
    // At a stop the divisor drops to 12 - d (d: distance from rest) so a far camera shakes
    // harder. 12 units or more from rest that would be zero or negative, an infinite or
    // mirrored shake; it never goes below this, so the shake stays within a quarter unit.
    static constexpr float kMinShakeDivisor = 4;
    static constexpr float kCameraDepth = -10;
    // Half the visible width the view settles to, and the half-height while the rocket flies.
    static constexpr float kHalfVisibleWidth = 2.5f;
    static constexpr float kRocketOrthoSize = 6;
    static constexpr float kBloodDelaySeconds = 2.5f;

    // A buff that changes the camera, kept by identity with what it was when it came on.
    struct HeldBuff {
        const BuffBase* record = nullptr;
        bool rocket = false;
    };

    engine::Ref<engine::GameObject> Ball;  // the ball's object; its transform is followed
    engine::Ref<engine::SpriteRenderer> HighLightEffect;
    engine::Ref<engine::SpriteRenderer> BloodEffect;
    engine::Color BloodEffectNormal{0, 0, 0, 0.5f};
    engine::Color BloodEffectBlood{1, 0, 0, 0.5f};
    engine::Curve CurveBooldEffecTrans;  // waiting seconds -> 0..1 towards the danger tint
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    engine::Curve CurveCameraMove;  // seconds of flight -> follow speed
    float t = 0;
    std::vector<HeldBuff> listAimOperateWillHandleBuff;
    engine::Vector3 deltaShakePos;
    float shakeTime = 0;
    float cameraPosY = GameMain::BALL_POS_Y_NUM;
    std::vector<engine::Ref<engine::GameObject>> SideColliders;  // roll with the view
    engine::Color hiLightSourceColor = engine::Color::White();
    float needZ = 0;
    bool isInPosThisStop = false;
    float deadLineMoveT = 0;
    float shakeBydisParms = kCalmShakeDivisor;
    float cacheShakeP = kCalmShakeDivisor;

    void Start() override;
    void Update() override { StepCamera(); }
    void OnDestroy() override;

    // The camera step; see the class comment.
    void StepCamera();
    // A short calm shake (the bullet tool asks for it).
    void SetCameraShakeNormal();
    // Where the camera rests for the ball as it is now: (0, ball y + cameraPosY, -10).
    [[nodiscard]] engine::Vector3 RestPosition() const;

    void GameProcessChange(const ECPayload& o);
    void BuffOn(const ECPayload& o);
    void BuffOff(const ECPayload& o);
    void onCriticalHit(const ECPayload& o);

private:
    // Moves the camera the fraction clamp(k, 0, 1) of the way to its resting place.
    void Follow(float k);
    void StepStop(float dt);
    void StepZoom(float dt);
    void StepRoll(float dt);
    void StepShake(float dt);
    [[nodiscard]] bool HasRocket() const;
    void SetOverlay(engine::Color c);
};
