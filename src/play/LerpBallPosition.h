#pragma once
// LerpBallPosition: glides its object to a target point and, on arrival, disables itself and
// announces that the ball may be fired again (e_OnAfterHitDiamond_Normal), after calling the
// optional arrival callback with that state.
//
// A small helper component; owns its callback. Main thread only.
#include <functional>

#include "core/EnumClass.h"
#include "engine/base/Vector.h"
#include "engine/scene/Component.h"

class LerpBallPosition : public engine::Cloneable<LerpBallPosition> {
public:
    static constexpr float kArriveDistance = 0.01f;
    static constexpr float kGlideRate = 20;

    engine::Vector3 position_T;
    std::function<void(EnumClass::E_Game_Processs)> OnThisBallToPos;

    // New target and callback (an empty callback is allowed).
    void SetPos(engine::Vector3 posT, std::function<void(EnumClass::E_Game_Processs)> a);

    void Update() override;
};
