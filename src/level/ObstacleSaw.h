#pragma once
// ObstacleSaw: a saw that crosses the view once when it first starts, in 3 seconds, from the
// main camera's top-right corner to its bottom-left corner (both logged), then stays there.
// The RotateMove on its object spins it.
#include "engine/base/Vector.h"
#include "engine/scene/Ref.h"
#include "level/Obstacle.h"
#include "level/RotateMove.h"

class ObstacleSaw : public engine::Cloneable<ObstacleSaw, Obstacle> {
public:
    engine::Ref<RotateMove> moveLogic;
    engine::Vector3 starPos{};
    engine::Vector3 endPos{};
    float t = 0;

    void Start() override;
    void Update() override;
};
