// The built-in diamond pictures: filled one per frame with a visible progress, the fixed slot
// and anchor counts, nothing for an unknown type, and the same tables when filled again.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "level/ConfigData.h"

using namespace EnumClass;

namespace {

class ConfigDataTest : public ::testing::Test {
protected:
    // ConfigData is a singleton whose tables outlive a test, so it is reset on both sides: no test
    // sees pictures filled by another.
    ConfigDataTest() { ConfigData::ResetForTests(); }
    ~ConfigDataTest() override { ConfigData::ResetForTests(); }

    engine::SceneRuntime rt;
};

struct Counts {
    E_Pic_Type type;
    std::size_t slots, anchors;
};
constexpr Counts kCounts[] = {{E_TYPE_0, 6, 1}, {E_TYPE_1, 6, 1}, {E_TYPE_2, 7, 1},
                              {E_TYPE_3, 8, 2}, {E_TYPE_4, 7, 1}, {E_TYPE_5, 5, 2}};

}  // namespace

TEST_F(ConfigDataTest, FillsOnePicturePerFrameAndReportsProgress) {
    ConfigData& config = ConfigData::Instance();
    // The coroutine runs to its first wait inside this call, so the first picture is there before
    // any frame has passed.
    config.StartCoroutine(config.InitData());
    EXPECT_FLOAT_EQ(config.Progress(), 0.15f);
    EXPECT_EQ(config.GetDiamondPosList(E_TYPE_0)->size(), 6u);
    // A known type that is not filled yet gives an empty list, unlike an unknown type, which gives
    // null.
    EXPECT_TRUE(config.GetDiamondPosList(E_TYPE_1)->empty());

    // Each picture adds 0.15, but the sixth goes straight from 0.75 to 1.0 instead of 0.9. The
    // last entry is a further frame that must leave the progress at 1.0.
    const float expected[] = {0.3f, 0.45f, 0.6f, 0.75f, 1.0f, 1.0f};
    for (float p : expected) {
        rt.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(config.Progress(), p);
    }
    for (const Counts& c : kCounts) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(config.GetDiamondPosList(c.type)->size(), c.slots);
        EXPECT_EQ(config.GetObstacleAncher(c.type)->size(), c.anchors);
    }
    EXPECT_EQ(config.GetDiamondPosList(NONE), nullptr);
    EXPECT_EQ(config.GetObstacleAncher(NONE), nullptr);
    // The value 6 is one past the last picture, so the upper bound is checked as well as NONE.
    EXPECT_EQ(config.GetDiamondPosList(static_cast<E_Pic_Type>(6)), nullptr);
}

TEST_F(ConfigDataTest, SlotsFollowTheTableOrderAndRefillingChangesNothing) {
    ConfigData& config = ConfigData::Instance();
    config.FillAllNow();
    const auto& pic3 = *config.GetDiamondPosList(E_TYPE_3);
    EXPECT_EQ(pic3.front().Index, 14);
    EXPECT_EQ(pic3.front().Pos, (engine::Vector3{-0.5f, 0.5f, 0}));
    EXPECT_EQ(pic3.back().Index, 84);
    EXPECT_EQ(pic3.back().Pos, (engine::Vector3{0.5f, 4.5f, 0}));
    EXPECT_EQ(pic3.front().e_type, NONE);
    EXPECT_EQ((*config.GetObstacleAncher(E_TYPE_5))[1], (engine::Vector3{-1.5f, 3.5f, 0}));

    // This fills tables that are already full. If it appended, E_TYPE_3 would end with 16 slots
    // instead of 8.
    config.StartCoroutine(config.InitData());
    // Five frames finish the refill, as the first picture is filled at once; seven leave a margin.
    for (int i = 0; i < 7; ++i) rt.Frame(1.0 / 60);
    for (const Counts& c : kCounts) {
        EXPECT_EQ(config.GetDiamondPosList(c.type)->size(), c.slots);
        EXPECT_EQ(config.GetObstacleAncher(c.type)->size(), c.anchors);
    }
    EXPECT_EQ(config.GetDiamondPosList(E_TYPE_3)->front().Index, 14);
}
