#pragma once
// The player's side of the game scene: the ball under its parent at (0, -2, 0) with its body,
// trail, invincibility glow and floating word; the aiming component with its dotted aim line;
// and the two managers of the play, the score and the buffs. All tuning numbers are at the top
// of BallContent.cpp.
#include "content/GameSceneRefs.h"
#include "engine/scene/Ref.h"

class AimOperate;
class Ball;

namespace content {

// Builds the ball's parent "BallRoot" at (0, -2, 0) (refs.ballRoot) and the ball "Ball" at its
// origin (refs.ball): tagged E_Main_Ball, a mover with a circle collider, its speed curves, the
// visible body (GSelf), a short trail (GPartEfx), the glow and the floating word. The word goes
// under refs.bannerLayer, else refs.hudLayer, else refs.canvas, else a canvas of its own
// (filling refs.canvas).
// GameMain's MainBall is not set here: point it at the returned ball.
engine::Ref<Ball> BuildBall(GameSceneRefs& refs);

// Builds "Aim" (refs.aim) with AimOperate and its swing curve, and the dotted aim line as a
// child of the ball, pivoted at the ball's centre. Needs refs.ball (BuildBall first); without
// it the component is built unwired and never fires.
engine::Ref<AimOperate> BuildAim(GameSceneRefs& refs);

// Places ScoreCalculate and BuffLogic on root objects of their own, so both hear the run from
// its first state (each survives scene loads).
void BuildPlayManagers(GameSceneRefs& refs);

}  // namespace content
