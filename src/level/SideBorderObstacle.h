#pragma once
// SideBorderObstacle: a screen-edge border (left, right, bottom). A ball that touches it fails
// the run; a diamond that touches it is recycled at once to the next free slot, and
// MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND tells the rocket's auto-move to pick a new target.
// The border object must be a mover (carry a Rigidbody2D) to meet the diamonds.
#include "level/Obstacle.h"

class SideBorderObstacle : public engine::Cloneable<SideBorderObstacle, Obstacle> {
protected:
    void OnContactEnter(engine::Collider2D& other) override;
};
