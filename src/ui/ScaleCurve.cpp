/*
 * Reads the curve at the shared game time, not at time since showing, so elements with equal
 * curves scale in step.
 */
#include "ui/ScaleCurve.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

void ScaleCurve::Update() {
    transform().SetLocalScale(engine::Vector3::One() * AnimationScaleAll.Evaluate(engine::Time::time()));
}
