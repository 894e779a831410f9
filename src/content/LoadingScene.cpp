/*
 * Lays out the opening scene in one pass: the camera, the column of diamonds and the ball in world
 * units, then the title, bar and label on a canvas, and last the two logic objects. That order
 * matters, because the logic components are handed references to the camera, slider, label and
 * climbing ball made before them. Nothing here moves the ball or fills the bar; the build only
 * sets the starting state and the links. The same build serves the scene list as a single step.
 */
#include "content/LoadingScene.h"

#include "content/SpriteFactory.h"
#include "content/UiFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Slider.h"
#include "fx/BallLoadingMove.h"
#include "flow/InitSceneLogic.h"
#include "flow/LoadingSceneManager.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace content {
namespace {

// ---- Tuning ---------------------------------------------------------------------------------

// The view: the ball climbs from -5 to 5, so the visible height must hold a little more.
constexpr float kOrthoSize = 6;
constexpr float kCameraDepth = -10;

// The background swings between white and black: everything on it is a middle tone that
// reads on both.
constexpr const char* kTitle = "Facet";
constexpr Vector2 kTitlePos{540, 1250};
constexpr float kTitleSize = 180;
constexpr Color kTitleColour{0.0f, 0.62f, 0.8f, 1};

constexpr Vector2 kBarPos{540, 640};
constexpr Vector2 kBarSize{600, 40};
// Half the bar's height of 40, so both ends are full half circles; a new height needs a new
// corner.
constexpr float kBarCorner = 20;
constexpr Color kBarTrack{0.45f, 0.5f, 0.58f, 0.45f};
constexpr Color kBarFill{0.1f, 0.78f, 1, 1};
// The label is 60 tall and spans 530 to 590, while the bar begins at 620, which leaves 30 units
// between them.
constexpr Vector2 kLabelPos{540, 560};
constexpr float kLabelSize = 40;

// The ball climbs on the right of the bar, past a column of diamonds, as it climbs in the game.
constexpr float kColumnX = 2.55f;
constexpr float kBallStartY = -5;
// Half of this added to the column's 2.55 puts the ball's right edge at 2.8, inside the 3.375 half
// width of a 9:16 view at size 6.
constexpr float kBallDiameter = 0.5f;
constexpr Color kBallColour{0.1f, 0.55f, 0.95f, 1};
constexpr Color kBallRim{0.0f, 0.3f, 0.6f, 1};
constexpr float kDiamondSize = 0.32f;
constexpr Color kDiamondColour{0.2f, 0.82f, 1, 0.75f};
constexpr float kDiamondsFrom = -4, kDiamondsTo = 4, kDiamondsStep = 1;

// --------------------------------------------------------------------------------------------

}  // namespace

LoadingSceneRefs BuildLoadingScene() {
    LoadingSceneRefs out;

    GameObject& camObj = GameObject::Create("Main Camera");
    camObj.transform().SetPosition({0, 0, kCameraDepth});
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.orthographicSize = kOrthoSize;
    cam.backgroundColor = Color::White();

    // Nine diamonds, from -4 to 4. Steps of 1 are exact in float, so the last one is reached; a
    // step such as 0.1 gathers rounding error and could miss it.
    for (float y = kDiamondsFrom; y <= kDiamondsTo; y += kDiamondsStep) {
        // The diamonds hang under the camera, but SetPosition places them in the world, so they
        // lie at depth 0 and not at the camera's -10.
        GameObject& d = GameObject::Create("Diamond", &camObj.transform());
        d.transform().SetPosition({kColumnX, y, 0});
        AddSprite(d, engine::SpriteShape::Diamond, {kDiamondSize, kDiamondSize}, kDiamondColour, 0);
    }
    GameObject& ball = GameObject::Create("LoadingBall");
    ball.transform().SetPosition({kColumnX, kBallStartY, 0});
    // Orders 2 and 3 keep the ball and its ring in front of the diamonds at order 0 as it passes
    // over them.
    auto& rim = AddSprite(ball, engine::SpriteShape::Circle, {kBallDiameter, kBallDiameter}, kBallColour, 2);
    rim.secondColor = kBallRim;
    GameObject& ring = GameObject::Create("Rim", &ball.transform());
    auto& ringSprite = AddSprite(ring, engine::SpriteShape::Ring, {kBallDiameter, kBallDiameter}, kBallRim, 3);
    ringSprite.thickness = 0.05f;
    auto& climb = ball.AddComponent<BallLoadingMove>();

    GameObject& canvas = GameObject::Create("Canvas");
    canvas.SetLayer(engine::LayerMask::UI);
    canvas.AddComponent<engine::Canvas>();
    engine::RectTransform& title = AddUiElement("Title", canvas.transform(), kTitlePos, {900, 240}, true);
    AddText(title.gameObject(), kTitle, kTitleSize, kTitleColour);

    engine::RectTransform& bar = AddUiElement("Slider", canvas.transform(), kBarPos, kBarSize, true);
    auto& track = bar.gameObject().AddComponent<engine::Image>();
    track.shape = engine::ImageShape::RoundedRect;
    track.cornerRadius = kBarCorner;
    track.color = kBarTrack;
    engine::RectTransform& fillRect = AddUiElement("Fill", bar.transform(), {0, 0}, kBarSize, true);
    auto& fill = fillRect.gameObject().AddComponent<engine::Image>();
    fill.shape = engine::ImageShape::RoundedRect;
    fill.cornerRadius = kBarCorner;
    fill.color = kBarFill;
    fill.fillMethod = engine::FillMethod::Horizontal;
    // Empty until the first progress arrives; the slider drives this image through the reference
    // set below.
    fill.fillAmount = 0;
    auto& slider = bar.gameObject().AddComponent<engine::Slider>();
    slider.fillRect = engine::Ref<engine::Image>(fill);

    engine::RectTransform& label = AddUiElement("TextDebug", canvas.transform(), kLabelPos, {900, 60}, true);
    engine::Text& labelText = AddText(label.gameObject(), "", kLabelSize, kTitleColour);

    GameObject& logic = GameObject::Create("InitSceneLogic");
    auto& init = logic.AddComponent<InitSceneLogic>();
    // The references are set after AddComponent, so a component that woke at once would find them
    // empty. This is why the build belongs inside a scene load.
    init.MainCamera = engine::Ref<engine::Camera>(cam);
    GameObject& loading = GameObject::Create("LoadingSceneManager");
    auto& manager = loading.AddComponent<LoadingSceneManager>();
    manager.slider = engine::Ref<engine::Slider>(slider);
    manager.textDebug = engine::Ref<engine::Text>(labelText);
    manager.BallLoadAnimator = engine::Ref<BallLoadingMove>(climb);

    out.init = engine::Ref<InitSceneLogic>(init);
    out.manager = engine::Ref<LoadingSceneManager>(manager);
    return out;
}

engine::SceneBuildSteps LoadingSceneSteps() {
    // The returned references are dropped here, as the objects live on in the world; code that
    // needs them calls BuildLoadingScene itself.
    return {[] { BuildLoadingScene(); }};
}

}  // namespace content
