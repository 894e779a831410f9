#pragma once
// BuffRocket: the rocket pick-up. Launched by a full power bar from just above the ball, it
// climbs 0.25 units a second along a sideways curve for 4 units of height, pointing where it
// moves, and then leaves the field. The ball touching it while it climbs grants the rocket buff
// (a new BuffRocketData handed to BuffLogic).
//
// One per scene, reused for every launch; its object is active exactly while it climbs. Its
// height is written to its local position (the scene puts its parent at the world origin),
// while the launch height comes from the ball's world height. Reports every state change
// through BuffObject's callback and clears it when destroyed. Owns nothing. Main thread only.
#include "engine/math/Curve.h"
#include "powerups/BuffObject.h"

enum class E_Buff_Rocket_State : int { E_Move_Normal = 0, E_Move_Out = 1, E_NONE = 2 };

class BuffRocket : public engine::Cloneable<BuffRocket, BuffObject> {
public:
    // Height the rocket climbs per second, and how far it climbs before it leaves.
    static constexpr float kClimbSpeed = 0.25f;
    static constexpr float kClimbHeight = 4;

    engine::Curve AnimationMove1;  // sideways offset as a function of height
    float t = 0;                   // current height
    float cacheOriT = 0;           // height at launch
    E_Buff_Rocket_State rocketState = E_Buff_Rocket_State::E_Move_Out;

    BuffRocket() { ObjectType = EnumClass::E_Buff_Rocket; }

    [[nodiscard]] E_Buff_Rocket_State GetRocketState() const { return rocketState; }
    // The launch height from the ball's world height: y + 5, cut to a whole even number
    // toward zero (3.7 and 4.2 give 8, -7.5 gives -2).
    void SetStartY(float y);
    // Active exactly in E_Move_Normal; the callback hears every call, also to the same state.
    void SetState(E_Buff_Rocket_State e);

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;
};
