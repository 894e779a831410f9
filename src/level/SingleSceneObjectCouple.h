#pragma once
// One entry of the creator's template list: which template to copy, how many copies, and what
// kind they are. Plain data set in the scene; it only points at the template.
#include <cstdint>

#include "core/SceneObjectBase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class SingleSceneObjectCouple {
public:
    std::int32_t InitNumber = 5;
    engine::Ref<engine::GameObject> ObjectNeedInit;  // copies are made under its own parent
    EnumClass::Scene_Object_Type E_SceneObjectType = EnumClass::E_NULL;
};
