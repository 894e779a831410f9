#pragma once
// SceneObjectPool: the scene's list of what the scene object creator makes at the start of a
// run (one couple for the diamonds, one for each tool), read in order. The scene places it and
// fills the list; a ComponentSingleton. Main thread only.
#include <vector>

#include "core/ComponentSingleton.h"
#include "level/SingleSceneObjectCouple.h"

class SceneObjectPool : public ComponentSingleton<SceneObjectPool> {
public:
    std::vector<SingleSceneObjectCouple> ListObjectNeedPreInit;

    [[nodiscard]] const std::vector<SingleSceneObjectCouple>& GetObject() const { return ListObjectNeedPreInit; }
};
