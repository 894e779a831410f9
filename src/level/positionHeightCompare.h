#pragma once
// Orders two scene objects by world height: Compare gives -1 when x is lower, +1 when higher and
// 0 at the same height; the call operator is the matching "lower than" for std::sort. The sort
// is not stable, so objects at one height may come out in either order.
#include "core/SceneObjectBase.h"
#include "engine/scene/Ref.h"

class positionHeightCompare {
public:
    [[nodiscard]] static int Compare(const SceneObjectBase& x, const SceneObjectBase& y);
    [[nodiscard]] bool operator()(const engine::Ref<SceneObjectBase>& x, const engine::Ref<SceneObjectBase>& y) const;
};
