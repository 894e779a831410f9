#pragma once
// The level of the game scene: the diamond pictures, the diamond template and the creator's pool
// list, the two hit effects and their pool manager, the obstacle groups with the obstacle logic,
// and the start seam of GameMain that runs the creator's first creation. Tuning numbers are in
// content/LevelTuning.h.
#include <vector>

#include "content/GameSceneRefs.h"
#include "core/SceneObjectBase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class ObjectPoolManager;
class ObstacleLogic;
class SceneObjectPool;

namespace content {

// What the level builder made.
struct LevelRefs {
    engine::Ref<engine::GameObject> field;            // "Level": parent of diamonds and groups
    engine::Ref<engine::GameObject> diamondTemplate;  // inactive; the creator copies it
    engine::Ref<SceneObjectPool> pool;
    engine::Ref<ObjectPoolManager> effects;
    engine::Ref<ObstacleLogic> obstacles;
    std::vector<engine::Ref<engine::GameObject>> groups;  // in placement order, all hidden
};

// Builds the whole level. Needs refs.ball (the diamonds point at it; build the ball first).
// The managers go on root objects of their own (they keep themselves across scene loads).
// Fills the picture tables at once unless the loading scene has, so a game scene opened
// without the loading scene plays.
LevelRefs BuildLevel(GameSceneRefs& refs);

// The pieces BuildLevel uses, for tests and for other scenes.
// An inactive diamond template under `parent`, pointing at `ball` (may be null: no hits then).
engine::GameObject& BuildDiamondTemplate(engine::GameObject& parent, engine::GameObject* ball);
// The two inactive hit-effect templates under `parent` and the manager that pools them.
ObjectPoolManager& BuildHitEffects(engine::GameObject& parent);
// The obstacle groups under `parent`, hidden, fairest first (defined in LevelObstacleContent.cpp).
std::vector<engine::Ref<engine::GameObject>> BuildObstacleGroups(engine::GameObject& parent);

// Makes `border` a screen-edge obstacle for the side collider: E_Left_Border, E_Right_Border and
// E_Down_Border get a SideBorderObstacle (fails the ball, recycles diamonds), E_Up_Border a plain
// Obstacle (fails the ball only, so a climbing camera never pushes the field ahead). Adds the
// Rigidbody2D that lets a border meet the diamonds; call it before the border's collider is
// enabled (while the scene is being built). Any other kind adds nothing.
void AddBorderObstacle(engine::GameObject& border, EnumClass::Scene_Object_Type side);

// Points GameMain's start seam at the creator's first creation.
void ConnectCreatorToGameMain();

}  // namespace content
