// The invincibility glow: on until told to flash, then four more seconds; a failure hides it.
#include <gtest/gtest.h>

#include "core/EC.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "fx/InvincibleColorTransition.h"

using namespace EnumClass;

namespace {

class InvincibleColorTransitionTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.25;

    InvincibleColorTransitionTest() {
        EC::ResetForTests();
        sprite.color = {0, 0, 0, 0};
        glow.ColorCurve = engine::Curve::Linear(0, 0.2f, 1000, 1000.2f);  // alpha = 0.2 + time
        glow.ColorT = {0.5f, 1, 0.25f, 1};
        rt.Frame(kFrame);  // starts, and hides itself: nothing asked for the glow yet
    }
    ~InvincibleColorTransitionTest() override { EC::ResetForTests(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kFrame);
    }
    bool Shown() const { return object.activeSelf(); }

    engine::SceneRuntime rt;
    engine::LogCapture log;
    engine::GameObject& object = engine::GameObject::Create("Glow");
    engine::SpriteRenderer& sprite = object.AddComponent<engine::SpriteRenderer>();
    InvincibleColorTransition& glow = object.AddComponent<InvincibleColorTransition>();
};

}  // namespace

TEST_F(InvincibleColorTransitionTest, GlowsUntilToldToFlashThenFourMoreSeconds) {
    EXPECT_FALSE(Shown());
    glow.StartTrans();
    glow.StartTrans();  // twice without a flash: still no end
    EXPECT_TRUE(log.Contains("无敌"));
    EXPECT_TRUE(Shown());
    Frames(4);
    EXPECT_FLOAT_EQ(sprite.color.a, 1.2f) << "the curve at one second, normal pace";
    EXPECT_EQ(sprite.color.r, 0.5f);
    EXPECT_EQ(sprite.color.b, 0.25f);
    Frames(200);
    EXPECT_TRUE(Shown());

    glow.StartFlsah();
    Frames(1);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.2f + 51.25f * 3) << "three times the pace once flashing";
    Frames(15);
    EXPECT_TRUE(Shown());
    Frames(1);  // four seconds of flashing are over
    EXPECT_FALSE(Shown());

    // A later glow keeps the fast pace and starts its curve again.
    glow.StartTrans();
    Frames(1);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.2f + 0.75f);
}

TEST_F(InvincibleColorTransitionTest, AFailureHidesTheGlowAtOnce) {
    glow.StartTrans();
    Frames(2);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, std::int32_t{e_Failed});  // a number is no state
    EXPECT_TRUE(Shown());
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(glow.eGameState, e_Failed);
}
