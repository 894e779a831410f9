#pragma once
// The in-game texts that react to scoring, on the screen canvas: the score counter with its
// new-record marker, the best-score label, the pool of "+N" banners with HUDScoreLogic, the
// praise banner and the "+10" power banner. All tuning numbers are at the top of HudContent.cpp.
#include "content/GameSceneRefs.h"
#include "content/ScreensContent.h"
#include "engine/scene/Ref.h"

class HUDScoreLogic;

namespace content {

// Builds the HUD under refs.hudLayer (made under refs.canvas, or a canvas of its own, when the
// lead has not made it yet; fills refs.hudLayer then). The counter is created before the best
// label, so its new-record marker compares with the best as stored before the label stores a
// new one; build this before any other best-score label of the scene for the same reason.
// HUDScoreLogic goes on a root object of its own (it survives scene loads).
// The banners go under refs.bannerLayer (made here when missing); the floating word that the
// ball's builder puts there joins their layout.
engine::Ref<HUDScoreLogic> BuildHud(GameSceneRefs& refs);

// The HUD layer and, under it, the banner layer, each with the canvas group through which
// the run's views are hidden off the run. Fills refs.hudLayer and refs.bannerLayer; keeps
// layers already made.
void MakeBannerLayer(GameSceneRefs& refs);

// After the screens: the banners keep off the pause button, and the HUD hides while the title,
// the result card, the rebirth offer or the pause panel shows (RunViews).
void ConnectHudToScreens(GameSceneRefs& refs, const ScreensRefs& screens);

}  // namespace content
