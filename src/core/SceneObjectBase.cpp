#include "core/SceneObjectBase.h"

#include "engine/scene/GameObject.h"

SceneObjectBase* SceneObjectBase::Of(const engine::GameObject& object) {
    // A collider may sit on a child of the object that carries the kind (a ball's body, a piece
    // of a group); the nearest tagged ancestor is what touched.
    return object.GetComponentInParent<SceneObjectBase>();
}

bool SceneObjectBase::IsKind(const engine::GameObject& object, EnumClass::Scene_Object_Type kind) {
    const SceneObjectBase* tagged = Of(object);
    return tagged && tagged->ObjectType == kind;
}
