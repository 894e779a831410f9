#include "fx/BallLoadingMove.h"

#include <algorithm>

#include "engine/scene/Transform.h"

void BallLoadingMove::SetValue(float f) { targetPosY = 10 * f - 5; }

void BallLoadingMove::Update() {
    engine::Transform& tr = transform();
    engine::Vector3 pos = tr.position();
    // A fixed step of 0.1 as a share of the way left: the whole way once it is closer than
    // that, nothing when the target is below (the share comes out negative and is clamped).
    const float a = std::clamp(2 * 0.05f / (targetPosY - pos.y), 0.0f, 1.0f);
    const engine::Vector3 target{pos.x, targetPosY, pos.z};
    tr.SetPosition(pos + (target - pos) * a);
}
