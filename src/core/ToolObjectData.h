#pragma once
// The records of tool hits. ToolObjectData is the base, with no fields; its one kind is
// PowerToolData, made by the power tool once per hit and sent by reference with MSG_HIT_TOOLS.
// The sender owns the record; listeners only read it during that dispatch.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class ToolObjectData {
public:
    virtual ~ToolObjectData() = default;
};

class PowerToolData : public ToolObjectData {
public:
    // The power this hit adds to the bar, 0.01 to 1.
    [[nodiscard]] float PowerValue() const { return f__; }
    void SetPowerValue(float f) { f__ = f; }
    // The tool that was hit: its position places the floating "+N".
    [[nodiscard]] const engine::Ref<engine::GameObject>& ToolObject() const { return gToolObject__; }
    void SetObject(engine::Ref<engine::GameObject> g) { gToolObject__ = g; }

private:
    float f__ = 0;
    engine::Ref<engine::GameObject> gToolObject__;
};
