/*
 * Recomputes x from total game time rather than adding steps, so uneven frames cause no drift.
 */
#include "level/LeftRightMove.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void LeftRightMove::Update() {
    const float x = centerPos.x + PositionCurveX.Evaluate(speedRatio * engine::Time::time() * speed);
    transform().SetPosition({x, transform().position().y, 0});
}
