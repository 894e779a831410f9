#include "content/GameScene.h"

#include "ads/AdCore.h"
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
#include "engine/scene/Time.h"
#include "engine/scene/ui/Canvas.h"
#include "play/Ball.h"

using namespace engine;

namespace content {

GameSceneRefs BuildGameScene() {
    Application::SetTargetFrameRate(60);
    GameSceneRefs refs;

    GameObject& main = GameObject::Create("GameMain");
    GameMain& gameMain = main.AddComponent<GameMain>();
    BuildPlayManagers(refs);
    BuildCamera(refs);
    BuildBackground();

    // One canvas: the HUD under the screens, so panels cover the counter.
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.SetLayer(LayerMask::UI);
    canvas.AddComponent<Canvas>();
    refs.canvas = Ref<GameObject>(canvas);
    GameObject& hud = GameObject::Create("HUD", &canvas.transform());
    hud.SetLayer(LayerMask::UI);
    refs.hudLayer = Ref<GameObject>(hud);
    MakeBannerLayer(refs);
    GameObject& screens = GameObject::Create("Screens", &canvas.transform());
    screens.SetLayer(LayerMask::UI);
    refs.screensLayer = Ref<GameObject>(screens);

    gameMain.MainBall = BuildBall(refs);
    BuildAim(refs);
    BuildPickups(refs);  // after the ball: the pick-ups and the bar read it when launched
    ConnectCameraToBall(refs);
    // After the ball: hit sounds are placed where it is.
    BuildSound(refs);
    BuildVibration(refs);
    LevelRefs level = BuildLevel(refs);
    ConnectCreatorToGameMain();
    BuildHud(refs);  // before the screens: the counter must hear a score before a best label stores it
    BuildTools(refs, level);  // after the HUD: the letter display goes on its layer
    BuildCriticalSparkles(refs, level);  // after the HUD: they fly to the counter
    ScreensRefs screenRefs = BuildScreens(refs);
    ConnectHudToScreens(refs, screenRefs);
    BuildAds(refs, screenRefs);
    // The SDK reports its start-up on its own thread: only the ad facade is touched there.
    AdCore::Instance().InitAdSdk([](bool ok) {
        if (ok) AdCore::Instance().InitVideoAds();
    });
    return refs;
}

}  // namespace content
