/*
 * Picks hanging places by drawing at random and rejecting crowded points, and tells whether a
 * collider is the ball's. DrawClearOfDiamonds feeds Draw the ball's height and a test built on
 * NearADiamond; an empty result tells the caller to skip this showing.
 */
#include "powerups/ToolPlace.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/physics/Collider2D.h"
#include "level/SceneObjectCreator.h"
#include "play/Ball.h"

namespace tool_place {

std::optional<engine::Vector3> Draw(float ballY, const Band& band, const std::function<bool(engine::Vector3)>& crowded,
                                    const char* who) {
    for (int i = 0; i < kMaxDraws; ++i) {
        const float x = engine::Random::Range(band.xMin, band.xMax);
        // With the ball at y 10 and a band of 1.5 to 4.5, y falls between 11.5 and 14.5.
        const float y = ballY + engine::Random::Range(band.yMin, band.yMax);
        const engine::Vector3 v{x, y, 0};
        if (!crowded || !crowded(v)) return v;
    }
    // who must not be null, since a std::string is built from it.
    engine::Log::Info(std::string(who) + ": no free place, not shown this time");
    return std::nullopt;
}

float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool NearADiamond(engine::Vector3 v, float distance) {
    // Strictly less: a diamond exactly at distance does not count, and empty references are
    // skipped.
    for (const auto& d : SceneObjectCreator::Instance().ListRunTimeDiamond)
        if (const SceneObjectBase* diamond = d.Get(); diamond && FlatDistance(diamond->transform().position(), v) < distance)
            return true;
    return false;
}

std::optional<engine::Vector3> DrawClearOfDiamonds(const Ball* ball, const Band& band, float clearance, const char* who) {
    if (!ball) return std::nullopt;
    return Draw(ball->transform().position().y, band,
                [clearance](engine::Vector3 p) { return NearADiamond(p, clearance); }, who);
}

bool IsTheBall(const engine::Collider2D& other, const Ball* ball) {
    if (!ball) return false;
    // Compares addresses on the way up, so a collider on a parent of the ball does not match.
    for (const engine::Transform* t = &other.gameObject().transform(); t; t = t->parent())
        if (&t->gameObject() == &ball->gameObject()) return true;
    return false;
}

}  // namespace tool_place
