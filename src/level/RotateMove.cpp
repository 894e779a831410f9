/*
 * Adds Speed to the local z angle read back each step, so turns add up.
 */
#include "level/RotateMove.h"

#include "engine/scene/GameObject.h"

void RotateMove::SetCenterPosition(engine::Vector3 v) {
    centerPos = v;
    transform().SetPosition(v);
}

void RotateMove::FixedUpdate() { transform().SetLocalEulerZ(transform().localEulerZ() + Speed); }
