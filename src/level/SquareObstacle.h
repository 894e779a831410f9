#pragma once
// SquareObstacle: a square piece. Fails the ball like any obstacle unless the ball is invincible,
// which passes through. The bullet tool knocks square pieces out (deactivates them); the obstacle
// logic brings them back when it shows the group again.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "level/Obstacle.h"

class SquareObstacle : public engine::Cloneable<SquareObstacle, Obstacle> {
public:
    bool IsUsed = false;  // not used
    engine::Ref<engine::GameObject> ObsRoot;

    // Hides ObsRoot (nothing calls it in the running game).
    void CustomsActiveOff();

protected:
    void OnContactEnter(engine::Collider2D& other) override;
};
