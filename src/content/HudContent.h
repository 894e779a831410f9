#pragma once
// The in-game texts that react to scoring, on the screen canvas: the score counter with its
// new-record marker, the best-score label, the pool of "+N" banners with HUDScoreLogic, the
// praise banner and the "+10" power banner. All tuning numbers are at the top of HudContent.cpp.
#include "content/GameSceneRefs.h"
#include "engine/scene/Ref.h"

class HUDScoreLogic;

namespace content {

// Builds the HUD under refs.hudLayer (made under refs.canvas, or a canvas of its own, when the
// lead has not made it yet; fills refs.hudLayer then). The counter is created before the best
// label, so its new-record marker compares with the best as stored before the label stores a
// new one; build this before any other best-score label of the scene for the same reason.
// HUDScoreLogic goes on a root object of its own (it survives scene loads).
engine::Ref<HUDScoreLogic> BuildHud(GameSceneRefs& refs);

}  // namespace content
