// The road of a run through the scene object creator: the first creation lays the diamonds
// into random pictures slot by slot, announces every picture (from BigIndex 0) and then
// e_After_Start; tools are made hidden; a reset destroys the run's objects and their listeners.
#include <algorithm>

#include "LevelFixture.h"
#include "engine/base/Log.h"
#include "level/ToolObject.h"

using namespace EnumClass;
using engine::GameObject;
using engine::Vector3;
using level_test::LevelTest;

namespace {

// A tool that counts its Init and its clean-up, as the real tools will.
class ProbeTool : public engine::Cloneable<ProbeTool, ToolObject> {
public:
    static inline int inits = 0;
    static inline int destroys = 0;
    void Init() override { ++inits; }
    void CustomsDestroy() override { ++destroys; }
};

class SceneObjectCreatorTest : public LevelTest {
protected:
    SceneObjectCreatorTest() {
        ProbeTool::inits = ProbeTool::destroys = 0;
        AddCouple(diamondTpl, E_Normal_Diamond_NeedEat, 12);
    }

    // Where slot `n` of the run lies, given the announced pictures.
    Vector3 ExpectedSlot(std::size_t n) const {
        for (const ObstaclePosData& p : pictures) {
            const auto& slots = *ConfigData::Instance().GetDiamondPosList(p.E_type);
            if (n < slots.size()) return {slots[n].Pos.x, slots[n].Pos.y + 6.0f * static_cast<float>(p.BigIndex), 0};
            n -= slots.size();
        }
        ADD_FAILURE() << "no picture holds that slot";
        return {};
    }

    GameObject& ball = MakeBall();
    GameObject& diamondTpl = MakeDiamondTemplate(ball);
    SceneObjectCreator& creator = SceneObjectCreator::Instance();
};

}  // namespace

TEST_F(SceneObjectCreatorTest, FirstCreationLaysDiamondsSlotBySlotAndEndsWithAfterStart) {
    RecordMessages();
    // Pictures are announced while the layout runs, before the run is declared started.
    int picturesAtStart = -1;
    struct AtStart {
        int* seen;
        std::vector<ObstaclePosData>* pictures;
        void On(const ECPayload& o) {
            if (o.IsProcess() && o.Process() == e_After_Start) *seen = static_cast<int>(pictures->size());
        }
    } probe{&picturesAtStart, &pictures};
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&AtStart::On>(&probe), E_Multi);

    creator.CreateThingsFirst();

    ASSERT_EQ(creator.ListRunTimeDiamond.size(), 12u);
    ASSERT_FALSE(pictures.empty());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].BigIndex, static_cast<int>(i));
        EXPECT_GE(pictures[i].E_type, E_TYPE_0);
        EXPECT_LE(pictures[i].E_type, E_TYPE_5);
    }
    for (std::size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const SceneObjectBase& d = *creator.ListRunTimeDiamond[i];
        EXPECT_EQ(d.transform().position(), ExpectedSlot(i));
        EXPECT_TRUE(d.gameObject().activeSelf());
        EXPECT_EQ(d.gameObject().name(), "Dimond " + std::to_string(i));
        EXPECT_EQ(d.GetPos(), diamondTpl.transform().position());  // recorded before the layout
    }
    // A new picture begins only when the current one is full.
    std::size_t slotsBeforeLast = 0;
    for (std::size_t i = 0; i + 1 < pictures.size(); ++i)
        slotsBeforeLast += ConfigData::Instance().GetDiamondPosList(pictures[i].E_type)->size();
    EXPECT_LT(slotsBeforeLast, 12u);
    EXPECT_EQ(std::count(states.begin(), states.end(), e_After_Start), 1);
    EXPECT_EQ(picturesAtStart, static_cast<int>(pictures.size()));
    EXPECT_FALSE(diamondTpl.activeSelf());

    // The first hit goes to the next free slot of the last picture (or opens the next one).
    SceneObjectBase& first = *creator.ListRunTimeDiamond[0];
    creator.reCreate(first);
    EXPECT_EQ(first.transform().position(), ExpectedSlot(12));
}

TEST_F(SceneObjectCreatorTest, OnlyDiamondAndToolCouplesMakeCopiesAndToolsStartHidden) {
    GameObject& toolTpl = GameObject::Create("PowerTemplate");
    toolTpl.AddComponent<ProbeTool>().ObjectType = E_Power_Tools;
    AddCouple(toolTpl, E_Power_Tools, 2);
    AddCouple(toolTpl, E_Bullet_Tools, 1);
    AddCouple(diamondTpl, E_Normal_Diamond_NeedEat, 0);
    AddCouple(diamondTpl, E_Side_Obstacle, 3);
    SingleSceneObjectCouple unset;  // no template
    unset.E_SceneObjectType = E_Normal_Diamond_NeedEat;
    SceneObjectPool::Instance().ListObjectNeedPreInit.push_back(unset);

    creator.CreateThingsFirst();

    EXPECT_EQ(creator.ListRunTimeDiamond.size(), 12u);
    ASSERT_EQ(creator.ListRunTimeTools.size(), 3u);
    EXPECT_EQ(ProbeTool::inits, 3);
    const char* names[] = {"ToolPower 0", "ToolPower 1", "ToolBullet0"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(creator.ListRunTimeTools[i]->gameObject().name(), names[i]);
        EXPECT_FALSE(creator.ListRunTimeTools[i]->gameObject().activeSelf());
    }

    // Recycling is for diamonds only.
    SceneObjectBase& tool = *creator.ListRunTimeTools[0];
    const Vector3 before = tool.transform().position();
    const int picture = creator.bigDiamodPicIndex;
    creator.reCreate(tool);
    creator.reCreate(*ball.GetComponent<Ball>());
    EXPECT_EQ(tool.transform().position(), before);
    EXPECT_FALSE(tool.gameObject().activeSelf());
    EXPECT_EQ(creator.bigDiamodPicIndex, picture);
}

TEST_F(SceneObjectCreatorTest, ResetDestroysTheRunAndItsListenersAndTheNextRunStartsAtPictureZero) {
    GameObject& toolTpl = GameObject::Create("WordTemplate");
    toolTpl.AddComponent<ProbeTool>();
    AddCouple(toolTpl, E_Word_Tools, 1);
    Frames(1);  // the ball starts listening
    const std::size_t before = EC::TotalListenerCount();

    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        pictures.clear();
        RecordMessages();
        creator.CreateThingsFirst();
        StopRecording();
        ASSERT_FALSE(pictures.empty());
        EXPECT_EQ(pictures.front().BigIndex, 0);
        EXPECT_GT(EC::TotalListenerCount(), before);
        std::vector<engine::Ref<SceneObjectBase>> made = creator.ListRunTimeDiamond;
        made.push_back(creator.ListRunTimeTools.front());

        creator.ClearSceneThings();
        EXPECT_TRUE(creator.ListRunTimeDiamond.empty());
        EXPECT_TRUE(creator.ListRunTimeTools.empty());
        EXPECT_EQ(EC::TotalListenerCount(), before);
        EXPECT_TRUE(made.front());  // still intact until the end of the frame
        Frames(1);
        EXPECT_TRUE(std::none_of(made.begin(), made.end(), [](auto& r) { return static_cast<bool>(r); }));
    }
    EXPECT_EQ(ProbeTool::destroys, 3);
}

TEST_F(SceneObjectCreatorTest, SortsTheDiamondsByHeightLowestFirst) {
    creator.CreateThingsFirst();
    std::vector<engine::Ref<SceneObjectBase>>& sorted = creator.GetAllRunDiamondAfterSort();
    EXPECT_EQ(&sorted, &creator.ListRunTimeDiamond);
    ASSERT_EQ(sorted.size(), 12u);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](auto& a, auto& b) {
        return a->transform().position().y < b->transform().position().y;
    }));
}

TEST_F(SceneObjectCreatorTest, EmptyPictureTablesLeaveTheDiamondsInPlaceInsteadOfHanging) {
    ConfigData& config = ConfigData::Instance();  // as before the loading routine ran
    for (auto* list : {&config.listDaiamondPict_0, &config.listDaiamondPict_1, &config.listDaiamondPict_2,
                       &config.listDaiamondPict_3, &config.listDaiamondPict_4, &config.listDaiamondPict_5})
        list->clear();
    engine::LogCapture log;
    RecordMessages();
    creator.CreateThingsFirst();
    EXPECT_EQ(creator.ListRunTimeDiamond.size(), 12u);
    EXPECT_TRUE(pictures.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(std::count(states.begin(), states.end(), e_After_Start), 1);
}
