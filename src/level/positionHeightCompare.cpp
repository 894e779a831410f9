#include "level/positionHeightCompare.h"

#include "engine/scene/GameObject.h"

int positionHeightCompare::Compare(const SceneObjectBase& x, const SceneObjectBase& y) {
    const float hx = x.transform().position().y;
    const float hy = y.transform().position().y;
    if (hx < hy) return -1;
    if (hx > hy) return 1;
    return 0;
}

bool positionHeightCompare::operator()(const engine::Ref<SceneObjectBase>& x, const engine::Ref<SceneObjectBase>& y) const {
    // Absent entries never reach the sort (the creator drops them first); order them last anyway
    // so the ordering stays strict.
    const SceneObjectBase* a = x.Get();
    const SceneObjectBase* b = y.Get();
    if (!a || !b) return a && !b;
    return Compare(*a, *b) < 0;
}
