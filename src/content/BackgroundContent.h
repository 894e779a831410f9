#pragma once
// The play field's background and the sparkles a critical hit sends to the score counter.
// All tuning numbers are at the top of BackgroundContent.cpp.
#include "content/GameSceneRefs.h"
#include "content/LevelContent.h"

namespace content {

// A root object whose sprite fills the view behind everything: a gradient from the tint down to
// a darker shade, darker still around the ball, with BackgroundColorLogic easing its tint and
// darkening. The camera's flat colour stays behind it as the fallback.
engine::GameObject& BuildBackground();

// Adds to the critical hit effect's template a burst of sparkles that fly from the diamond to
// the score counter (a ParticalWayPoints aimed at the counter's rectangle), and keeps the effect
// shown long enough for their flight. Build after the HUD (the counter) and before the scene's
// objects wake (the effect pool copies the template then).
void BuildCriticalSparkles(const GameSceneRefs& refs, const LevelRefs& level);

}  // namespace content
