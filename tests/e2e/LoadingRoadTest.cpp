// The road from launch to the game scene, as `facet` takes it: the loading scene builds the
// picture tables and loads the game scene in the background, its bar and ball show it, and
// the game scene replaces it for good.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PlayField.h"
#include "ads/AdCore.h"
#include "ads/VideoAdBase.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/draw/Camera.h"
#include "flow/InitSceneLogic.h"
#include "flow/LoadingSceneManager.h"
#include "fx/BallLoadingMove.h"
#include "level/ConfigData.h"
#include "play/Ball.h"
#include "support/GameDriver.h"
#include "support/RunFacet.h"
#include "ui/UIStart.h"
#include <fstream>
#include <nlohmann/json.hpp>

using engine::GameObject;
using support::GameDriver;

namespace {

// The first frame a player's tap can be answered in must come within this many.
constexpr int kPlayableBy = 106;

// What the loading screen showed in each frame it drew.
struct Shown {
    float bar;
    float ballY;
    engine::Color background;
};

// A game launched as `facet` launches it, with every frame of its loading screen watched as
// it is drawn.
struct WatchedLaunch {
    explicit WatchedLaunch(support::GameSetup setup = {}, bool withoutBall = false) {
        setup.onFirstScene = [this, withoutBall] {
            auto* manager = engine::SceneRuntime::Current().FindObjectOfType<LoadingSceneManager>();
            auto* init = engine::SceneRuntime::Current().FindObjectOfType<InitSceneLogic>();
            if (!manager || !init) return;
            loadingManager = engine::Ref<LoadingSceneManager>(manager);
            ball = manager->BallLoadAnimator;
            if (withoutBall) manager->BallLoadAnimator.Reset();
            camera = init->MainCamera;
            engine::SceneRuntime& rt = engine::SceneRuntime::Current();
            for (const auto& root : rt.activeScene().roots())
                root->ForEachInTree([this](GameObject& o) { loadingObjects.emplace_back(&o); });
            rt.onRender = [this, draw = rt.onRender] {
                if (LoadingSceneManager* m = loadingManager.Get()) {
                    const BallLoadingMove* b = ball.Get();
                    shown.push_back({m->slider ? m->slider->value() : -1, b ? b->transform().position().y : 0,
                                     camera ? camera->backgroundColor : engine::Color{}});
                    if (!config) config = engine::Ref<ConfigData>(&ConfigData::Instance());
                    adCore = &AdCore::Instance();
                }
                if (draw) draw();
            };
        };
        game = std::make_unique<GameDriver>(setup);
    }

    engine::LogCapture log;
    engine::Ref<LoadingSceneManager> loadingManager;
    engine::Ref<BallLoadingMove> ball;
    engine::Ref<engine::Camera> camera;
    engine::Ref<ConfigData> config;
    AdCore* adCore = nullptr;
    std::vector<engine::Ref<GameObject>> loadingObjects;
    std::vector<Shown> shown;
    std::unique_ptr<GameDriver> game;
};

}  // namespace

TEST(LoadingRoad, TheBarTargetsAreWholePercentsOfEachPhase) {
    const struct {
        float progress;
        int config, scene;
    } rows[] = {
        {0, 0, 10}, {0.15f, 1, 23}, {0.45f, 4, 50}, {0.5f, 5, 55}, {0.75f, 7, 77}, {0.899f, 8, 90}, {0.9f, 9, 91},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.progress);
        EXPECT_EQ(LoadingSceneManager::ConfigTarget(row.progress), row.config);
        EXPECT_EQ(LoadingSceneManager::SceneTarget(row.progress), row.scene);
    }
}

// Every drawn frame of the loading screen: the bar one percent further at most, never back,
// the ball climbing with it by a tenth at most, the background between white and black; then
// the game scene, playable within 106 frames of the launch.
TEST(LoadingRoad, TheBarCountsUpAPercentAFrameAndTheGameIsPlayableWithin106Frames) {
    WatchedLaunch launch;
    GameDriver& game = *launch.game;
    ASSERT_TRUE(game.InGameScene());
    ASSERT_GE(launch.shown.size(), 100u) << "a bar that counts a percent a frame is drawn at least 100 times";
    EXPECT_EQ(int(launch.shown.size()), game.loadingFrames() - 1)
        << "every loading frame but the last, which drew the game scene that replaced it";
    float bar = 0, ballY = -5;
    bool darkened = false;
    for (size_t i = 0; i < launch.shown.size(); ++i) {
        SCOPED_TRACE("loading frame " + std::to_string(i + 1));
        const Shown& s = launch.shown[i];
        EXPECT_GE(s.bar, bar);
        EXPECT_LE(s.bar - bar, 0.01f + 1e-6f);
        EXPECT_GE(s.ballY, ballY);
        EXPECT_LE(s.ballY - ballY, 0.1f + 1e-5f);
        EXPECT_GE(s.background.r, 0.0f);
        EXPECT_LE(s.background.r, 1.0f);
        EXPECT_FLOAT_EQ(s.background.r, s.background.b) << "a grey between white and black";
        darkened = darkened || s.background.r < 0.5f;
        bar = s.bar;
        ballY = s.ballY;
    }
    EXPECT_FLOAT_EQ(bar, 1.0f) << "the game scene comes only once the bar shows 100";
    EXPECT_GT(ballY, 3.0f) << "the ball has climbed most of the way";
    EXPECT_TRUE(darkened) << "the background swings towards black within the load";
    EXPECT_TRUE(launch.log.Contains("pic config finish!!!"));

    // The next frame is the first a tap can be answered in: the start button, then the ball.
    EXPECT_LE(game.loadingFrames() + 1, kPlayableBy);
    const long before = game.engine().frameCount();
    ASSERT_TRUE(game.StartRun());
    EXPECT_EQ(game.engine().frameCount() - before, 3) << "the start button answered the first tap";
    e2e::FlightProbe probe;
    game.Frames(30);
    game.Tap(e2e::FieldPoint());
    EXPECT_GE(probe.flights, 1) << "and the ball fires";
}

TEST(LoadingRoad, WithoutTheBallTheBarAloneMoves) {
    WatchedLaunch launch({}, true);
    ASSERT_TRUE(launch.game->InGameScene());
    ASSERT_FALSE(launch.shown.empty());
    EXPECT_FLOAT_EQ(launch.shown.back().bar, 1.0f);
    EXPECT_FLOAT_EQ(launch.shown.back().ballY, -5) << "the ball was told nothing and stayed";
}

// The SDK's failure to start only leaves the videos unprepared; the game loads all the same.
TEST(LoadingRoad, AFailedAdSdkStartOnlySkipsTheVideos) {
    const struct {
        bool fails;
        bool prepared;
    } rows[] = {{false, true}, {true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fails ? "the SDK fails to start" : "the SDK starts");
        support::GameSetup setup;
        setup.sdk.initDelaySeconds = 0;
        setup.sdk.initFails = row.fails;
        setup.sdk.loadDelaySeconds = 0;
        WatchedLaunch launch(setup);
        GameDriver& game = *launch.game;
        ASSERT_TRUE(game.InGameScene());
        EXPECT_LE(game.loadingFrames() + 1, kPlayableBy);
        // The SDK answers on its own thread, in real time; a prepared placement has a video
        // loaded at once.
        auto waitFor = [&](const char* line) {
            for (int i = 0; i < 200 && !launch.log.Contains(line); ++i) {
                game.Frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return launch.log.Contains(line);
        };
        EXPECT_TRUE(waitFor(row.fails ? "Developer callback SDK initFail" : "Developer Develop callback SDK initSuccess"));
        if (row.fails) {
            game.Frames(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_EQ(waitFor("Developer callback onAdLoad"), row.prepared);
        ASSERT_TRUE(game.StartRun());
    }
}

TEST(LoadingRoad, OnlyTheSingletonsOutliveTheLoadingScene) {
    WatchedLaunch launch;
    ASSERT_TRUE(launch.game->InGameScene());
    ASSERT_TRUE(launch.config) << "the picture tables were built during the loading";
    EXPECT_EQ(&ConfigData::Instance(), launch.config.Get()) << "the same ConfigData serves the game scene";
    EXPECT_FLOAT_EQ(launch.config->Progress(), 1.0f);
    EXPECT_EQ(launch.config->GetDiamondPosList(EnumClass::E_TYPE_3)->size(), 8u);
    EXPECT_EQ(&AdCore::Instance(), launch.adCore);
    ASSERT_FALSE(launch.loadingObjects.empty());
    for (const auto& o : launch.loadingObjects) EXPECT_FALSE(o) << "an object of the loading scene is left";
    EXPECT_EQ(launch.game->Find<LoadingSceneManager>(true), nullptr);
    EXPECT_EQ(launch.game->Find<InitSceneLogic>(true), nullptr);
    EXPECT_EQ(launch.game->Find<BallLoadingMove>(true), nullptr);
    std::vector<ConfigData*> configs = engine::SceneRuntime::Current().FindObjectsOfType<ConfigData>(true);
    EXPECT_EQ(configs.size(), 1u) << "the game scene made no second one";
}

// The real program, headless: a recording that presses the start button in the first frame
// after the loading (as the driver counts it) starts a run within 106 frames of the launch.
TEST(LoadingRoad, TheProgramStartsARunFromATapWithin106Frames) {
    engine::Vector2 at;
    int loading = 0;
    {
        engine::LogCapture quiet;
        GameDriver game;
        loading = game.loadingFrames();
        UIStart* start = game.Find<UIStart>();
        ASSERT_NE(start, nullptr);
        at = GameDriver::ScreenCenterOf(start->BtnStartListener->gameObject());
    }
    ASSERT_LE(loading + 3, kPlayableBy) << "press, release and a frame to answer";
    nlohmann::json frames = nlohmann::json::array();
    for (int f = 1; f <= kPlayableBy; ++f) {
        const unsigned flags = f == loading + 1 ? 3u : f == loading + 2 ? 4u : 0u;  // held+pressed, then released
        frames.push_back({1.0 / 60.0, flags, at.x, at.y, 0, 0});
    }
    const auto dir = support::TempFolder("loading-road");
    std::ofstream(dir / "tap.json") << nlohmann::json{{"version", 2}, {"seed", 99}, {"frames", frames}}.dump();
    const auto r = support::RunFacet("--headless --replay " + (dir / "tap.json").string() + " --data-dir " + dir.string(),
                                     dir / "err.txt", {}, 120);
    ASSERT_EQ(r.status, 0) << support::Slurp(dir / "err.txt");
    std::string last = r.out.substr(0, r.out.find_last_not_of('\n') + 1);
    last = last.substr(last.rfind('\n') + 1);  // the summary is the last line
    const auto summary = nlohmann::json::parse(last);
    EXPECT_EQ(summary["frames"], kPlayableBy);
    EXPECT_EQ(summary["runs"], 1) << "the start button answered";
    std::filesystem::remove_all(dir);
}
