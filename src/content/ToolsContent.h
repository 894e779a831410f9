#pragma once
// The three bonus tools of the game scene: the power target, the word tool with its four letter
// pick-ups and the on-screen letter display L I F E, and the turret with its bullets, backdrop,
// bursts and pulse. Each tool is an inactive template under the level's field; its couple joins
// the creator's template list with the number of copies a run holds.
#include "content/GameSceneRefs.h"
#include "content/LevelContent.h"

namespace content {

// How many copies of each tool a run holds. The word tool keeps the letters of the run, and
// the display shows one word, so it has one copy.
inline constexpr int kPowerToolCopies = 3;
inline constexpr int kWordToolCopies = 1;
inline constexpr int kBulletToolCopies = 2;

// Needs refs.ball, refs.camera and refs.hudLayer (the letter display goes there) and the
// level's field and pool. Appends the three couples to the pool's list.
void BuildTools(GameSceneRefs& refs, const LevelRefs& level);

}  // namespace content
