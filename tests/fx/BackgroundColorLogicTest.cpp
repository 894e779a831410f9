// The background's tint and darkening: the first tint heads for a bright cyan from the colour
// the scene gave, every hit's end picks a new random tint, and the darkening follows the ball's
// place on the screen at a pace that grows with the frame time until it snaps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/EC.h"
#include "core/GameMain.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "fx/BackgroundColorLogic.h"
#include "play/Ball.h"

using namespace EnumClass;

namespace {

constexpr engine::Color kTemplate{0.2f, 0.4f, 0.6f, 0.5f};

// A camera at the origin showing 10 × 10 units, the ball, and the background with its logic.
struct BackgroundWorld {
    BackgroundWorld() {
        EC::ResetForTests();
        GameMain::ResetForTests();
        auto& cam = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
        cam.orthographicSize = 5;
        engine::GameObject::Create("Game").AddComponent<GameMain>().MainBall = &ball.AddComponent<Ball>();
        sprite.SetColor(BackgroundColorLogic::kTintProperty, kTemplate);
    }
    ~BackgroundWorld() {
        EC::ResetForTests();
        GameMain::ResetForTests();
    }
    engine::Color Tint() const { return sprite.GetColor(BackgroundColorLogic::kTintProperty); }

    engine::SceneRuntime rt;
    engine::GameObject& ball = engine::GameObject::Create("Ball");
    engine::GameObject& background = engine::GameObject::Create("Background");
    engine::SpriteRenderer& sprite = background.AddComponent<engine::SpriteRenderer>();
    BackgroundColorLogic& logic = background.AddComponent<BackgroundColorLogic>();
};

void ExpectColor(engine::Color actual, engine::Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

}  // namespace

TEST(BackgroundColorLogic, TheFirstTintHeadsForCyanFromTheSceneColour) {
    BackgroundWorld w;
    w.rt.Frame(0.25);  // starts and steps once: a quarter of the way (the factor is the frame time)
    ASSERT_TRUE(w.logic.gradualMat);
    const engine::Color once{0.2f - 0.2f * 0.25f, 0.4f + 0.36f * 0.25f, 0.6f + 0.4f * 0.25f, 0.5f + 0.5f * 0.25f};
    ExpectColor(w.Tint(), once, "after one frame");
    ExpectColor(w.logic.colorLerpTarget, once, "the colour written is the one kept");
    for (int i = 0; i < 60; ++i) w.rt.Frame(0.25);
    ExpectColor(w.Tint(), {0, 0.76f, 1, 1}, "after fifteen seconds");
}

TEST(BackgroundColorLogic, EveryHitsEndPicksANewTintDrawnRedGreenBlue) {
    BackgroundWorld w;
    w.rt.Frame(0.25);
    engine::Random::InitState(11);
    engine::RandomStream same(11);
    for (int hit = 0; hit < 40; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_OnAfterHitDiamond_Normal);
        const float r = same.Range(0.1f, 0.9f), g = same.Range(0.1f, 0.9f), b = same.Range(0.1f, 0.9f);
        EXPECT_EQ(w.logic.targetBackgroundColorR, r);
        EXPECT_EQ(w.logic.targetBackgroundColorG, g);
        EXPECT_EQ(w.logic.targetBackgroundColorB, b);
        for (float c : {r, g, b}) EXPECT_TRUE(c >= 0.1f && c <= 0.9f) << c;
        // The other states of a hit, and a number that is no state, keep the tint.
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_OnHitDiamond_Normal);
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, std::int32_t{e_OnAfterHitDiamond_Normal});
        EXPECT_EQ(w.logic.targetBackgroundColorR, r);
        EXPECT_EQ(w.logic.eGameState, e_OnHitDiamond_Normal);
    }
    // The tint on screen follows the latest target.
    for (int i = 0; i < 60; ++i) w.rt.Frame(0.25);
    ExpectColor(w.Tint(),
                {w.logic.targetBackgroundColorR, w.logic.targetBackgroundColorG, w.logic.targetBackgroundColorB, 1},
                "settled on the last hit's tint");
}

TEST(BackgroundColorLogic, TheDarkeningFollowsTheBallByFiveTimesTheFrameTime) {
    struct Row {
        double dt;
        float k;
    };
    const Row rows[] = {{1.0 / 60, 5.0f / 60}, {0.1, 0.5f}, {0.3, 1}};  // 0.3 s would overshoot: it snaps
    for (const Row& row : rows) {
        SCOPED_TRACE("frame time " + std::to_string(row.dt));
        BackgroundWorld w;
        // A quarter of the view from the right edge, a fifth from the bottom (the view is 10
        // units high, and as wide as its aspect says).
        const float width = 10 * engine::Camera::main()->aspect();
        w.ball.transform().SetPosition({0.25f * width, -3, 0});
        w.rt.Frame(row.dt);
        EXPECT_NEAR(w.logic.darkRatioX, 0.75f * row.k, 1e-5f);
        EXPECT_NEAR(w.logic.darkRatioY, 0.2f * row.k, 1e-5f);
        w.rt.Frame(row.dt);
        const float x = 0.75f * row.k + (0.75f - 0.75f * row.k) * row.k;
        EXPECT_NEAR(w.logic.darkRatioX, x, 1e-5f);
        EXPECT_EQ(w.sprite.GetFloat(BackgroundColorLogic::kDarkXProperty), w.logic.darkRatioX);
        EXPECT_EQ(w.sprite.GetFloat(BackgroundColorLogic::kDarkYProperty), w.logic.darkRatioY);
    }
}

TEST(BackgroundColorLogic, ItStopsListeningWhenDestroyed) {
    BackgroundWorld w;
    w.rt.Frame(0.25);
    const std::size_t listening = EC::ListenerCount(MSG_GAME_PROCESS_CHANGE);
    engine::GameObject::Destroy(w.background);
    w.rt.Frame(0.25);
    EXPECT_EQ(EC::ListenerCount(MSG_GAME_PROCESS_CHANGE), listening - 1);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_OnAfterHitDiamond_Normal);  // reaches no dead logic
}
