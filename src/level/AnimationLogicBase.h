#pragma once
// AnimationLogicBase: the shared base of the obstacle movers LeftRightMove, RotateMove and
// SwingMove: a speed factor and a centre position the obstacle pieces can set. Movers drive only
// their own object's transform, run whenever their object is active, and ignore the game's
// process state. A concrete mover derives through the engine's copy helper:
//     class RotateMove : public engine::Cloneable<RotateMove, AnimationLogicBase> { ... };
#include "engine/base/Vector.h"
#include "engine/scene/Component.h"

class AnimationLogicBase : public engine::Component {
public:
    float speed = 1;
    engine::Vector3 centerPos{};

    [[nodiscard]] float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    // Stores the centre; the movers that need it also move their object there.
    virtual void SetCenterPosition(engine::Vector3 v) { centerPos = v; }
};
