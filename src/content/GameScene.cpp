#include "content/GameScene.h"

#include "content/AdsContent.h"
#include "content/BackgroundContent.h"
#include "content/BallContent.h"
#include "content/CameraContent.h"
#include "content/HudContent.h"
#include "content/LevelContent.h"
#include "content/PickupsContent.h"
#include "content/ScreensContent.h"
#include "content/SoundContent.h"
#include "content/ToolsContent.h"
#include "core/GameMain.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ui/Canvas.h"
#include "play/Ball.h"

using namespace engine;

namespace content {
namespace {

// What the steps hand each other besides the scene's references.
struct Build {
    std::shared_ptr<GameSceneRefs> refs;
    Ref<GameMain> gameMain;
    LevelRefs level;
    ScreensRefs screens;
};

}  // namespace

SceneBuildSteps GameSceneSteps(std::shared_ptr<GameSceneRefs> refs) {
    auto b = std::make_shared<Build>();
    b->refs = refs ? std::move(refs) : std::make_shared<GameSceneRefs>();
    // The order of the objects is the order of their callbacks: the steps keep one order.
    return {
        [b] {
            GameObject& main = GameObject::Create("GameMain");
            b->gameMain = Ref<GameMain>(main.AddComponent<GameMain>());
            BuildPlayManagers(*b->refs);
            BuildCamera(*b->refs);
            BuildBackground();
        },
        [b] {
            GameSceneRefs& r = *b->refs;
            // One canvas: the HUD under the screens, so panels cover the counter.
            GameObject& canvas = GameObject::Create("Canvas");
            canvas.SetLayer(LayerMask::UI);
            canvas.AddComponent<Canvas>();
            r.canvas = Ref<GameObject>(canvas);
            GameObject& hud = GameObject::Create("HUD", &canvas.transform());
            hud.SetLayer(LayerMask::UI);
            r.hudLayer = Ref<GameObject>(hud);
            MakeBannerLayer(r);
            GameObject& screens = GameObject::Create("Screens", &canvas.transform());
            screens.SetLayer(LayerMask::UI);
            r.screensLayer = Ref<GameObject>(screens);
        },
        [b] {
            GameSceneRefs& r = *b->refs;
            Ref<Ball> ball = BuildBall(r);
            if (GameMain* main = b->gameMain.Get()) main->MainBall = ball;
            BuildAim(r);
            BuildPickups(r);  // after the ball: the pick-ups and the bar read it when launched
            ConnectCameraToBall(r);
        },
        [b] {
            // After the ball: hit sounds are placed where it is.
            BuildSound(*b->refs);
            BuildVibration(*b->refs);
        },
        [b] {
            b->level = BuildLevel(*b->refs);
            ConnectCreatorToGameMain();
        },
        // Before the screens: the counter must hear a score before a best label stores it.
        [b] { BuildHud(*b->refs); },
        [b] {
            BuildTools(*b->refs, b->level);  // after the HUD: the letter display goes on its layer
            BuildCriticalSparkles(*b->refs, b->level);  // after the HUD: they fly to the counter
        },
        [b] {
            b->screens = BuildScreens(*b->refs);
            ConnectHudToScreens(*b->refs, b->screens);
        },
        [b] { BuildAds(*b->refs, b->screens); },
    };
}

GameSceneRefs BuildGameScene() {
    auto refs = std::make_shared<GameSceneRefs>();
    for (auto& step : GameSceneSteps(refs)) step();
    return *refs;
}

}  // namespace content
