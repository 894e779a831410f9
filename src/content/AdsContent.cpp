/*
 * Creates, in code, the objects behind a failed run and a rewarded video, then hands back
 * references to them. One builder makes the restart manager and links it to a particle burst, the
 * ball and two screens; the other makes a separate canvas holding the video picture, countdown,
 * progress bar and close button. They share no state with each other, only the small UI helpers
 * and the layout constants. Nothing is played or shown here: the components receive their
 * references and act on them later.
 */
#include "content/AdsContent.h"

#include <string>

#include "content/UiFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/draw/ParticleSystem.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"
#include "flow/ReStartLogic.h"
#include "platform/adsdk/VideoOverlay.h"
#include "platform/adsdk/VideoOverlayButton.h"
#include "play/Ball.h"
#include "ui/UILookAD.h"
#include "ui/UINotificationPanel.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace content {
namespace {

// ---- Tuning: the failure burst (world units, seconds of game time) -------------------------

constexpr int kBurstCount = 36;
constexpr float kBurstLifeMin = 0.35f, kBurstLifeMax = 0.7f;
constexpr float kBurstSpeedMin = 2.5f, kBurstSpeedMax = 6.0f;
constexpr float kBurstSizeMin = 0.06f, kBurstSizeMax = 0.16f;
constexpr Color kBurstStart{1.0f, 0.42f, 0.30f, 1};  // coral: the colour of danger
// Alpha goes from 1 at the start to 0 here, so a particle fades out instead of vanishing abruptly
// at the end of its life.
constexpr Color kBurstEnd{1.0f, 0.85f, 0.45f, 0};
constexpr float kBurstDrag = 3;
constexpr int kBurstSortingOrder = 40;

// ---- Tuning: the video overlay (canvas units, 1080 x 1920, origin bottom-left) -------------

constexpr int kOverlaySortingOrder = 1000;  // above every screen of the game
constexpr Vector2 kScreen{1080, 1920};
constexpr Color kCoverColor{0.03f, 0.03f, 0.06f, 0.97f};
constexpr Color kStageColor{0.10f, 0.22f, 0.38f, 1};
constexpr Vector2 kStageSize{1000, 1200};
// Positions of the cover's parts are their centres: the stage covers x 40..1040 and y 400..1600,
// which leaves the row at y 1840 free for the tag, countdown and close button.
constexpr Vector2 kStagePos{540, 1000};
constexpr Color kPictureColor{0.55f, 0.95f, 1.0f, 1};
constexpr Vector2 kPictureSize{380, 380};
constexpr Vector2 kPicturePos{540, 1120};
constexpr const char* kAdTag = "广告";
constexpr Vector2 kAdTagPos{110, 1840};
constexpr Vector2 kAdTagSize{140, 70};
constexpr const char* kAdTitle = "FACET · 钻石无尽";
constexpr Vector2 kAdTitlePos{540, 760};
constexpr float kAdTitleSize = 72;
constexpr const char* kAdLine = "看完视频即可获得奖励";
constexpr Vector2 kAdLinePos{540, 660};
constexpr float kAdLineSize = 44;
// The box spans x 360..880 and the close button starts at 975 - 85 = 890, so widening either one
// by much makes them overlap.
constexpr Vector2 kCountdownPos{620, 1840};
constexpr Vector2 kCountdownSize{520, 90};
constexpr float kCountdownTextSize = 42;
constexpr Vector2 kClosePos{975, 1840};
constexpr Vector2 kCloseSize{170, 90};
// With a height of 12 the bar covers y 406..418, just inside the stage's bottom edge at 400.
constexpr Vector2 kProgressPos{540, 412};
constexpr Vector2 kProgressSize{1000, 12};
constexpr Color kProgressBack{1, 1, 1, 0.15f};
constexpr Color kProgressFill{0.55f, 0.95f, 1.0f, 1};
constexpr Color kCloseColor{1, 1, 1, 0.22f};
constexpr float kCloseTextSize = 46;
constexpr Color kTextColor{1, 1, 1, 1};
constexpr Color kDimTextColor{0.8f, 0.85f, 0.9f, 1};

// The image keeps its default raycastTarget, so a caller adding pure decoration has to switch it
// off on the returned reference.
engine::Image& Panel(const char* name, engine::Transform& parent, Vector2 pos, Vector2 size, Color color,
                     engine::ImageShape shape = engine::ImageShape::Rect) {
    engine::RectTransform& r = AddUiElement(name, parent, pos, size, true);
    auto& image = r.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.shape = shape;
    return image;
}

engine::Text& Label(const char* name, engine::Transform& parent, Vector2 pos, Vector2 size, const char* text,
                    float fontSize, Color color) {
    return AddText(AddUiElement(name, parent, pos, size, true).gameObject(), text, fontSize, color);
}

engine::ParticleSystem& BuildFailureBurst() {
    GameObject& o = GameObject::Create("FailureBurst");
    auto& burst = o.AddComponent<engine::ParticleSystem>();
    // The burst must wait for a failure; with this left on it would go off as soon as the scene
    // starts.
    burst.playOnAwake = false;
    burst.looping = false;
    // Equal to the longest particle lifetime, so the system's run covers the last particle, 0.7 s
    // after the burst.
    burst.duration = kBurstLifeMax;
    burst.burstCount = kBurstCount;
    burst.startLifetimeMin = kBurstLifeMin;
    burst.startLifetimeMax = kBurstLifeMax;
    burst.startSpeedMin = kBurstSpeedMin;
    burst.startSpeedMax = kBurstSpeedMax;
    burst.startSizeMin = kBurstSizeMin;
    burst.startSizeMax = kBurstSizeMax;
    burst.startColor = kBurstStart;
    burst.endColor = kBurstEnd;
    burst.drag = kBurstDrag;
    burst.look = engine::ParticleSystem::Look::Diamond;
    burst.sortingOrder = kBurstSortingOrder;
    return burst;
}

// Gives an empty reference when the root is unset. Passing true includes inactive children, so a
// dialog that starts hidden is still found.
template <class T>
engine::Ref<T> FindUnder(const engine::Ref<GameObject>& root) {
    if (GameObject* r = root.Get()) return engine::Ref<T>(r->GetComponentInChildren<T>(true));
    return {};
}

}  // namespace

engine::Ref<ReStartLogic> BuildRestartLogic(GameSceneRefs& refs, const ScreensRefs& screens) {
    // A root of its own: a ComponentSingleton keeps its object across scene loads, which only a
    // root object can do.
    GameObject& o = GameObject::Create("ReStartLogic");
    auto& logic = o.AddComponent<ReStartLogic>();
    logic.HitEffect = engine::Ref<engine::ParticleSystem>(BuildFailureBurst());
    // Without a ball object BallObj simply stays unset, and the rest of the manager is still
    // wired.
    if (GameObject* ball = refs.ball.Get()) logic.BallObj = engine::Ref<Ball>(ball->GetComponent<Ball>());
    // Each screen falls back on its own: a reference already given in screens wins, and the search
    // runs only for the missing one.
    logic.LookAdUI = screens.lookAd ? screens.lookAd : FindUnder<UILookAD>(refs.screensLayer);
    logic.Panel = screens.notifications ? screens.notifications : FindUnder<UINotificationPanel>(refs.screensLayer);
    return engine::Ref<ReStartLogic>(logic);
}

engine::Ref<adsdk::VideoOverlay> BuildAdVideoOverlay() {
    GameObject& root = GameObject::Create("AdVideoOverlay");
    root.AddComponent<engine::Canvas>().sortingOrder = kOverlaySortingOrder;
    auto& overlay = root.AddComponent<adsdk::VideoOverlay>();

    // The cover takes every tap while a video plays, so nothing under it fires the ball. Its
    // pivot is its bottom-left corner at the canvas origin, so its parts are placed in plain
    // canvas units.
    engine::Image& cover = Panel("Cover", root.transform(), {0, 0}, kScreen, kCoverColor);
    cover.rect()->pivot = {0, 0};
    cover.gameObject().AddComponent<adsdk::VideoOverlayButton>().role = adsdk::VideoOverlayButton::Role::Video;
    engine::Transform& c = cover.transform();
    // Decoration gives up its raycasts so that a tap on it lands on the cover, whose button
    // carries the Video role.
    Panel("Stage", c, kStagePos, kStageSize, kStageColor, engine::ImageShape::RoundedRect).raycastTarget = false;
    engine::Image& picture = Panel("Picture", c, kPicturePos, kPictureSize, kPictureColor, engine::ImageShape::RoundedRect);
    picture.raycastTarget = false;
    Label("AdTag", c, kAdTagPos, kAdTagSize, kAdTag, kCountdownTextSize, kDimTextColor);
    Label("AdTitle", c, kAdTitlePos, {1000, 100}, kAdTitle, kAdTitleSize, kTextColor);
    Label("AdLine", c, kAdLinePos, {1000, 80}, kAdLine, kAdLineSize, kDimTextColor);
    Panel("ProgressBack", c, kProgressPos, kProgressSize, kProgressBack).raycastTarget = false;
    // Same place and size as ProgressBack and created after it, so it draws on top; a fillAmount
    // of 0.25 would show 250 of the 1000 units over the dim track.
    engine::Image& progress = Panel("Progress", c, kProgressPos, kProgressSize, kProgressFill);
    progress.raycastTarget = false;
    progress.fillMethod = engine::FillMethod::Horizontal;
    progress.fillAmount = 0;
    engine::Text& countdown = Label("Countdown", c, kCountdownPos, kCountdownSize, "", kCountdownTextSize, kTextColor);
    // Right alignment keeps the end of the text beside the close button however long the text
    // gets.
    countdown.alignment = engine::TextAlign::Right;

    // Unlike the other panels inside the cover, this one keeps its raycasts, so a tap here reaches
    // the Close role instead of the cover's Video role.
    engine::Image& close = Panel("Close", c, kClosePos, kCloseSize, kCloseColor, engine::ImageShape::RoundedRect);
    close.gameObject().AddComponent<adsdk::VideoOverlayButton>().role = adsdk::VideoOverlayButton::Role::Close;
    // Parented to the button rather than the cover, so {0, 0} is the button's centre and the label
    // moves and hides with it.
    engine::Text& closeLabel = Label("CloseLabel", close.transform(), {0, 0}, kCloseSize, "×", kCloseTextSize, kTextColor);

    overlay.Cover = engine::Ref<GameObject>(cover.gameObject());
    overlay.Countdown = engine::Ref<engine::Text>(countdown);
    overlay.CloseButton = engine::Ref<GameObject>(close.gameObject());
    overlay.CloseLabel = engine::Ref<engine::Text>(closeLabel);
    overlay.Picture = engine::Ref<GameObject>(picture.gameObject());
    overlay.Progress = engine::Ref<engine::Image>(progress);
    // Every visible part is a descendant of the cover, so this one switch hides them all, while
    // the root with its canvas and VideoOverlay stays active.
    cover.gameObject().SetActive(false);
    return engine::Ref<adsdk::VideoOverlay>(overlay);
}

AdsRefs BuildAds(GameSceneRefs& refs, const ScreensRefs& screens) {
    AdsRefs out;
    out.restart = BuildRestartLogic(refs, screens);
    out.overlay = BuildAdVideoOverlay();
    return out;
}

}  // namespace content
