#pragma once
// A marker component of the play field; it has no behaviour and carries nothing.
#include "engine/scene/Component.h"

class SceneThingsMoveLogic : public engine::Cloneable<SceneThingsMoveLogic> {};
