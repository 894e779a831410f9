#pragma once
// BuffAim: the aim pick-up. Launched by a full power bar, it comes in from the side and wanders
// from random point to random point (1 unit a second) in a band above the ball, for 20
// seconds; then it drifts back out to the side, untouchable, and hides. The ball touching it
// while it wanders grants the aim buff (a new BuffAimData handed to BuffLogic).
//
// One per scene, reused for every launch; its object is active while it wanders or drifts out.
// Reads the main camera's size and the screen's shape for the width it wanders in. Reports
// every state change through BuffObject's callback and clears it when destroyed. Owns nothing.
// Main thread only.
#include "engine/base/Vector.h"
#include "powerups/BuffObject.h"

enum class E_Buff_Aim_State : int { E_Move_Normal = 0, E_Move_Out = 1, E_Move_Out_Over = 2, E_NONE = 3 };

class BuffAim : public engine::Cloneable<BuffAim, BuffObject> {
public:
    static constexpr float POSX = 4.0f;  // x of the side resting points
    static constexpr float T = 20.0f;    // seconds a launch wanders

    engine::Vector2 leftDown{0, 0};
    engine::Vector2 rightUp{0, 0};
    engine::Vector2 target{0, 0};
    float period = 20;
    float needPosY = 0;  // lower edge of the wandering band
    E_Buff_Aim_State aimState = E_Buff_Aim_State::E_Move_Out_Over;

    BuffAim() { ObjectType = EnumClass::E_Buff_Aim; }

    [[nodiscard]] E_Buff_Aim_State GetAimState() const { return aimState; }
    // Prepares a launch: the visible range, the band above the ball, the side entry, a target.
    void SetStartY();
    // Hidden (and reset to 20 s at the side) from E_Move_Out_Over up, shown otherwise; the
    // callback hears every call, also to the same state.
    void SetState(E_Buff_Aim_State e);

    // The visible area around the world origin, from the main camera and the screen's shape.
    void CalRange();
    // Draws the next wander target: in the visible width, in the band, 2 or more from the ball.
    void RandomPos();

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

private:
    // One step toward target at 1 unit a second; returns the distance before the step.
    float MoveTowardTarget();
};
