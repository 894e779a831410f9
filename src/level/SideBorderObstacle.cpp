#include "level/SideBorderObstacle.h"

#include "core/EC.h"
#include "engine/scene/GameObject.h"
#include "level/SceneObjectCreator.h"

void SideBorderObstacle::OnContactEnter(engine::Collider2D& other) {
    Obstacle::OnContactEnter(other);

    SceneObjectBase* touched = SceneObjectBase::Of(other.gameObject());
    if (!touched || touched->ObjectType != EnumClass::E_Normal_Diamond_NeedEat) return;
    // A diamond left behind the view goes to the top of the field at once.
    touched->gameObject().SetActive(false);
    SceneObjectCreator::Instance().reCreate(*touched);
    EC::Dispatch(MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND);
}
