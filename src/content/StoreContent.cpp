#include "content/StoreContent.h"

#include "content/UiFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"
#include "ui/UIEventListener.h"
#include "ui/UIJumpTapTap.h"
#include "ui/UIStart.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace content {
namespace {

using namespace screens;

// ---- Tuning: layout (canvas units, 1080 x 1920, origin bottom-left), colours and texts -----

// The store button: in the top-right corner, across from the pause button, clear of the title
// card (y 1020 to 1380) and of the guide and about buttons below the start button. It covers
// x 860 to 1060, y 1775 to 1885.
constexpr Vector2 kStoreButtonPos{960, 1830};
constexpr Vector2 kStoreButtonSize{200, 110};
constexpr const char* kStoreButtonText = "商店";
constexpr float kStoreButtonTextSize = 50;

// The panel: a veil over the whole title and a card in the middle (offsets from its centre); the
// card covers y 610 to 1310.
constexpr Vector2 kCardSize{820, 700};
constexpr const char* kHeading = "TapTap 商店";
constexpr Vector2 kHeadingOffset{0, 250};
constexpr float kHeadingSize = 72;
constexpr Vector2 kGameButtonSize{560, 140};
constexpr const char* kThisGameText = "本游戏";
constexpr Vector2 kThisGameOffset{0, 80};
constexpr const char* kOtherGameText = "其他游戏";
constexpr Vector2 kOtherGameOffset{0, -90};
constexpr const char* kCloseText = "关闭";
constexpr Vector2 kCloseOffset{0, -250};
constexpr Vector2 kCloseSize{300, 100};
constexpr float kButtonTextSize = 56;

// Look: as the other title controls and panels.
constexpr Color kDimColour{0.0f, 0.02f, 0.06f, 0.6f};
// Opaque: the title under it must not show through the panel.
constexpr Color kCardColour{0.08f, 0.18f, 0.3f, 1};
constexpr Color kAccentColour{0.35f, 0.9f, 1.0f, 0.85f};

// --------------------------------------------------------------------------------------------

UIJumpTapTap& BuildPanel(GameObject& parent) {
    GameObject& o = Element("UIJumpTapTap", parent, {0, 0}, kScreen);
    // The veil keeps every tap off the title and the field while the panel shows.
    GameObject& veil = Element("Mask", o, kScreenCentre, kScreen);
    Panel(veil, kDimColour, engine::ImageShape::Rect);
    GameObject& card = Element("Card", o, kScreenCentre, kCardSize);
    Panel(card, kCardColour);
    GameObject& heading = Element("Heading", card, kHeadingOffset, {kCardSize.x, kHeadingSize * 1.4f});
    AddText(heading, kHeading, kHeadingSize, kAccentColour);
    auto& panel = o.AddComponent<UIJumpTapTap>();
    panel.GOTapShop = Button("GOTapShop", card, kThisGameOffset, kGameButtonSize, kThisGameText, kButtonTextSize);
    panel.GOTapOther = Button("GOTapOther", card, kOtherGameOffset, kGameButtonSize, kOtherGameText, kButtonTextSize);
    panel.BtnClose = Button("BtnClose", card, kCloseOffset, kCloseSize, kCloseText, kButtonTextSize);
    o.SetActive(false);
    return panel;
}

}  // namespace

void BuildStore(UIStart& start) {
    // On the artwork, offset from its centre, so the button leaves with the title.
    if (GameObject* art = start.Background.Get()) {
        const Vector2 artPos = art->GetComponent<engine::RectTransform>()->anchoredPosition();
        start.BtnTapTapUI = Button("BtnTapTapUI", *art, kStoreButtonPos - artPos, kStoreButtonSize, kStoreButtonText,
                                   kStoreButtonTextSize);
    }
    // Beside the title and after it, so it draws over every title control.
    engine::Transform* slot = start.transform().parent();
    if (!slot) return;
    start.UIJumpTap = BuildPanel(slot->gameObject());
}

}  // namespace content
