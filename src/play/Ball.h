#pragma once
// Ball: the player's ball. It does not decide where to go: it flies in a straight line along
// the direction others give it (the aiming code on a tap, the auto-move during a rocket), at
// a speed shaped by a curve over the time since that direction was set, and stops when told.
// Every step in which it moves it announces that with MSG_GAME_PROCESS_CHANGE. It also owns
// its reactions to buffs (bigger, aim, rocket) and the invincibility after a rebirth or a
// rocket (the TimeManager timer "Inv").
//
// Points at (never owns) its trail, its visible body, the glow and the floating text, all set
// on its template; any of them may be unset. Keeps the buff records it was told about by
// identity until their off message. The rocket's AutoGaming component is attached to the
// ball's object at rocket-on and destroyed at rocket-off.
// Listens to MSG_GAME_BUFF_ON, MSG_GAME_BUFF_OFF and MSG_GAME_PROCESS_CHANGE from Start until
// destroyed. Main thread only.
#include <vector>

#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "core/SceneObjectBase.h"
#include "engine/base/Vector.h"
#include "engine/math/Curve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "play/E_Ball_State.h"

class BuffBase;
class InvincibleColorTransition;
class InvincibleHUD;

class Ball : public engine::Cloneable<Ball, SceneObjectBase> {
public:
    static constexpr float kMoveSpeed = 10;         // world units per second in E_Move
    static constexpr float kAutoMoveSpeed = 9;      // in E_Auto_Move
    static constexpr float kShakeThreshold = 0.22f; // auto-move speed factor below which the camera shakes
    static constexpr float kShakeDivisor = 15;
    static constexpr float kInvincibleSeconds = 4;
    static constexpr const char* kInvTimer = "Inv";
    static constexpr engine::Vector3 kNormalScale{0.5f, 0.5f, 1};
    static constexpr engine::Vector3 kBiggerScale{1.2f, 1.2f, 1};

    Ball();

    [[nodiscard]] E_Ball_State Ball_State() const { return e_Ball_State; }
    // World position of the diamond hit last; the diamond writes it just before it announces
    // the hit.
    [[nodiscard]] engine::Vector3 JustHitDiamondPos() const { return justHitDiamondPos; }
    void SetJustHitDiamondPos(engine::Vector3 v) { justHitDiamondPos = v; }

    // New direction (only its direction matters), t = 0, then one StepMotion at once.
    void SetSpeedVector(engine::Vector2 v);
    // New state, then one StepMotion at once.
    void SetBallState(E_Ball_State e);
    // The motion step: the engine runs it every frame; the setters above, the aim buff and the
    // tools (which write E_Stop into e_Ball_State first) run it directly.
    void StepMotion();

    void GameProcessChange(const ECPayload& o);
    void BuffOn(const ECPayload& o);
    void BuffOff(const ECPayload& o);
    // Callback of the "Inv" timer: invincibility ends.
    void OnInvicibleOff();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Vector2 moveVector{};
    E_Ball_State e_Ball_State = E_Ball_State::E_Stop;
    engine::Ref<engine::GameObject> GPartEfx;  // trail, shown while moving
    engine::Ref<engine::GameObject> GSelf;     // the visible body
    std::vector<const BuffBase*> listBallWillHandleBuff;
    engine::Curve SpeedRatio;
    engine::Curve AutoGameSpeedRatio;
    float t = 0;
    bool IsInvinsible = false;
    engine::Ref<InvincibleColorTransition> ColorTrans;
    engine::Ref<InvincibleHUD> InvincibleHUDTrans;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    engine::Vector3 justHitDiamondPos{};
    engine::Vector3 deltaShakePos{};

private:
    void StartInvincibleTimer();
    void SetTrailActive(bool active);
};
