#include "content/HudContent.h"

#include <string>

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

constexpr Vector2 kBestPos{540, 1700};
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
constexpr float kPowerSpeed = 0.3f;
constexpr Vector2 kPowerIconOffset{-105, 0};
constexpr Vector2 kPowerIconSize{52, 52};

// Rise in canvas units over the progress, alpha that holds and then fades to 0, and a pop.
engine::Curve RiseCurve() { return engine::Curve{{Keyframe{0, 0}, Keyframe{1, 160}}}; }
engine::Curve FadeCurve() { return engine::Curve{{Keyframe{0, 1}, Keyframe{0.6f, 1}, Keyframe{1, 0}}}; }
engine::Curve PopCurve() {
    return engine::Curve{{Keyframe{0, 0.6f}, Keyframe{0.15f, 1.15f}, Keyframe{0.3f, 1}, Keyframe{1, 1}}};
}

// --------------------------------------------------------------------------------------------

// A HUD element at `pos` relative to its parent. Not on the "UI" layer: the HUD never takes
// taps, so a tap on a banner still fires the ball.
GameObject& Element(const char* name, GameObject& parent, Vector2 pos, Vector2 size) {
    return AddUiElement(name, parent.transform(), pos, size, false).gameObject();
}

GameObject& HudRoot(GameSceneRefs& refs) {
    if (GameObject* layer = refs.hudLayer.Get()) return *layer;
    GameObject* canvas = refs.canvas.Get();
    if (!canvas) {
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        refs.canvas = engine::Ref<GameObject>(canvas);
    }
    GameObject& layer = GameObject::Create("HUD", &canvas->transform());
    layer.AddComponent<engine::RectTransform>().sizeDelta = {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
    layer.GetComponent<engine::RectTransform>()->pivot = {0, 0};
    refs.hudLayer = engine::Ref<GameObject>(layer);
    return layer;
}

void BuildCounter(GameObject& root) {
    GameObject& o = Element("UIScore", root, kScorePos, kScoreSize);
    auto& text = AddText(o, "0", kScoreFont, Color::White());
    GameObject& marker = Element("NewHigh", o, kNewHighOffset, kNewHighSize);
    AddText(marker, kNewHighText, kNewHighFont, kNewHighColour);
    auto& counter = o.AddComponent<UIScore>();
    counter.TextCore = text;
    counter.NewHigh = marker;
}

void BuildBest(GameObject& root) {
    GameObject& o = Element("UIBestScore", root, kBestPos, kBestSize);
    auto& text = AddText(o, UIBestScore::BestText(0), kBestFont, kBestColour);
    auto& best = o.AddComponent<UIBestScore>();
    best.TextBestCore = text;
}

void BuildPraise(GameObject& root) {
    GameObject& o = Element("ContinuityHUD", root, kPraisePos, kPraiseSize);
    auto& text = AddText(o, "", kPraiseFont, ContinuityHUD::kPlainColor);
    auto& praise = o.AddComponent<ContinuityHUD>();
    praise.tmp = text;
    praise.ScaleCurve = PopCurve();
    praise.ColorCurve = FadeCurve();
    praise.aNumber.SetAddSpeed(kPraiseSpeed);
}

void BuildPower(GameObject& root) {
    GameObject& o = Element("CriticalHUD", root, kPraisePos, kPowerSize);
    Color hidden = kPowerColour;
    hidden.a = 0;  // shows nothing until the first "+10"
    auto& text = AddText(o, "", kPowerFont, hidden);
    GameObject& iconObj = Element("Power", o, kPowerIconOffset, kPowerIconSize);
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

}  // namespace

engine::Ref<HUDScoreLogic> BuildHud(GameSceneRefs& refs) {
    GameObject& root = HudRoot(refs);
    BuildCounter(root);  // before the best label: see the header
    BuildBest(root);
    BuildPraise(root);
    BuildPower(root);

    GameObject& holder = GameObject::Create("HUDScoreLogic");
    auto& logic = holder.AddComponent<HUDScoreLogic>();
    for (int i = 0; i < kBannerCount; ++i) {
        GameObject& o = Element("HUD", root, {0, 0}, kBannerSize);
        auto& text = AddText(o, "", kBannerFont, kBannerColour);
        auto& banner = o.AddComponent<HUD>();
        banner.tmp = text;
        banner.PositionCurve = RiseCurve();
        banner.ColorCurve = FadeCurve();
        o.SetActive(false);  // free
        logic.ListHUDSourceOnject.emplace_back(banner);
    }
    return engine::Ref<HUDScoreLogic>(logic);
}

}  // namespace content
