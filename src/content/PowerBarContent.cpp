#include "content/PowerBarContent.h"

#include "content/UiFactory.h"
#include "engine/math/Curve.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"
#include "scoring/PowerToolHUD.h"
#include "ui/BannerLayout.h"
#include "ui/ScaleCurve.h"
#include "ui/UIPowerBar.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::ImageShape;
using engine::Keyframe;
using engine::Vector2;

namespace content {
namespace {

// ---- Tuning: layout (canvas units, 1080 x 1920, origin bottom-left), colours, curves -------

// Along the bottom edge, under the ball's rest: the band under the counter is where the toasts
// show, and the top corners hold the pause button and the new-record marker.
constexpr Vector2 kBarPos{540, 110};
constexpr Vector2 kBarSize{480, 40};
constexpr Vector2 kIconOffset{-290, 0};  // left of the bar
constexpr float kIconSize = 64;
constexpr Vector2 kPercentOffset{200, 0};  // inside the bar's right end
constexpr Vector2 kPercentSize{120, 40};
constexpr float kPercentFont = 32;
constexpr Vector2 kTipsSize{700, 50};
constexpr float kTipsFont = 36;
// The hint over an empty bar: aim at the centre, the perfect hits charge it.
constexpr const char* kTipsText = "瞄准中心，完美打击来充能!";

constexpr Color kBacking{0.12f, 0.16f, 0.3f, UIPowerBar::kDimBacking};
constexpr Color kFill{1.0f, 0.6f, 0.15f, 1};      // the power colour of the "+10"
constexpr Color kBuffDrain{0.45f, 0.85f, 1, 1};   // the buff runs out in the diamonds' blue
constexpr Color kTipsColour{1, 1, 1, 0.7f};
constexpr Color kPercentColour{1, 1, 1, 1};
constexpr Color kIconLight{0.95f, 0.96f, 1, 1};
constexpr Color kFlame{1.0f, 0.45f, 0.1f, 1};
constexpr Color kWindow{0.3f, 0.6f, 1, 1};
constexpr Color kAimColour{0.45f, 1, 0.6f, 1};
constexpr Color kBiggerColour{1, 0.85f, 0.35f, 1};

// The "+N" of a power tool hit: rises 200 units over its 1.25 s, holds and then fades.
constexpr Vector2 kToolTextSize{260, 110};
constexpr float kToolTextFont = 72;
constexpr Color kToolTextColour{1.0f, 0.6f, 0.15f, 0};  // hidden until the first hit
constexpr Vector2 kToolTextOffset{0, 90};                // over the tool
engine::Curve ToolRiseCurve() { return engine::Curve{{Keyframe{0, 0}, Keyframe{1, 200}}}; }
engine::Curve ToolFadeCurve() { return engine::Curve{{Keyframe{0, 1}, Keyframe{0.7f, 1}, Keyframe{1, 0}}}; }

// The full bar breathes: 1 to 1.08 and back, about twice a second.
engine::Curve PulseCurve() {
    engine::Curve c{{Keyframe{0, 1}, Keyframe{0.25f, 1.08f}, Keyframe{0.5f, 1}}};
    c.postWrapMode = engine::WrapMode::Loop;
    c.preWrapMode = engine::WrapMode::Loop;
    return c;
}

// --------------------------------------------------------------------------------------------

GameObject& Element(const char* name, GameObject& parent, Vector2 pos, Vector2 size) {
    return AddUiElement(name, parent.transform(), pos, size, false).gameObject();
}

Image& AddImage(GameObject& o, ImageShape shape, Color colour) {
    auto& image = o.AddComponent<Image>();
    image.shape = shape;
    image.color = colour;
    image.raycastTarget = false;
    return image;
}

Image& Part(const char* name, GameObject& parent, Vector2 pos, Vector2 size, ImageShape shape, Color colour) {
    return AddImage(Element(name, parent, pos, size), shape, colour);
}

// A rocket standing up: body, window and flame.
Image& RocketIcon(GameObject& bar) {
    GameObject& o = Element("ImageRocket", bar, kIconOffset, {kIconSize, kIconSize});
    Image& root = AddImage(o, ImageShape::Circle, {0, 0, 0, 0});
    Part("Flame", o, {0, -22}, {18, 22}, ImageShape::Circle, kFlame);
    Part("Body", o, {0, 4}, {24, 48}, ImageShape::RoundedRect, kIconLight).cornerRadius = 12;
    Part("Window", o, {0, 10}, {12, 12}, ImageShape::Circle, kWindow);
    return root;
}

// A sight: a ring, cross hairs and a dot.
Image& AimIcon(GameObject& bar) {
    GameObject& o = Element("ImageAim", bar, kIconOffset, {kIconSize, kIconSize});
    Image& ring = AddImage(o, ImageShape::Ring, kAimColour);
    ring.ringThickness = 6;
    Part("Across", o, {0, 0}, {kIconSize, 4}, ImageShape::Rect, kAimColour);
    Part("Down", o, {0, 0}, {4, kIconSize}, ImageShape::Rect, kAimColour);
    Part("Dot", o, {0, 0}, {12, 12}, ImageShape::Circle, kIconLight);
    return ring;
}

// A ball inside a wider ring.
Image& BiggerIcon(GameObject& bar) {
    GameObject& o = Element("ImageBigger", bar, kIconOffset, {kIconSize, kIconSize});
    Image& ring = AddImage(o, ImageShape::Ring, kBiggerColour);
    ring.ringThickness = 5;
    Part("Ball", o, {0, 0}, {34, 34}, ImageShape::Circle, kIconLight);
    return ring;
}

engine::Ref<engine::RectTransform> RectOf(GameObject& o) {
    return engine::Ref<engine::RectTransform>(o.GetComponent<engine::RectTransform>());
}

}  // namespace

void BuildPowerBar(GameObject& hudRoot, GameObject& bannerRoot, BannerLayout& layout) {
    GameObject& o = Element("UIPowerBar", hudRoot, kBarPos, kBarSize);
    auto& pulse = o.AddComponent<ScaleCurve>();
    pulse.AnimationScaleAll = PulseCurve();
    pulse.SetEnabled(false);
    auto& bar = o.AddComponent<UIPowerBar>();

    Image& back = AddImage(o, ImageShape::RoundedRect, kBacking);
    back.cornerRadius = kBarSize.y / 2;
    bar.BackColumn = back;
    Image& fill = Part("ImagePorgressPower", o, {0, 0}, kBarSize, ImageShape::RoundedRect, kFill);
    fill.cornerRadius = kBarSize.y / 2;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillAmount = 0;
    bar.ImagePorgressPower = fill;
    Image& drain = Part("ImageProgressBuffPeriod", o, {0, 0}, kBarSize, ImageShape::RoundedRect, kBuffDrain);
    drain.cornerRadius = kBarSize.y / 2;
    drain.fillMethod = engine::FillMethod::Horizontal;
    drain.gameObject().SetActive(false);
    bar.ImageProgressBuffPeriod = drain;
    bar.ImageRocket = RocketIcon(o);
    bar.ImageAim = AimIcon(o);
    bar.ImageBigger = BiggerIcon(o);
    for (auto* icon : {bar.ImageRocket.Get(), bar.ImageAim.Get(), bar.ImageBigger.Get()}) icon->gameObject().SetActive(false);

    GameObject& percent = Element("TextPowerProgress", o, kPercentOffset, kPercentSize);
    bar.TextPowerProgress = AddText(percent, "0", kPercentFont, kPercentColour);
    percent.SetActive(false);
    GameObject& tips = Element("TextTips", o, {0, 0}, kTipsSize);
    bar.TextTips = AddText(tips, kTipsText, kTipsFont, kTipsColour);

    // The banners rise around the bar, its texts and its icon, never over them.
    layout.keepClear.push_back(RectOf(o));
    layout.keepClear.push_back(RectOf(percent));
    layout.keepClear.push_back(RectOf(tips));

    GameObject& rising = Element("PowerToolHUD", bannerRoot, {0, 0}, kToolTextSize);
    GameObject& label = Element("Label", rising, {0, 0}, kToolTextSize);
    auto& text = AddText(label, "", kToolTextFont, kToolTextColour);
    auto& hud = rising.AddComponent<PowerToolHUD>();
    hud.tmp = text;
    hud.PositionCurve = ToolRiseCurve();
    hud.ColorCurve = ToolFadeCurve();
    layout.banners.push_back({engine::Ref<engine::RectTransform>(label.GetComponent<engine::RectTransform>()), kToolTextOffset});
}

}  // namespace content
