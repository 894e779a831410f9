#include "content/AboutContent.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/UiFactory.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"
#include "ui/UIAbout.h"
#include "ui/UIEventListener.h"
#include "ui/UIStart.h"

using engine::Color;
using engine::GameObject;
using engine::ImageShape;
using engine::TextAlign;
using engine::Vector2;

namespace content {
namespace {

using namespace screens;

// ---- Tuning: layout (canvas units, 1080 x 1920, origin bottom-left), colours and texts -----


// The two title buttons, in the row between the resting ball and the settings toggles, at the
// left and right edges: clear of the start button (540, 700), the ball (540, 486) and the
// toggles (y 250). Canvas points; they are put in the artwork so they sink with it.
constexpr Vector2 kGuideButtonPos{165, 430};
constexpr Vector2 kAboutButtonPos{915, 430};
constexpr Vector2 kTitleButtonSize{230, 110};
constexpr const char* kGuideText = "玩法";
constexpr const char* kAboutText = "关于";
constexpr float kTitleButtonTextSize = 48;

// The about card: its panel's x is UIAbout's (1100 in, 5000 out); the card hangs to the left of
// that point, so "in" puts it at x 40..1040 and y 815..1755: over the artwork, below the pause
// button and above the start button.
constexpr float kAboutY = 1285;
constexpr Vector2 kAboutCardSize{1000, 940};
constexpr float kAboutCardRightGap = 60;  // from the panel's x to the card's right edge
constexpr const char* kAboutTitle = "关于 FACET";
constexpr float kAboutTitleY = 400;
constexpr float kAboutLineLeft = -440;  // from the card's centre
constexpr float kAboutLineWidth = 880;
constexpr float kAboutLineSize = 40;
constexpr float kAboutLineStep = 64;
constexpr float kAboutFirstLineY = 300;
constexpr const char* kAboutControlsHeading = "操作";
constexpr float kAboutControlsY = 20;
constexpr float kAboutHeadingSize = 52;
constexpr Vector2 kAboutButtonSize{360, 120};
constexpr Vector2 kAboutGuideOffset{-220, -380};
constexpr Vector2 kAboutCloseOffset{220, -380};
constexpr const char* kCloseText = "关闭";

// The guide page: a heading, sections of a drawing and a few lines each, the close button.
constexpr const char* kGuideTitle = "玩法";
constexpr float kGuideTitleY = 1830;
constexpr float kGuideTitleSize = 76;
constexpr float kGuideTop = 1750;  // the first section's top
constexpr float kIconX = 140;
constexpr Vector2 kIconSize{190, 170};
constexpr float kTextLeft = 270;
constexpr float kTextWidth = 780;
constexpr float kSectionHeadingSize = 50;
constexpr float kSectionHeadingStep = 66;
constexpr float kBodySize = 40;
constexpr float kBodyStep = 58;
constexpr float kSectionGap = 38;
constexpr Vector2 kGuideCloseButtonPos{540, 200};
constexpr Vector2 kGuideCloseButtonSize{420, 130};

// Look.
constexpr Color kPageColour{0.04f, 0.09f, 0.17f, 1};
constexpr Color kCardColour{0.08f, 0.18f, 0.3f, 1};
constexpr Color kText = Color::White();
constexpr Color kHeadingColour{0.35f, 0.9f, 1.0f, 1};
constexpr Color kDimText{0.75f, 0.82f, 0.9f, 1};
constexpr float kButtonTextSize = 56;
constexpr float kTitleSize = 70;
// The drawings take the colours of the field: white ball, cyan diamonds, warm obstacles.
constexpr Color kBall = Color::White();
constexpr Color kCyan{0.55f, 0.92f, 1.0f, 1};
constexpr Color kCyanLight{0.85f, 0.98f, 1.0f, 1};
constexpr Color kDim{1, 1, 1, 0.18f};
constexpr Color kFaded{1, 1, 1, 0.35f};
constexpr Color kWarm{1.0f, 0.42f, 0.32f, 1};
constexpr Color kFlame{1.0f, 0.66f, 0.2f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.3f, 1};

// --------------------------------------------------------------------------------------------

// A piece of a drawing: takes no taps.
engine::Image& Shape(GameObject& parent, Vector2 pos, Vector2 size, ImageShape shape, Color c, float degrees = 0) {
    GameObject& o = Element("Shape", parent, pos, size);
    o.transform().SetLocalEulerZ(degrees);
    engine::Image& img = Panel(o, c, shape, false);
    img.cornerRadius = std::min(size.x, size.y) * 0.3f;
    return img;
}

// A dotted stroke of `dots` squares from `from`, at `degrees`.
void Dots(GameObject& icon, Vector2 from, float degrees, int dots, Color c) {
    const float rad = degrees * 3.14159265f / 180;
    for (int i = 1; i <= dots; ++i) {
        const float d = 16.0f * float(i);
        Shape(icon, {from.x + d * std::cos(rad), from.y + d * std::sin(rad)}, {8, 8}, ImageShape::Rect, c, degrees);
    }
}

void Diamond(GameObject& icon, Vector2 at, float size) {
    Shape(icon, at, {size, size}, ImageShape::Rect, kCyan, 45);
    const Vector2 facet{at.x - size * 0.12f, at.y + size * 0.12f};
    Shape(icon, facet, {size * 0.45f, size * 0.45f}, ImageShape::Rect, kCyanLight, 45);
}

// The drawings, in icon-local units (the icon box is kIconSize, centred).
void DrawAim(GameObject& icon) {
    const Vector2 ball{0, -52};
    Dots(icon, ball, 120, 6, kFaded);  // where the line swings to
    Dots(icon, ball, 62, 7, kCyan);
    Shape(icon, ball, {42, 42}, ImageShape::Circle, kBall);
    Shape(icon, {62, -40}, {40, 40}, ImageShape::Ring, kFaded).ringThickness = 5;  // the tap
}

void DrawHits(GameObject& icon) {
    Diamond(icon, {20, 46}, 56);
    const Vector2 ball{-30, -56};
    Dots(icon, ball, 64, 5, kCyan);
    Shape(icon, ball, {36, 36}, ImageShape::Circle, kBall);
    Diamond(icon, {64, -28}, 30);
    Diamond(icon, {-66, 26}, 30);
}

void DrawPowerBar(GameObject& icon) {
    Diamond(icon, {0, 40}, 40);
    Shape(icon, {0, -30}, {170, 30}, ImageShape::RoundedRect, kDim);
    engine::Image& fill = Shape(icon, {0, -30}, {170, 30}, ImageShape::RoundedRect, kCyan);
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillAmount = 0.65f;
}

void DrawPickups(GameObject& icon) {
    // A rocket climbing to the upper right: fins, flame, nose and window along its axis.
    const Vector2 body{-42, -6};
    const Vector2 up{0.5f, 0.866f}, side{0.866f, -0.5f};  // its axis, tilted 30 degrees
    auto along = [&](float u, float v) {
        return Vector2{body.x + up.x * u + side.x * v, body.y + up.y * u + side.y * v};
    };
    Shape(icon, along(-50, 0), {22, 22}, ImageShape::Circle, kFlame);
    for (float v : {-18.0f, 18.0f}) Shape(icon, along(-24, v), {14, 28}, ImageShape::RoundedRect, kCyan, -30);
    Shape(icon, body, {30, 76}, ImageShape::RoundedRect, kBall, -30);
    Shape(icon, along(30, 0), {22, 22}, ImageShape::Circle, kCyan);
    Shape(icon, along(6, 0), {12, 12}, ImageShape::Circle, kCyan);
    // The aim pick-up: a crosshair ring.
    Shape(icon, {44, 4}, {72, 72}, ImageShape::Ring, kCyan).ringThickness = 7;
    Shape(icon, {44, 4}, {92, 6}, ImageShape::Rect, kCyan);
    Shape(icon, {44, 4}, {6, 92}, ImageShape::Rect, kCyan);
}

void DrawTools(GameObject& icon) {
    // The power target: an upright bar, shrinking.
    Shape(icon, {-66, 18}, {34, 96}, ImageShape::RoundedRect, kDim);
    Shape(icon, {-66, 6}, {24, 64}, ImageShape::RoundedRect, kCyan);
    // The turret with its fan of barrels.
    for (float deg : {60.0f, 90.0f, 120.0f}) {
        const float rad = deg * 3.14159265f / 180;
        Shape(icon, {18 + 30 * std::cos(rad), 26 + 30 * std::sin(rad)}, {10, 30}, ImageShape::Rect, kBall, deg - 90);
    }
    Shape(icon, {18, 26}, {56, 56}, ImageShape::Circle, kGold);
    // The four letters.
    const char* letters[] = {"L", "I", "F", "E"};
    for (int i = 0; i < 4; ++i) {
        GameObject& disc = Element(letters[i], icon, {-57 + 38.0f * float(i), -56}, {34, 34});
        Panel(disc, kCyan, ImageShape::Circle, false);
        Label(disc, "Letter", {0, 0}, {34, 34}, letters[i], 24, Color{0.05f, 0.1f, 0.2f, 1});
    }
}

void DrawFailure(GameObject& icon) {
    // A saw, the ball touching it, and the ball back again in its glow.
    Shape(icon, {-40, 30}, {70, 70}, ImageShape::Rect, kWarm, 20);
    Shape(icon, {-40, 30}, {70, 70}, ImageShape::Rect, kWarm, 65);
    Shape(icon, {-4, -8}, {30, 30}, ImageShape::Circle, kFaded);
    Shape(icon, {52, -50}, {60, 60}, ImageShape::Ring, kGold).ringThickness = 6;
    Shape(icon, {52, -50}, {34, 34}, ImageShape::Circle, kBall);
}

struct Section {
    const char* heading;
    std::vector<const char*> lines;
    void (*draw)(GameObject& icon);
};

// The game's own words for the hits, the hint of the bar and the rebirth offer are kept.
const std::vector<Section>& GuideSections() {
    static const std::vector<Section> sections{
        {"瞄准发射", {"瞄准线绕着小球来回摆动", "看准方向, 点击屏幕发射小球"}, DrawAim},
        {"击中钻石", {"完美打击: 正对钻石中心击中", "长途奔袭: 飞过很远的距离再击中", "连击: 击中后立刻再次击中"}, DrawHits},
        {"能量条", {"瞄准中心，完美打击来充能!", "充满后放出火箭或瞄准道具"}, DrawPowerBar},
        {"道具", {"火箭: 带着小球在钻石间飞驰, 无敌", "瞄准: 一段时间里瞄准线又长又快"}, DrawPickups},
        {"工具", {"能量靶: 越早击中, 充能越多", "炮台: 击中后开火, 打掉方块障碍", "L I F E: 集齐四个字母, 存下一条命"},
         DrawTools},
        {"失败与复活", {"碰到障碍, 本局失败", "存下的命或观看视频, 可以原地复活"}, DrawFailure},
    };
    return sections;
}

// Canvas point to a position inside a full-screen element centred on the screen.
Vector2 OnPage(float x, float y) { return {x - kScreenCentre.x, y - kScreenCentre.y}; }

GameObject& BuildGuide(GameObject& root, UIAbout& about) {
    // Full-screen and opaque: the title does not show through, and no tap reaches it.
    GameObject& page = Element("UIGuide", root, kScreenCentre, kScreen);
    Panel(page, kPageColour, ImageShape::Rect, true);
    Label(page, "Title", OnPage(kScreenCentre.x, kGuideTitleY), {kScreen.x, kGuideTitleSize * 1.4f}, kGuideTitle,
          kGuideTitleSize, kHeadingColour);

    float top = kGuideTop;
    for (const Section& s : GuideSections()) {
        const float height = kSectionHeadingStep + kBodyStep * float(s.lines.size());
        GameObject& section = Element(s.heading, page, OnPage(kScreenCentre.x, top - height / 2), {kScreen.x, height});
        const float sectionCentre = top - height / 2;
        auto local = [&](float x, float y) { return Vector2{x - kScreenCentre.x, y - sectionCentre}; };
        GameObject& icon = Element("Drawing", section, local(kIconX, sectionCentre), kIconSize);
        s.draw(icon);
        const float textCentreX = kTextLeft + kTextWidth / 2;
        float y = top - kSectionHeadingStep / 2;
        Label(section, "Heading", local(textCentreX, y), {kTextWidth, kSectionHeadingStep}, s.heading,
              kSectionHeadingSize, kHeadingColour, TextAlign::Left);
        y -= kSectionHeadingStep / 2 + kBodyStep / 2;
        for (const char* line : s.lines) {
            Label(section, "Line", local(textCentreX, y), {kTextWidth, kBodyStep}, line, kBodySize, kText,
                  TextAlign::Left);
            y -= kBodyStep;
        }
        top -= height + kSectionGap;
    }

    about.BtnUIGuideClose =
        Button("BtnUIGuideClose", page, OnPage(kGuideCloseButtonPos.x, kGuideCloseButtonPos.y), kGuideCloseButtonSize,
               kCloseText, kButtonTextSize);
    page.SetActive(false);
    return page;
}

GameObject& BuildAboutCard(GameObject& root, UIAbout& about) {
    // The panel is the point UIAbout slides; the card hangs to its left.
    GameObject& panel = Element("UIAboutDetail", root, {UIAbout::kOffX, kAboutY}, {0, 0});
    GameObject& card = Element("Card", panel, {-kAboutCardRightGap - kAboutCardSize.x / 2, 0}, kAboutCardSize);
    Panel(card, kCardColour, ImageShape::RoundedRect, true);
    Label(card, "Title", {0, kAboutTitleY}, {kAboutCardSize.x, kTitleSize * 1.3f}, kAboutTitle, kTitleSize,
          kHeadingColour);

    const float lineCentreX = kAboutLineLeft + kAboutLineWidth / 2;
    auto lines = [&](float y, std::initializer_list<std::string> texts, Color c) {
        for (const std::string& text : texts) {
            Label(card, "Line", {lineCentreX, y}, {kAboutLineWidth, kAboutLineStep}, text, kAboutLineSize, c,
                  TextAlign::Left);
            y -= kAboutLineStep;
        }
    };
    lines(kAboutFirstLineY,
          {"制作: Facet 制作组", std::string("版本: ") + FACET_VERSION, "字体: 文泉驿微米黑, © 文泉驿项目",
           "以 Apache-2.0 或 GPL-3+ (附字体例外) 授权"},
          kText);
    Label(card, "Heading", {lineCentreX, kAboutControlsY}, {kAboutLineWidth, kAboutLineStep}, kAboutControlsHeading,
          kAboutHeadingSize, kHeadingColour, TextAlign::Left);
    lines(kAboutControlsY - kAboutLineStep * 1.25f,
          {"发射: 鼠标 / 触摸 / 空格 / 手柄 A", "暂停: Esc / P / 手柄 B", "全屏: F11 / Alt+Enter"}, kDimText);

    // The card's "玩法" is the about button, which opens the guide; "关闭" sends the card out.
    about.BtnUIAboutListener = Button("BtnUIAboutListener", card, kAboutGuideOffset, kAboutButtonSize, kGuideText, kButtonTextSize);
    UIEventListener& close = Button("BtnAboutClose", card, kAboutCloseOffset, kAboutButtonSize, kCloseText, kButtonTextSize);
    close.SetOnClickListener(UIEventListener::Bind<&UIAbout::OnClickAboutBtn>(&about));
    panel.SetActive(false);
    return panel;
}

}  // namespace

UIAbout& BuildAbout(GameObject& titleRoot, UIStart& title) {
    GameObject& o = Element("UIAbout", titleRoot, {0, 0}, kScreen);
    UIAbout& about = o.AddComponent<UIAbout>();

    // The title's buttons sit in its artwork (or on the title when it has none) and sink with it.
    GameObject* art = title.Background.Get();
    GameObject& holder = art ? *art : title.gameObject();
    const Vector2 origin = [&] {
        const engine::Vector3 p = holder.transform().position();
        return Vector2{p.x, p.y};
    }();
    about.BtnUIGuide = Button("BtnUIGuide", holder, kGuideButtonPos - origin, kTitleButtonSize, kGuideText,
                              kTitleButtonTextSize);
    UIEventListener& aboutBtn =
        Button("BtnAbout", holder, kAboutButtonPos - origin, kTitleButtonSize, kAboutText, kTitleButtonTextSize);
    aboutBtn.SetOnClickListener(UIEventListener::Bind<&UIAbout::OnClickAboutBtn>(&about));

    // The card under the guide: the card's "玩法" opens the guide over it.
    about.UIAboutDetail = engine::Ref<GameObject>(BuildAboutCard(o, about));
    about.UIGuide = engine::Ref<GameObject>(BuildGuide(o, about));
    return about;
}

}  // namespace content
