#pragma once
// Where a bonus tool hangs: a random point a little above the ball, drawn again while it lands
// too close to something already in the field. A crowded field may leave no free point at all,
// so the draws are capped; when the cap is reached the tool does not show this time.
#include <functional>
#include <optional>

#include "engine/base/Vector.h"

namespace engine {
class Collider2D;
}
class Ball;

namespace tool_place {

// Enough that a field with any free room finds it; few enough that a full one costs nothing.
inline constexpr int kMaxDraws = 64;

struct Band {
    float xMin, xMax;  // world x
    float yMin, yMax;  // above the ball's world y
};

// A point (x in the band, y = ballY + the band's height), z 0, that `crowded` accepts, or none
// after kMaxDraws refusals (one information line naming `who`).
std::optional<engine::Vector3> Draw(float ballY, const Band& band, const std::function<bool(engine::Vector3)>& crowded,
                                    const char* who);

// True when a diamond of the run lies less than `distance` from v (in x and y).
bool NearADiamond(engine::Vector3 v, float distance);
// Draw in the band above `ball`, kept `clearance` from every diamond; none without a ball.
std::optional<engine::Vector3> DrawClearOfDiamonds(const Ball* ball, const Band& band, float clearance, const char* who);

// Distance in x and y only.
float FlatDistance(engine::Vector3 a, engine::Vector3 b);

// True when the collider belongs to the ball's object (its collider may sit on a child).
bool IsTheBall(const engine::Collider2D& other, const Ball* ball);
}  // namespace tool_place
