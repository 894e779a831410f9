#pragma once
// The rewards of a full power bar: the rocket and the aim pick-ups under one parent at the world
// origin, and the power bar that launches them. All tuning numbers are at the top of
// PickupsContent.cpp.
#include "content/GameSceneRefs.h"

namespace content {

// Builds "Buffs" at the origin with the rocket pick-up (a small rocket with fins and a flame,
// swaying on its curve) and the aim pick-up (a crosshair ring), both hidden; places
// PowerbarLogic on a root object of its own with the settings file's aim share; and points
// BuffLogic and PowerbarLogic at both pick-ups. After BuildPlayManagers.
void BuildPickups(GameSceneRefs& refs);

}  // namespace content
