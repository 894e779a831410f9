/*
 * Moves the saw once across the view in a straight line, between two viewport corners that Start
 * turns into world points. The points are taken once, so the path does not follow the camera
 * afterwards.
 */
#include "level/ObstacleSaw.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/Camera.h"

namespace {

constexpr float kCrossingSeconds = 3;

std::string PointText(engine::Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

}  // namespace

void ObstacleSaw::Start() {
    moveLogic = engine::Ref<RotateMove>(GetComponent<RotateMove>());
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        t = 2;  // no view to cross: stay put
        return;
    }
    starPos = camera->ViewportToWorldPoint({1, 1, 1});
    endPos = camera->ViewportToWorldPoint({0, 0, 0});
    engine::Log::Error(PointText(starPos), engine::LogTag::NotAnError);
    engine::Log::Error(PointText(endPos), engine::LogTag::NotAnError);
}

void ObstacleSaw::Update() {
    if (t > 1) return;
    t += engine::Time::deltaTime() / kCrossingSeconds;
    // The last step can carry t past 1; the clamp ends the move exactly on endPos, and the next
    // Update returns early.
    transform().SetPosition(engine::Mathf::Lerp(starPos, endPos, engine::Mathf::Clamp01(t)));
}
