#pragma once
// SceneObjectBase: the base of every play-field object the game reasons about (the ball, the
// diamonds, the obstacles, the pick-ups, the tools, the screen-edge colliders). It carries the
// object's kind tag, which contact handlers use to tell the ball and the diamonds apart, a
// recorded centre position, and CustomsDestroy, the end-of-life hook the scene object creator
// calls when it removes the object at the reset of a run.
//
// The base does nothing at start, per frame or when destroyed. A concrete class derives through
// the engine's copy helper, for example
//     class Ball : public engine::Cloneable<Ball, SceneObjectBase> { ... };
// Owns nothing. Main thread only.
#include <cstdint>

#include "engine/base/Vector.h"
#include "engine/scene/Component.h"

namespace EnumClass {

// The kind of a play-field object, set on its template; the game never changes it. Only
// E_Normal_Diamond_NeedEat, E_Main_Ball and the three tool kinds drive behaviour; the others
// are tags for completeness.
enum Scene_Object_Type : std::int32_t {
    E_NULL = 0,
    E_Side_Obstacle = 1,
    E_Normal_Diamond_NeedEat = 2,
    E_Main_Ball = 3,
    E_Up_Border = 4,
    E_Left_Border = 5,
    E_Right_Border = 6,
    E_Down_Border = 7,
    E_Square_Obstacle = 8,
    E_HalfCircle_Obstacle = 9,
    E_Door_Obstacle = 10,
    E_Buff_Rocket = 11,
    E_Buff_Aim = 12,
    E_Power_Tools = 13,
    E_Word_Tools = 14,
    E_Double_Tools = 15,
    E_Bullet_Tools = 16,
    E_MAX = 17,
};

}  // namespace EnumClass

class SceneObjectBase : public engine::Component {
public:
    EnumClass::Scene_Object_Type ObjectType = EnumClass::E_NULL;
    engine::Vector3 centerPos{};

    void SetPos(engine::Vector3 v) { centerPos = v; }
    [[nodiscard]] engine::Vector3 GetPos() const { return centerPos; }

    // Undo what the object registered while alive (as a rule its event-center listeners). Called
    // only by the scene object creator, right after it has asked the engine to destroy the
    // object, so the object is still intact here. The base does nothing.
    virtual void CustomsDestroy() {}

    // The scene object (the object itself or the nearest ancestor) a collider belongs to, or
    // null: contact handlers use it to learn what touched them.
    [[nodiscard]] static SceneObjectBase* Of(const engine::GameObject& object);
    [[nodiscard]] static bool IsKind(const engine::GameObject& object, EnumClass::Scene_Object_Type kind);
};
