/*
 * Builds the scoring texts of a run and wires them to the screens in two passes. BuildHud makes
 * the layers through MakeBannerLayer, fills them with the counter, best label, praise, power
 * banner and a pool of "+N" banners, then hands their text rectangles to one BannerLayout, some as
 * banners to place and some as areas to keep clear. ConnectHudToScreens must come after it: it
 * finds that layout on the HUD object, adds the pause button and the ball, and passes the canvas
 * groups to RunViews. GameSceneRefs carries the layers from one pass to the other.
 */
#include "content/HudContent.h"

#include <string>

#include "content/PowerBarContent.h"
#include "content/UiFactory.h"
#include "engine/math/Curve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"
#include "scoring/ContinuityHUD.h"
#include "scoring/CriticalHUD.h"
#include "scoring/HUD.h"
#include "scoring/HUDScoreLogic.h"
#include "scoring/UIBestScore.h"
#include "scoring/UIScore.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "fx/InvincibleHUD.h"
#include "play/Ball.h"
#include "ui/BannerLayout.h"
#include "ui/RunViews.h"
#include "ui/UIPause.h"
#include "ui/UILookAD.h"
#include "ui/UIStart.h"

using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::Vector2;

namespace content {
namespace {

// ---- Tuning: layout (canvas units, 1080 x 1920, origin bottom-left), colours, curves -------

constexpr Vector2 kScorePos{540, 1780};
constexpr Vector2 kScoreSize{600, 170};
constexpr float kScoreFont = 140;
constexpr Vector2 kNewHighOffset{290, 20};  // right of the counter
constexpr Vector2 kNewHighSize{260, 70};
constexpr float kNewHighFont = 44;
constexpr const char* kNewHighText = "新纪录!";
constexpr Color kNewHighColour{1.0f, 0.82f, 0.3f, 1};

// Under the counter's digits (140 units of font: about 1696 to 1864).
constexpr Vector2 kBestPos{540, 1640};
// Taken about its centre, the label reaches up to 1640 + 35 = 1675, about 21 units below the
// digits' lower edge at 1696. A taller box or larger counter font eats into that gap.
constexpr Vector2 kBestSize{700, 70};
constexpr float kBestFont = 44;
constexpr Color kBestColour{1, 1, 1, 0.75f};

constexpr int kBannerCount = 6;  // enough for the fastest hits within 1.5 s
constexpr Vector2 kBannerSize{320, 110};
constexpr float kBannerFont = 76;
constexpr Color kBannerColour{1.0f, 0.93f, 0.55f, 1};

constexpr Vector2 kPraisePos{540, 1400};
constexpr Vector2 kPraiseSize{1000, 140};
constexpr float kPraiseFont = 84;
constexpr float kPraiseSpeed = 0.3f;  // read three times a frame: about 1.1 s a pop

constexpr Vector2 kPowerSize{260, 110};
constexpr float kPowerFont = 64;
constexpr Color kPowerColour{1.0f, 0.6f, 0.15f, 1};
// Where each banner's text sits from its own point when nothing is in the way: the "+N" over
// the ball (about 54 units across it), the "+10" to its right, the word over it.
constexpr Vector2 kBannerTextOffset{0, 120};
constexpr Vector2 kPowerTextOffset{200, 30};
constexpr Vector2 kWordTextOffset{0, 120};
constexpr float kBallRadius = 0.25f;  // world units, as the ball is drawn
constexpr float kPowerSpeed = 0.3f;
// Measured from the "+10" label, not from the banner, because BuildPower parents the icon to the
// label.
constexpr Vector2 kPowerIconOffset{-105, 0};
constexpr Vector2 kPowerIconSize{52, 52};

// Rise in canvas units over the progress, alpha that holds and then fades to 0, and a pop.
engine::Curve RiseCurve() { return engine::Curve{{Keyframe{0, 0}, Keyframe{1, 160}}}; }
// Full alpha until progress 0.6, then down to 0 at 1, so a banner has vanished by the time its
// progress ends.
engine::Curve FadeCurve() { return engine::Curve{{Keyframe{0, 1}, Keyframe{0.6f, 1}, Keyframe{1, 0}}}; }
// Starts at 0.6 of full size, overshoots to 1.15 at progress 0.15 and is back at 1 by 0.3. The
// last key holds it there, so the size has settled before FadeCurve starts to fade at 0.6.
engine::Curve PopCurve() {
    return engine::Curve{{Keyframe{0, 0.6f}, Keyframe{0.15f, 1.15f}, Keyframe{0.3f, 1}, Keyframe{1, 1}}};
}

// --------------------------------------------------------------------------------------------

// A HUD element at `pos` relative to its parent. Not on the "UI" layer: the HUD never takes
// taps, so a tap on a banner still fires the ball.
GameObject& Element(const char* name, GameObject& parent, Vector2 pos, Vector2 size) {
    return AddUiElement(name, parent.transform(), pos, size, false).gameObject();
}

// MakeBannerLayer fills refs.hudLayer when it is empty, which is why the reference is followed
// here without a check.
GameObject& HudRoot(GameSceneRefs& refs) {
    MakeBannerLayer(refs);
    return *refs.hudLayer.Get();
}

// The text of a banner, on a child the layout moves (see BannerLayout).
engine::Text& BannerText(GameObject& banner, Vector2 size, float font, Color colour) {
    // The label starts at the banner's own point with the banner's size. With the text on a child,
    // the layout's shift adds to the banner's position instead of overwriting it.
    GameObject& label = Element("Label", banner, {0, 0}, size);
    return AddText(label, "", font, colour);
}

void BuildCounter(GameObject& root) {
    GameObject& o = Element("UIScore", root, kScorePos, kScoreSize);
    auto& text = AddText(o, "0", kScoreFont, Color::White());
    // Child of the counter, so its offset is added to the counter's position: 540 + 290 = 830
    // across and 1780 + 20 = 1800 up. Moving kScorePos moves both.
    GameObject& marker = Element("NewHigh", o, kNewHighOffset, kNewHighSize);
    AddText(marker, kNewHighText, kNewHighFont, kNewHighColour);
    auto& counter = o.AddComponent<UIScore>();
    counter.TextCore = text;
    counter.NewHigh = marker;
}

void BuildBest(GameObject& root) {
    GameObject& o = Element("UIBestScore", root, kBestPos, kBestSize);
    // The first text comes from the component's own formatter, so the wording is kept in one
    // place.
    auto& text = AddText(o, UIBestScore::BestText(0), kBestFont, kBestColour);
    auto& best = o.AddComponent<UIBestScore>();
    best.TextBestCore = text;
}

void BuildPraise(GameObject& root) {
    GameObject& o = Element("ContinuityHUD", root, kPraisePos, kPraiseSize);
    auto& text = BannerText(o, kPraiseSize, kPraiseFont, ContinuityHUD::kPlainColor);
    auto& praise = o.AddComponent<ContinuityHUD>();
    praise.tmp = text;
    // No PositionCurve here: the praise pops and fades, without the rise given to the "+10" and
    // "+N" banners.
    praise.ScaleCurve = PopCurve();
    praise.ColorCurve = FadeCurve();
    praise.aNumber.SetAddSpeed(kPraiseSpeed);
}

void BuildPower(GameObject& root) {
    GameObject& o = Element("CriticalHUD", root, kPraisePos, kPowerSize);
    // Only the alpha of the copy is cleared. The text starts empty and would be invisible anyway,
    // but the icon is a filled circle with no such empty state, so it needs the zero alpha too.
    Color hidden = kPowerColour;
    hidden.a = 0;  // shows nothing until the first "+10"
    auto& text = BannerText(o, kPowerSize, kPowerFont, hidden);
    // Under the label rather than the banner, so the icon follows when the layout shifts the text.
    GameObject& iconObj = Element("Power", text.gameObject(), kPowerIconOffset, kPowerIconSize);
    auto& icon = iconObj.AddComponent<engine::Image>();
    icon.shape = engine::ImageShape::Circle;
    icon.color = hidden;
    icon.raycastTarget = false;
    auto& power = o.AddComponent<CriticalHUD>();
    power.tmp = text;
    power.imgPower = icon;
    power.PositionCurve = RiseCurve();
    power.ColorCurve = FadeCurve();
    power.ScaleCurve = PopCurve();
    power.aNumber.SetAddSpeed(kPowerSpeed);
}

// Gives the rectangle of the object that holds the text, or null when the reference is empty. For
// the banners that is the "Label" child, which the layout may move; for the counter and the best
// label it is the element itself.
engine::RectTransform* RectOf(const engine::Ref<engine::Text>& text) {
    const engine::Text* t = text.Get();
    return t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// Each step first checks whether its part exists, so repeated calls, or a call after another
// builder made some parts, add just what is missing.
void MakeBannerLayer(GameSceneRefs& refs) {
    GameObject* hud = refs.hudLayer.Get();
    if (!hud) {
        GameObject* canvas = refs.canvas.Get();
        if (!canvas) {
            canvas = &GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            refs.canvas = engine::Ref<GameObject>(canvas);
        }
        hud = &GameObject::Create("HUD", &canvas->transform());
        refs.hudLayer = engine::Ref<GameObject>(*hud);
    }
    // A rectangle already on the HUD is left as it is. A new one spans the reference canvas with
    // its pivot at the bottom-left corner, the origin the position constants count from.
    if (!hud->GetComponent<engine::RectTransform>()) {
        auto& r = hud->AddComponent<engine::RectTransform>();
        r.sizeDelta = {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
        r.pivot = {0, 0};
    }
    // Blocking is switched off only on a group added here; an existing group keeps its own
    // setting.
    if (!hud->GetComponent<engine::CanvasGroup>()) hud->AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    if (refs.bannerLayer) return;
    GameObject& banners = Element("Banners", *hud, {0, 0}, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    // Same corner pivot and size as a HUD rectangle made above, so a position means the same point
    // under either parent. The praise relies on this: it lies under the banner layer, while the
    // counter lies under the HUD.
    banners.GetComponent<engine::RectTransform>()->pivot = {0, 0};
    banners.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    refs.bannerLayer = engine::Ref<GameObject>(banners);
}

engine::Ref<HUDScoreLogic> BuildHud(GameSceneRefs& refs) {
    GameObject& root = HudRoot(refs);
    // Valid only after HudRoot, which has filled refs.bannerLayer by now.
    GameObject& bannerRoot = *refs.bannerLayer.Get();
    BuildCounter(root);  // before the best label: see the header
    BuildBest(root);
    BuildPraise(bannerRoot);
    BuildPower(bannerRoot);

    GameObject& holder = GameObject::Create("HUDScoreLogic");
    auto& logic = holder.AddComponent<HUDScoreLogic>();
    for (int i = 0; i < kBannerCount; ++i) {
        GameObject& o = Element("HUD", bannerRoot, {0, 0}, kBannerSize);
        auto& text = BannerText(o, kBannerSize, kBannerFont, kBannerColour);
        auto& banner = o.AddComponent<HUD>();
        banner.tmp = text;
        banner.PositionCurve = RiseCurve();
        banner.ColorCurve = FadeCurve();
        o.SetActive(false);  // free
        logic.ListHUDSourceOnject.emplace_back(banner);
    }

    // First in the list keep their place: the praise, the word, the "+10", then the "+N".
    auto& layout = root.AddComponent<BannerLayout>();
    // The searches pass true to include inactive objects, so a banner that is hidden at this
    // moment still joins the layout.
    if (auto* praise = bannerRoot.GetComponentInChildren<ContinuityHUD>(true))
        layout.banners.push_back({engine::Ref<engine::RectTransform>(RectOf(praise->tmp)), {0, 0}});
    // Found only if the ball's builder has already put the word under the banner layer; built
    // later, it would miss this list.
    if (auto* word = bannerRoot.GetComponentInChildren<InvincibleHUD>(true))
        layout.banners.push_back({engine::Ref<engine::RectTransform>(RectOf(word->tmp)), kWordTextOffset});
    if (auto* power = bannerRoot.GetComponentInChildren<CriticalHUD>(true))
        layout.banners.push_back({engine::Ref<engine::RectTransform>(RectOf(power->tmp)), kPowerTextOffset});
    // The pooled banners enter while inactive, so the layout holds them from the start and the
    // list needs no change when one is shown.
    for (const auto& banner : logic.ListHUDSourceOnject)
        if (const HUD* h = banner.Get()) layout.banners.push_back({engine::Ref<engine::RectTransform>(RectOf(h->tmp)), kBannerTextOffset});
    // The counter, its marker and the best label go in as areas to avoid, not as banners, so they
    // stay put and the banners give way.
    if (auto* counter = root.GetComponentInChildren<UIScore>(true)) {
        layout.keepClear.emplace_back(RectOf(counter->TextCore));
        if (GameObject* mark = counter->NewHigh.Get())
            layout.keepClear.emplace_back(mark->GetComponent<engine::RectTransform>());
    }
    if (auto* best = root.GetComponentInChildren<UIBestScore>(true)) layout.keepClear.emplace_back(RectOf(best->TextBestCore));
    layout.ballRadius = kBallRadius;
    BuildPowerBar(root, bannerRoot, layout);
    return engine::Ref<HUDScoreLogic>(logic);
}

void ConnectHudToScreens(GameSceneRefs& refs, const ScreensRefs& screens) {
    GameObject* hud = refs.hudLayer.Get();
    GameObject* bannerRoot = refs.bannerLayer.Get();
    if (!hud || !bannerRoot) return;
    // Null when BuildHud has not run on this HUD. The layout steps are then skipped, but RunViews
    // is still added.
    auto* layout = hud->GetComponent<BannerLayout>();
    UIStart* start = screens.start.Get();
    if (layout && start && start->BtnPause)
        layout->keepClear.emplace_back(start->BtnPause->gameObject().GetComponent<engine::RectTransform>());
    // The banners keep off the ball's body, which hides when the ball bursts.
    if (GameObject* ballObject = refs.ball.Get(); layout && ballObject) {
        if (auto* ball = ballObject->GetComponent<Ball>()) layout->ball = ball->GSelf;
    }

    // Added without looking for an existing one, and the pause button above is appended to
    // keepClear, so call this once per HUD.
    auto& views = hud->AddComponent<RunViews>();
    views.hud = engine::Ref<engine::CanvasGroup>(hud->GetComponent<engine::CanvasGroup>());
    views.banners = engine::Ref<engine::CanvasGroup>(bannerRoot->GetComponent<engine::CanvasGroup>());
    // Screens that were not built are left out of the covers list.
    if (UIPause* pause = screens.pause.Get()) views.covers.emplace_back(pause->gameObject());
    if (UILookAD* offer = screens.lookAd.Get()) views.covers.emplace_back(offer->gameObject());
    std::vector<HUD*> pool;
    // Inactive objects must be included: BuildHud leaves the pooled banners switched off, and
    // without the flag those would be missing from freeAtTitle.
    bannerRoot->GetComponentsInChildren<HUD>(pool, /*includeInactive*/ true);
    for (HUD* h : pool) views.freeAtTitle.emplace_back(h->gameObject());
    if (auto* word = bannerRoot->GetComponentInChildren<InvincibleHUD>(true)) views.freeAtTitle.emplace_back(word->gameObject());
    // Passed as components rather than through freeAtTitle, since these two banners are not pooled
    // and their objects are left active by the builders.
    views.praise = engine::Ref<ContinuityHUD>(bannerRoot->GetComponentInChildren<ContinuityHUD>(true));
    views.power = engine::Ref<CriticalHUD>(bannerRoot->GetComponentInChildren<CriticalHUD>(true));
    views.toasts = screens.notifications;
}

}  // namespace content
