#pragma once
// SceneObjectCreator: makes the run's diamonds and tools from the templates of SceneObjectPool,
// lays the diamonds out in pictures one above the other (each picture 6 units above the one
// before, its slots filled in table order), and moves each diamond that has been hit to the
// next free slot, so a fixed set of diamonds keeps the endless field filled. Each new picture
// gets a random type and is announced with MSG_START_A_NEW_DIAMOND_PIC (the obstacle logic
// places obstacles for it). At a run reset it destroys every diamond and tool of the run.
//
// Owns the lists of the run's diamonds and tools (handles; the scene owns the objects) and
// destroys those objects in ClearSceneThings. A plain Singleton living for the whole program;
// main thread only, with a running SceneRuntime.
#include <cstdint>
#include <vector>

#include "core/SceneObjectBase.h"
#include "core/Singleton.h"
#include "engine/scene/Ref.h"
#include "level/ConfigData.h"
#include "level/SingleSceneObjectCouple.h"

class BuffObject;
class DiamondNeedEat;

class SceneObjectCreator : public Singleton<SceneObjectCreator> {
public:
    std::vector<SingleSceneObjectCouple> objectNeedFirstCreate;
    std::vector<engine::Ref<SceneObjectBase>> ListRunTimeDiamond;  // creation order until sorted
    std::vector<engine::Ref<SceneObjectBase>> ListRunTimeTools;
    std::vector<engine::Ref<BuffObject>> ListBuffObject;           // not used
    std::int32_t bigDiamodPicIndex = -1;
    std::int32_t radIndex = 0;
    std::int32_t nowIndexInCurrentPicList = -1;
    std::vector<ConfigData::DiamondPosData> listNowPicDiamondPos;

    // At the start transition: copies every template of the pool, lays out the diamonds from
    // picture 0, then sends e_After_Start.
    void CreateThingsFirst();
    // At a run reset: destroys every diamond and tool of the run (end of frame) and calls their
    // CustomsDestroy. The picture state stays until the next CreateThingsFirst.
    void ClearSceneThings();
    // Moves a diamond to the next free slot (starting a new picture when needed); anything that
    // is not a diamond is left alone.
    void reCreate(SceneObjectBase& g);
    void RecycleObject(SceneObjectBase& g) { reCreate(g); }

    [[nodiscard]] std::vector<engine::Ref<SceneObjectBase>>& GetAllRunDiamondBeforeSort() { return ListRunTimeDiamond; }
    // Sorts the diamond list itself by world height, lowest first, and returns it.
    std::vector<engine::Ref<SceneObjectBase>>& GetAllRunDiamondAfterSort();
    [[nodiscard]] std::vector<engine::Ref<SceneObjectBase>>& GetAllPowerToolsBeforeSort() { return ListRunTimeTools; }

    // Shows one random obstacle of the diamond's attached list at the diamond (the others are
    // hidden). The running game attaches none.
    void ArrangeObstacleSingle(DiamondNeedEat& d);

private:
    friend class Singleton<SceneObjectCreator>;
    SceneObjectCreator() = default;

    void PlaceInNextSlot(SceneObjectBase& g);
    // False when the drawn picture has no slots (the tables are not filled yet).
    bool StartNewPicture();

    bool reportedNoPictures_ = false;  // one error line per outage, not one per diamond
};
