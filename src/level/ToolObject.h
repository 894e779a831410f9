#pragma once
// ToolObject: the base of the three bonus tools (power, word, bullet). The scene object creator
// calls Init once on every tool copy it makes, before it hides the copy; the base does nothing.
// A tool derives through the engine's copy helper:
//     class PowerToolsObject : public engine::Cloneable<PowerToolsObject, ToolObject> { ... };
#include "core/SceneObjectBase.h"

class ToolObject : public SceneObjectBase {
public:
    virtual void Init() {}
};
