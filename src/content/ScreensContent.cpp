#include "content/ScreensContent.h"

#include <string>

#include "content/StoreContent.h"
#include "content/AboutContent.h"
#include "content/UiFactory.h"
#include "engine/math/Curve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"
#include "ui/NotificationView.h"
#include "ui/ScaleChangeOnShow.h"
#include "ui/UIEventListener.h"
#include "ui/UILookAD.h"
#include "ui/UINotificationPanel.h"
#include "ui/UIPause.h"
#include "ui/UIRestart.h"
#include "ui/UISettings.h"
#include "ui/UISingleBGMInfo.h"
#include "ui/UISingleSFXInfo.h"
#include "ui/UISingleVirabrationInfo.h"
#include "ui/UIStart.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace content {
namespace {

using namespace screens;

// ---- Tuning: layout (canvas units, 1080 x 1920, origin bottom-left), colours and texts -----


// Title (offsets inside the artwork are from its centre).
constexpr Vector2 kTitleArtPos{540, 1200};
constexpr Vector2 kTitleArtSize{900, 520};
constexpr Color kTitleArtColour{1, 1, 1, 0.06f};
constexpr const char* kGameName = "FACET";
constexpr Vector2 kGameNameOffset{0, 70};
constexpr float kGameNameSize = 170;
constexpr const char* kGameSubtitle = "点击发射, 击中钻石";
constexpr Vector2 kSubtitleOffset{0, -110};
constexpr float kSubtitleSize = 48;
constexpr float kTitleLineWidth = 900;
constexpr Vector2 kStartButtonPos{540, 700};
constexpr Vector2 kStartButtonSize{520, 160};
constexpr const char* kStartText = "开始游戏";
// In the artwork under the subtitle, so it leaves with the artwork and stays clear of the
// resting ball below the start button.
constexpr Vector2 kBestPos{540, 990};
constexpr float kBestSize = 52;
constexpr Vector2 kPauseButtonPos{90, 1830};
constexpr Vector2 kPauseButtonSize{120, 120};
constexpr Vector2 kPauseBarSize{16, 56};
constexpr float kPauseBarGap = 16;

// Settings toggles.
constexpr float kToggleY = 250;
constexpr float kToggleX[3] = {270, 540, 810};
constexpr const char* kToggleText[3] = {"音乐", "音效", "振动"};
constexpr Vector2 kToggleSize{220, 120};
constexpr float kToggleTextSize = 50;

// Pause panel (offsets inside the card are from its centre); the card pops as it flies in.
constexpr Vector2 kPauseCardSize{760, 560};
constexpr const char* kPauseTitle = "暂停";
constexpr Vector2 kPauseTitleOffset{0, 140};
constexpr const char* kResumeText = "继续";
constexpr Vector2 kResumeOffset{0, -110};
const engine::Curve& PauseCardPop() {
    static const engine::Curve pop({{0, 0.85f}, {0.2f, 1.04f}, {0.35f, 1}});
    return pop;
}

// Result panel (offsets from its centre): it covers y 510 to 1410.
constexpr Vector2 kResultCardSize{820, 900};
constexpr Vector2 kScoreOffset{0, 110};
constexpr Vector2 kMeterOffset{0, -10};
constexpr Vector2 kNewRecordOffset{0, 370};
constexpr Vector2 kNewRecordSize{360, 90};
constexpr Color kNewRecordTextColour{0.2f, 0.12f, 0.02f, 1};
constexpr Vector2 kRestartOffset{0, -260};
constexpr const char* kRestartText = "重新开始";
constexpr const char* kNewRecordText = "新纪录!";

// Rebirth offer (offsets from the card's centre).
constexpr Vector2 kOfferCardSize{860, 560};
constexpr Vector2 kQuestionOffset{0, 130};
constexpr float kQuestionSize = 60;
constexpr Vector2 kOfferButtonSize{320, 140};
constexpr Vector2 kYesOffset{-200, -120};
constexpr Vector2 kNoOffset{200, -120};
constexpr const char* kOfferText = "观看视频, 原地复活?";
constexpr const char* kOfferYes = "观看";
constexpr const char* kOfferNo = "放弃";

// Toasts: above the result card, the rebirth offer and the pause card, under the counter and
// clear of every button.
constexpr Vector2 kToastPos{540, 1530};
constexpr Vector2 kToastSize{760, 120};
constexpr float kToastTextSize = 46;

// Look.
constexpr Color kMaskColour{0.02f, 0.05f, 0.12f, 0.45f};
constexpr Color kDimColour{0.0f, 0.02f, 0.06f, 0.6f};
constexpr Color kCardColour{0.08f, 0.18f, 0.3f, 0.92f};
constexpr Color kAccentColour{0.35f, 0.9f, 1.0f, 0.85f};
constexpr Color kRecordColour{1.0f, 0.82f, 0.3f, 1};
constexpr Color kToastColour{0.05f, 0.06f, 0.1f, 0.85f};
constexpr Color kText = Color::White();
constexpr float kButtonTextSize = 60;
constexpr float kHeadingSize = 84;
constexpr float kScoreSize = 100;
constexpr float kLabelWidth = 760;
constexpr float kLabelHeight = 120;

// --------------------------------------------------------------------------------------------

// A full-screen veil that also keeps taps off the play field, for a parent at the canvas origin.
GameObject& Veil(const char* name, GameObject& parent, Color c) {
    GameObject& o = Element(name, parent, kScreenCentre, kScreen);
    Panel(o, c, engine::ImageShape::Rect);
    return o;
}

GameObject& ScreensRoot(GameSceneRefs& refs) {
    if (GameObject* layer = refs.screensLayer.Get()) return *layer;
    GameObject* canvas = refs.canvas.Get();
    if (!canvas) {
        canvas = &GameObject::Create("Canvas");
        canvas->SetLayer(engine::LayerMask::UI);
        canvas->AddComponent<engine::Canvas>();
        refs.canvas = engine::Ref<GameObject>(canvas);
    }
    GameObject& layer = GameObject::Create("Screens", &canvas->transform());
    layer.SetLayer(engine::LayerMask::UI);
    refs.screensLayer = engine::Ref<GameObject>(layer);
    return layer;
}

template <class Toggle>
void AddToggle(GameObject& settings, int index) {
    GameObject& o = Element(kToggleText[index], settings, {kToggleX[index] - kTitleArtPos.x, kToggleY - kTitleArtPos.y},
                            kToggleSize);
    Panel(o, kScreenButtonColour);
    // The marker sits behind the label: a bright fill when the switch is on.
    GameObject& marker = Element("HighLight", o, {0, 0}, kToggleSize);
    Panel(marker, kAccentColour, engine::ImageShape::RoundedRect, false);
    Label(o, "Label", {0, 0}, kToggleSize, kToggleText[index], kToggleTextSize);
    o.AddComponent<UIEventListener>();
    o.AddComponent<Toggle>().highLight = engine::Ref<GameObject>(marker);
}

UIPause& BuildPause(GameObject& root) {
    GameObject& o = Element("UIPause", root, {0, 0}, kScreen);
    auto& pause = o.AddComponent<UIPause>();
    pause.BackgroundMask = engine::Ref<GameObject>(Veil("BackgroundMask", o, kDimColour));
    GameObject& card = Element("Background", o, kScreenCentre, kPauseCardSize);
    Panel(card, kCardColour);
    auto& scale = card.AddComponent<ScaleChangeOnShow>();
    scale.ScaleChangeAnimation = PauseCardPop();
    Label(card, "Title", kPauseTitleOffset, {kLabelWidth, kLabelHeight}, kPauseTitle, kHeadingSize);
    pause.Background = engine::Ref<GameObject>(card);
    pause.BtnStartListener = Button("BtnResume", card, kResumeOffset, kStartButtonSize, kResumeText, kButtonTextSize);
    o.SetActive(false);
    return pause;
}

UIStart& BuildTitle(GameObject& root, UIPause& pause) {
    GameObject& o = Element("UIStart", root, {0, 0}, kScreen);
    auto& start = o.AddComponent<UIStart>();
    // While the title is up a tap anywhere on it is a tap on the title, not a shot.
    GameObject& mask = Veil("BackgroundMask", o, kMaskColour);
    start.BackgroundMask = engine::Ref<GameObject>(mask);

    GameObject& art = Element("Background", o, kTitleArtPos, kTitleArtSize);
    Panel(art, kTitleArtColour, engine::ImageShape::RoundedRect, false);
    Label(art, "Name", kGameNameOffset, {kTitleLineWidth, kGameNameSize * 1.3f}, kGameName, kGameNameSize, kAccentColour);
    Label(art, "Subtitle", kSubtitleOffset, {kTitleLineWidth, kSubtitleSize * 1.6f}, kGameSubtitle, kSubtitleSize);
    start.TextBest = Label(art, "TextBest", kBestPos - kTitleArtPos, {kTitleLineWidth, kBestSize * 1.7f}, "最好成绩: 0",
                           kBestSize);
    start.Background = engine::Ref<GameObject>(art);

    // The settings sink with the artwork while a run is on.
    GameObject& settings = Element("UISettings", art, {0, 0}, kScreen);
    settings.AddComponent<UISettings>();
    AddToggle<UISingleBGMInfo>(settings, 0);
    AddToggle<UISingleSFXInfo>(settings, 1);
    AddToggle<UISingleVirabrationInfo>(settings, 2);

    start.BtnStartListener = Button("BtnStart", o, kStartButtonPos, kStartButtonSize, kStartText, kButtonTextSize);

    UIEventListener& pauseBtn = Button("BtnPause", o, kPauseButtonPos, kPauseButtonSize, nullptr, kButtonTextSize);
    for (float side : {-1.0f, 1.0f}) {
        GameObject& bar = Element("Bar", pauseBtn.gameObject(), {side * kPauseBarGap, 0}, kPauseBarSize);
        Panel(bar, kText, engine::ImageShape::Rect, false);
    }
    start.BtnPause = engine::Ref<UIEventListener>(pauseBtn);
    start.PauseUI = engine::Ref<UIPause>(pause);
    return start;
}

UIRestart& BuildResult(GameObject& root) {
    // Active from the start and parked off-screen by the panel itself; oriV is where it sits here.
    GameObject& o = Element("UIRestart", root, kScreenCentre, kResultCardSize);
    Panel(o, kCardColour);
    auto& text = Label(o, "TextCore", kScoreOffset, {kLabelWidth, kScoreSize * 1.4f}, "分数:0", kScoreSize);
    auto& meter = Label(o, "TextMexter", kMeterOffset, {kLabelWidth, kBestSize * 1.7f}, "0M", kBestSize);
    GameObject& record = Element("NewHigh", o, kNewRecordOffset, kNewRecordSize);
    Panel(record, kRecordColour, engine::ImageShape::RoundedRect, false);
    Label(record, "Label", {0, 0}, kNewRecordSize, kNewRecordText, kBestSize, kNewRecordTextColour);
    record.SetActive(false);
    UIEventListener& btn = Button("BtnRestart", o, kRestartOffset, kStartButtonSize, kRestartText, kButtonTextSize);
    auto& restart = o.AddComponent<UIRestart>();
    restart.TextCore = text;
    restart.TextMexter = meter;
    restart.NewHigh = engine::Ref<GameObject>(record);
    restart.BtnReStartListener = btn;
    return restart;
}

UILookAD& BuildOffer(GameObject& root) {
    GameObject& o = Element("UILookAD", root, {0, 0}, kScreen);
    Veil("Mask", o, kDimColour);
    GameObject& card = Element("Card", o, kScreenCentre, kOfferCardSize);
    Panel(card, kCardColour);
    Label(card, "Question", kQuestionOffset, {kOfferCardSize.x, kLabelHeight}, kOfferText, kQuestionSize);
    auto& offer = o.AddComponent<UILookAD>();
    offer.Yes = Button("Yes", card, kYesOffset, kOfferButtonSize, kOfferYes, kButtonTextSize);
    offer.No = Button("No", card, kNoOffset, kOfferButtonSize, kOfferNo, kButtonTextSize);
    o.SetActive(false);
    return offer;
}

UINotificationPanel& BuildToasts(GameObject& root) {
    GameObject& o = Element("UINotificationPanel", root, {0, 0}, kScreen);
    auto& panel = o.AddComponent<UINotificationPanel>();
    // The template: a dark pill that takes no taps, so a toast never blocks a shot.
    GameObject& tpl = Element("NotificationView", o, kToastPos, kToastSize);
    Panel(tpl, kToastColour, engine::ImageShape::RoundedRect, false).cornerRadius = kToastSize.y / 2;
    auto& view = tpl.AddComponent<NotificationView>();
    view.mTextContent = Label(tpl, "Text", {0, 0}, kToastSize, "", kToastTextSize);
    tpl.SetActive(false);
    panel.NotifyOri = engine::Ref<NotificationView>(view);
    return panel;
}

}  // namespace

ScreensRefs BuildScreens(GameSceneRefs& refs) {
    GameObject& root = ScreensRoot(refs);
    // Later siblings draw on top: title, result, offer, pause, toasts. The slots stay inactive
    // while they are filled, so no screen wakes before its references are set, whether this
    // runs inside a scene load or not.
    GameObject* slots[5];
    const char* names[5] = {"TitleSlot", "ResultSlot", "OfferSlot", "PauseSlot", "ToastSlot"};
    for (int i = 0; i < 5; ++i) {
        slots[i] = &Element(names[i], root, {0, 0}, kScreen);
        slots[i]->SetActive(false);
    }
    GameObject& titleSlot = *slots[0];
    GameObject& resultSlot = *slots[1];
    GameObject& offerSlot = *slots[2];
    GameObject& pauseSlot = *slots[3];
    GameObject& toastSlot = *slots[4];

    ScreensRefs out;
    UIPause& pause = BuildPause(pauseSlot);
    out.pause = engine::Ref<UIPause>(pause);
    out.start = engine::Ref<UIStart>(BuildTitle(titleSlot, pause));
    BuildStore(*out.start);
    BuildAbout(titleSlot, *out.start);
    out.restart = engine::Ref<UIRestart>(BuildResult(resultSlot));
    out.lookAd = engine::Ref<UILookAD>(BuildOffer(offerSlot));
    out.notifications = engine::Ref<UINotificationPanel>(BuildToasts(toastSlot));
    for (GameObject* slot : slots) slot->SetActive(true);
    return out;
}

}  // namespace content
