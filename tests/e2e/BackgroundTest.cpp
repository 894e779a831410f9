// The play field's background in the assembled game: a real hit gives it a new target tint,
// its darkening follows the ball, and it covers the whole view after the camera has climbed
// and at another zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "PlayField.h"
#include "engine/base/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/draw/Camera.h"
#include "fx/BackgroundColorLogic.h"
#include "fx/ParticalWayPoints.h"
#include "scoring/UIScore.h"
#include "support/GameDriver.h"

using engine::Vector2;
using engine::Vector3;
using support::GameDriver;

namespace {

// A back end that keeps the triangles of each draw call of one frame.
class GeometryProbe final : public engine::RenderBackend {
public:
    std::vector<std::vector<engine::RenderVertex>> calls;

    Vector2 ViewSize() const override { return {540, 960}; }
    void BeginFrame(engine::Color) override { calls.clear(); }
    void DrawGeometry(std::span<const engine::RenderVertex> v, std::span<const int>, engine::TextureId) override {
        calls.emplace_back(v.begin(), v.end());
    }
    engine::TextureId CreateTexture(int, int, std::span<const std::uint32_t>, bool) override { return 1; }
    void DestroyTexture(engine::TextureId) override {}
    Vector2 MeasureText(std::string_view t, float px) override { return {float(t.size()) * px * 0.5f, px}; }
    void DrawText(std::string_view, float, Vector2, engine::Color, engine::TextAlign, float, float) override {}
    void SetClip(Vector2, Vector2) override {}
    void ClearClip() override {}
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
};

// Starts a run on a cleared field with one diamond straight above the resting ball.
struct OneHitRun {
    engine::LogCapture quiet;
    GameDriver game;
    Ball* ball = nullptr;
    BackgroundColorLogic* background = nullptr;
    bool ready = false;

    OneHitRun() {
        game.Frames(5);
        if (!game.StartRun()) return;
        game.Frames(60);
        e2e::ClearField();
        ball = game.Find<Ball>();
        background = game.Find<BackgroundColorLogic>();
        AimOperate* aim = game.Find<AimOperate>();
        if (!ball || !background || !aim) return;
        if (!e2e::PlaceDiamond(ball->transform().position() + Vector3{0, 4, 0})) return;
        e2e::FixAim(*aim, 90);
        game.Frames(2);
        ready = true;
    }
    bool TargetIsFirstTint() const {
        return background->targetBackgroundColorR == 0 && background->targetBackgroundColorG == 0.76f &&
               background->targetBackgroundColorB == 1;
    }
};

}  // namespace

TEST(Background, ARealHitGivesANewTargetTintAndTheDarkeningFollowsTheBall) {
    OneHitRun run;
    ASSERT_TRUE(run.ready);
    EXPECT_TRUE(run.TargetIsFirstTint()) << "no hit yet";
    run.game.Tap(e2e::FieldPoint(), 0);
    ASSERT_TRUE(run.game.Until([&] { return !run.TargetIsFirstTint(); }, 180)) << "the hit left the tint alone";
    for (float c : {run.background->targetBackgroundColorR, run.background->targetBackgroundColorG,
                    run.background->targetBackgroundColorB})
        EXPECT_TRUE(c >= 0.1f && c <= 0.9f) << c;

    run.game.Frames(120);  // the camera settles over the stopped ball
    const Vector3 onScreen = engine::Camera::main()->WorldToViewportPoint(run.ball->transform().position());
    EXPECT_NEAR(run.background->darkRatioX, onScreen.x, 0.01f);
    EXPECT_NEAR(run.background->darkRatioY, onScreen.y, 0.01f);
}

TEST(Background, ItCoversTheViewAfterTheCameraClimbedAndAtAnotherZoom) {
    OneHitRun run;
    ASSERT_TRUE(run.ready);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float startY = cam->transform().position().y;
    run.game.Tap(e2e::FieldPoint(), 0);
    run.game.Frames(150);
    ASSERT_GT(cam->transform().position().y, startY + 2) << "the camera followed the ball up";

    for (float zoom : {1.0f, 1.6f}) {
        SCOPED_TRACE(zoom);
        cam->orthographicSize *= zoom;
        GeometryProbe probe;
        engine::SceneRuntime::Current().DrawFrame(probe);
        ASSERT_FALSE(probe.calls.empty());
        // The first thing drawn is the background, over the whole view.
        const auto& first = probe.calls.front();
        Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
        for (const engine::RenderVertex& v : first) {
            min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y)};
            max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y)};
        }
        EXPECT_LE(min.x, 0);
        EXPECT_LE(min.y, 0);
        EXPECT_GE(max.x, 540);
        EXPECT_GE(max.y, 960);
        // Not the flat camera colour: the gradient (opaque; the darkening over it is not) is
        // lighter at the top.
        std::vector<engine::RenderVertex> gradient;
        std::copy_if(first.begin(), first.end(), std::back_inserter(gradient), [](const auto& v) { return v.color.a > 0.99f; });
        ASSERT_FALSE(gradient.empty());
        auto byY = [](const auto& a, const auto& b) { return a.position.y < b.position.y; };
        const auto top = std::min_element(gradient.begin(), gradient.end(), byY);
        const auto bottom = std::max_element(gradient.begin(), gradient.end(), byY);
        EXPECT_EQ(top->position.y, 0);
        EXPECT_EQ(bottom->position.y, 960);
        EXPECT_GT(top->color.r + top->color.g + top->color.b, bottom->color.r + bottom->color.g + bottom->color.b);
    }
}

TEST(Background, ACriticalHitsSparklesFlyToTheScoreCounter) {
    OneHitRun run;
    ASSERT_TRUE(run.ready);
    run.game.Tap(e2e::FieldPoint(), 0);  // straight at the diamond's centre: critical
    ParticalWayPoints* sparkles = nullptr;
    ASSERT_TRUE(run.game.Until(
        [&] {
            for (ParticalWayPoints* w : run.game.engine().runtime().FindObjectsOfType<ParticalWayPoints>())
                if (w->par && w->par->particleCount() > 0) sparkles = w;
            return sparkles != nullptr;
        },
        180))
        << "no sparkles after the hit";
    UIScore* counter = run.game.Find<UIScore>();
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(sparkles->UITarget.Get(), counter->GetComponent<engine::RectTransform>());

    // Screen distance of the sparkles from the counter's centre, the farthest one.
    auto farthest = [&] {
        std::vector<engine::ParticleSystem::Particle> live(sparkles->par->particleCount());
        live.resize(size_t(sparkles->par->GetParticles(live)));
        const Vector2 centre = sparkles->UITarget->LocalToScreen({0, 0, 0});
        float d = 0;
        for (const auto& p : live) {
            const Vector2 s = sparkles->UITarget->LocalToScreen({p.position.x, p.position.y, 0});
            d = std::max(d, std::hypot(s.x - centre.x, s.y - centre.y));
        }
        return d;
    };
    // They burst out where the diamond was, in the lower half of the view, far from the counter.
    const float start = farthest();
    EXPECT_GT(start, 300);
    run.game.Frames(50);
    ASSERT_GT(sparkles->par->particleCount(), 0u);
    EXPECT_LT(farthest(), start * 0.15f);
}
