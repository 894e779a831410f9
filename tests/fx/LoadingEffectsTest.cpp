// The loading screen's two effects: the background's colour cycler and the climbing ball.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "fx/BallLoadingMove.h"
#include "fx/ColorChange.h"

namespace {

float Smoothstep(float u) { return u * u * (3 - 2 * u); }

}  // namespace

// At speed 0.6 one way takes 1 / 0.6 s: game time t reads the curve at 0.6 t, mirrored back
// after each end.
TEST(ColorChange, SwingsOnASmoothstepBackAndForthInGameTime) {
    engine::SceneRuntime rt;
    const engine::Color a{1, 1, 1, 1}, b{0, 0.5f, 0, 0.5f};
    ColorChange c;
    c.SetColorParm(a, b, nullptr, engine::WrapMode::PingPong);
    c.SetSpeedParm(0.6f);
    EXPECT_TRUE(c.isSetCurveParm) << "setting the colours evaluates once, which builds the curve";
    const struct {
        double time;  // seconds of game time
        float u;      // the share of the way from A to B
    } rows[] = {
        {0, 0},
        {0.5, Smoothstep(0.3f)},
        {1.0, Smoothstep(0.6f)},
        {1.0 / 0.6, 1},               // at B
        {2.5, Smoothstep(0.5f)},      // 1.5 on the curve: halfway back
        {2 / 0.6, 0},                 // back at A
        {4.0, Smoothstep(0.4f)},      // 2.4: on the way out again
        {5 / 0.6, 1},                 // 5: at B after two and a half swings
    };
    double now = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.time);
        // In frames of at most a quarter of a second: longer ones are clamped.
        const int frames = static_cast<int>(std::ceil((row.time - now) / 0.25));
        for (int i = 0; i < frames; ++i) rt.Frame((row.time - now) / frames);
        now = row.time;
        ASSERT_NEAR(engine::Time::time(), row.time, 1e-4);
        const engine::Color got = c.CUpdate();
        EXPECT_NEAR(got.r, 1 - row.u, 2e-4);
        EXPECT_NEAR(got.g, 1 - 0.5f * row.u, 2e-4);
        EXPECT_NEAR(got.b, 1 - row.u, 2e-4);
        EXPECT_NEAR(got.a, 1 - 0.5f * row.u, 2e-4);
    }
}

TEST(ColorChange, TheFirstCallGivesColourAWhateverTheTime) {
    engine::SceneRuntime rt;
    rt.Frame(0.25);
    rt.Frame(0.25);
    ColorChange c;
    c.ColorA = {0.2f, 0.3f, 0.4f, 1};
    EXPECT_EQ(c.CUpdate(), c.ColorA);
    EXPECT_NE(c.CUpdate(), c.ColorA) << "later calls follow the game time (0.5 s here)";
}

// The ball climbs towards 10 f - 5 by at most 0.1 a frame and never comes down, whatever it
// is told.
TEST(BallLoadingMove, ClimbsAtMostATenthAFrameAndNeverDown) {
    engine::SceneRuntime rt;
    engine::GameObject& o = engine::GameObject::Create("Ball");
    o.transform().SetPosition({1.5f, -5, 2});
    auto& ball = o.AddComponent<BallLoadingMove>();
    auto y = [&] { return o.transform().position().y; };
    rt.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(y(), -5) << "the default target, -6, is below it";

    const struct {
        float value;  // given before the frames
        int frames;
        float y;      // after them
    } rows[] = {
        {0.5f, 1, -4.9f},    // target 0: a tenth
        {0.5f, 48, -0.1f},
        {0.5f, 1, 0},        // closer than a tenth: snaps
        {0.5f, 5, 0},        // stays
        {0.2f, 10, 0},       // a smaller value: target -3, below
        {0.0f, 3, 0},
        {0.505f, 1, 0.05f},  // target 0.05: snaps up
        {1.0f, 1, 0.15f},
    };
    float before = y();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        ball.SetValue(row.value);
        EXPECT_FLOAT_EQ(ball.targetPosY, 10 * row.value - 5);
        for (int i = 0; i < row.frames; ++i) {
            rt.Frame(1.0 / 60);
            EXPECT_GE(y(), before);
            EXPECT_LE(y() - before, 0.1f + 1e-5f);
            before = y();
        }
        EXPECT_NEAR(y(), row.y, 1e-3);
        EXPECT_FLOAT_EQ(o.transform().position().x, 1.5f);
        EXPECT_FLOAT_EQ(o.transform().position().z, 2);
    }
}
