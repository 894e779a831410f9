#pragma once
// BallLoadingMove: the loading screen's ball, climbing with the load progress. SetValue turns
// the progress (0 to 1) into a height from -5 to 5; every frame the ball climbs towards it by
// at most 0.1 world units, snaps to it when closer, and never moves down. Moves its own object
// only. Main thread only.
#include "engine/scene/Component.h"

class BallLoadingMove : public engine::Cloneable<BallLoadingMove> {
public:
    void SetValue(float f);
    void Update() override;

    float targetPosY = -6;
};
