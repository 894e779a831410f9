/*
 * Fills a run with copies of the pool's templates and deals the diamonds into picture slots. First
 * layout and later recycling share PlaceInNextSlot, which walks listNowPicDiamondPos with
 * nowIndexInCurrentPicList and draws a new picture when the slots run out. CreateThingsFirst
 * resets that picture state but only appends to the run lists, so ClearSceneThings belongs between
 * two runs. New pictures are announced in the middle of a placement, so listeners can re-enter
 * this code.
 */
#include "level/SceneObjectCreator.h"

#include <algorithm>
#include <string>

#include "core/EC.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "level/DiamondNeedEat.h"
#include "level/Obstacle.h"
#include "level/ObstaclePosData.h"
#include "level/SceneObjectPool.h"
#include "level/ToolObject.h"
#include "level/positionHeightCompare.h"

namespace {

// A null result also tells CreateThingsFirst that the kind is not a tool. The copy number follows
// the prefix directly, giving "ToolPower 0" but "ToolBullet0".
const char* ToolNamePrefix(EnumClass::Scene_Object_Type kind) {
    switch (kind) {
        case EnumClass::E_Power_Tools: return "ToolPower ";
        case EnumClass::E_Word_Tools: return "ToolWord ";
        case EnumClass::E_Bullet_Tools: return "ToolBullet";
        default: return nullptr;
    }
}

void DropAbsent(std::vector<engine::Ref<SceneObjectBase>>& list) {
    std::erase_if(list, [](const engine::Ref<SceneObjectBase>& r) { return !r; });
}

}  // namespace

void SceneObjectCreator::CreateThingsFirst() {
    objectNeedFirstCreate = SceneObjectPool::Instance().GetObject();

    for (const SingleSceneObjectCouple& couple : objectNeedFirstCreate) {
        const engine::GameObject* tpl = couple.ObjectNeedInit.Get();
        if (!tpl) continue;
        const bool isDiamond = couple.E_SceneObjectType == EnumClass::E_Normal_Diamond_NeedEat;
        const char* toolPrefix = ToolNamePrefix(couple.E_SceneObjectType);
        if (!isDiamond && !toolPrefix) continue;

        // A zero or negative InitNumber makes no copies.
        for (std::int32_t j = 0; j < couple.InitNumber; ++j) {
            tpl = couple.ObjectNeedInit.Get();  // a copy's creation hooks could, in principle, remove it
            if (!tpl) break;
            engine::GameObject& copy = engine::GameObject::Instantiate(*tpl, tpl->transform().parent());
            if (isDiamond) {
                copy.SetActive(true);
                copy.SetName("Dimond " + std::to_string(j));
                SceneObjectBase* diamond = copy.GetComponent<SceneObjectBase>();
                if (!diamond) {
                    engine::Log::Error("diamond template carries no scene object: " + tpl->name());
                    engine::GameObject::Destroy(copy);
                    continue;
                }
                diamond->SetPos(copy.transform().position());
                ListRunTimeDiamond.emplace_back(diamond);
            } else {
                copy.SetName(toolPrefix + std::to_string(j));
                ToolObject* tool = copy.GetComponent<ToolObject>();
                if (tool) tool->Init();
                copy.SetActive(false);
                if (tool) ListRunTimeTools.emplace_back(tool);
            }
        }
    }

    // With the index at -1 and no slots, the first placement must start a picture (0 >= 0), and
    // that picture becomes number 0.
    bigDiamodPicIndex = -1;
    radIndex = 0;
    nowIndexInCurrentPicList = -1;
    listNowPicDiamondPos.clear();

    // Walk a snapshot: the new-picture announcements run other code in the middle of the layout.
    const std::vector<engine::Ref<SceneObjectBase>> diamonds = ListRunTimeDiamond;
    for (const engine::Ref<SceneObjectBase>& d : diamonds)
        if (d) PlaceInNextSlot(*d);

    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_After_Start);
}

void SceneObjectCreator::ClearSceneThings() {
    auto clear = [](std::vector<engine::Ref<SceneObjectBase>>& list) {
        // A CustomsDestroy may touch the list (a dispatch reaching the creator); walk a copy.
        const std::vector<engine::Ref<SceneObjectBase>> items = std::move(list);
        // The list is empty before any CustomsDestroy runs, so entries that a hook adds are kept
        // and not walked here.
        list.clear();
        for (const engine::Ref<SceneObjectBase>& item : items) {
            SceneObjectBase* obj = item.Get();
            if (!obj) continue;
            // Destruction takes effect at the end of the frame, so obj can still be used for
            // CustomsDestroy.
            engine::GameObject::Destroy(obj->gameObject());
            obj->CustomsDestroy();
        }
    };
    clear(ListRunTimeDiamond);
    clear(ListRunTimeTools);
}

void SceneObjectCreator::reCreate(SceneObjectBase& g) {
    if (g.ObjectType != EnumClass::E_Normal_Diamond_NeedEat) return;
    PlaceInNextSlot(g);
}

std::vector<engine::Ref<SceneObjectBase>>& SceneObjectCreator::GetAllRunDiamondAfterSort() {
    DropAbsent(ListRunTimeDiamond);
    // This reorders the member itself, so GetAllRunDiamondBeforeSort returns the sorted order
    // afterwards too.
    std::sort(ListRunTimeDiamond.begin(), ListRunTimeDiamond.end(), positionHeightCompare{});
    return ListRunTimeDiamond;
}

void SceneObjectCreator::ArrangeObstacleSingle(DiamondNeedEat& d) {
    std::vector<engine::Ref<SceneObjectBase>>& list = d.GetObstacles();
    for (const engine::Ref<SceneObjectBase>& o : list)
        if (o) o->gameObject().SetActive(false);
    if (list.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(list.size()));
    SceneObjectBase* chosen = list[static_cast<std::size_t>(pick)].Get();
    // If the drawn handle is absent, all of the diamond's obstacles stay hidden.
    if (!chosen) return;
    chosen->gameObject().SetActive(true);
    // The list holds base handles; a chosen object that is not an Obstacle is shown without a
    // centre or a new speed.
    if (auto* obstacle = dynamic_cast<Obstacle*>(chosen)) {
        obstacle->SetDiamondCenterPos(d.transform().position());
        obstacle->ReRandomSpeed();
    }
}

void SceneObjectCreator::PlaceInNextSlot(SceneObjectBase& g) {
    // The handle guards against the new-picture listeners destroying the diamond meanwhile.
    engine::Ref<SceneObjectBase> keep(&g);
    // With 3 slots, indices -1, 0 and 1 still have a next slot; at 2 the test 3 >= 3 starts a new
    // picture. The test repeats after each start because a listener may call reCreate and use up
    // the new slots first.
    while (nowIndexInCurrentPicList + 1 >= static_cast<std::int32_t>(listNowPicDiamondPos.size())) {
        // An empty picture would make this loop forever: the tables are not filled. Leave the
        // diamond where it is rather than hang the game.
        if (!StartNewPicture()) {
            if (!reportedNoPictures_) engine::Log::Error("diamond pictures are not loaded; diamonds stay where they are");
            reportedNoPictures_ = true;
            return;
        }
    }
    SceneObjectBase* target = keep.Get();
    if (!target) return;
    const ConfigData::DiamondPosData& slot = listNowPicDiamondPos[static_cast<std::size_t>(nowIndexInCurrentPicList + 1)];
    // Slot heights are relative to their picture: with a height of 6, a slot at y 1.5 in picture 2
    // lands at 1.5 + 12 = 13.5.
    target->transform().SetPosition({slot.Pos.x, slot.Pos.y + ConfigData::kPictureHeight * static_cast<float>(bigDiamodPicIndex), 0});
    ++nowIndexInCurrentPicList;
    // Shown only after the move, so a diamond hidden by its recycler reappears at its new place.
    target->gameObject().SetActive(true);
}

bool SceneObjectCreator::StartNewPicture() {
    radIndex = engine::Random::Range(0, 6);
    listNowPicDiamondPos.clear();
    if (const auto* slots = ConfigData::Instance().GetDiamondPosList(static_cast<EnumClass::E_Pic_Type>(radIndex)))
        listNowPicDiamondPos.assign(slots->begin(), slots->end());
    // Leaving before the increment means a draw without slots uses up no picture height.
    if (listNowPicDiamondPos.empty()) return false;
    reportedNoPictures_ = false;
    // All picture state is in place before the dispatch below, so a listener that recycles a
    // diamond already gets a slot of the new picture.
    nowIndexInCurrentPicList = -1;
    ++bigDiamodPicIndex;

    ObstaclePosData record;
    record.BigIndex = bigDiamodPicIndex;
    record.E_type = static_cast<EnumClass::E_Pic_Type>(radIndex);
    // The payload points at a local record, so listeners must copy whatever they want to keep.
    EC::Dispatch(MSG_START_A_NEW_DIAMOND_PIC, ECPayload(&record));
    return true;
}
