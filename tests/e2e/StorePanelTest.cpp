// The store on the assembled game: the title's store button opens the panel, each of its store
// buttons has the browser open that game's store page (the store app a desktop lacks fails
// first), the close button hides it, and a run starts as before once it is closed. The panel's
// texts stay inside its card and apart (the dimmed title under the card is covered, not crowded).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/ui/CanvasRect.h"
#include "engine/scene/ui/Text.h"
#include "ui/BannerLayout.h"
#include "support/GameDriver.h"
#include "ui/UIJumpTapTap.h"
#include "ui/UIStart.h"

using support::GameDriver;

TEST(StorePanel, TheTitlesStoreButtonsOpenEachGamesStorePage) {
    engine::LogCapture quiet;
    support::GameSetup setup;
    setup.store.OtherGameId = "4321";
    setup.storesdk.pageUrl = "https://store.example/app/{id}";
    GameDriver game(setup);
    game.Frames(5);
    UIStart* start = game.Find<UIStart>();
    ASSERT_TRUE(start && start->BtnTapTapUI && start->UIJumpTap);
    UIJumpTapTap& panel = *start->UIJumpTap;
    ASSERT_FALSE(panel.gameObject().activeSelf());

    game.TapButton(start->BtnTapTapUI.Get());
    ASSERT_TRUE(panel.gameObject().activeSelf());
    {
        const engine::Transform* cardTransform = panel.GOTapShop->transform().parent();
        ASSERT_NE(cardTransform, nullptr);
        const engine::GameObject* card = &cardTransform->gameObject();
        engine::CanvasRect cardBox;
        ASSERT_TRUE(BannerLayout::ShownBox(*card->GetComponent<engine::RectTransform>(), cardBox));
        std::vector<engine::Text*> texts;
        card->GetComponentsInChildren<engine::Text>(texts);
        ASSERT_EQ(texts.size(), 4u) << "the heading and three button labels";
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(texts[i]->CoveredBox().Inside(cardBox)) << texts[i]->text;
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i]->CoveredBox().Overlaps(texts[j]->CoveredBox()))
                    << texts[i]->text << " and " << texts[j]->text;
        }
    }
    game.TapButton(panel.GOTapShop.Get(), 5);
    EXPECT_EQ(game.OpenedUrls(), std::vector<std::string>{"https://store.example/app/236913"});
    game.TapButton(panel.GOTapOther.Get(), 5);
    EXPECT_EQ(game.OpenedUrls(),
              (std::vector<std::string>{"https://store.example/app/236913", "https://store.example/app/4321"}));
    EXPECT_TRUE(panel.gameObject().activeSelf()) << "the panel stays up for another choice";

    game.TapButton(panel.BtnClose.Get());
    EXPECT_FALSE(panel.gameObject().activeSelf());
    game.Frames(10);
    EXPECT_EQ(game.OpenedUrls().size(), 2u) << "each press opened its page once";
    EXPECT_TRUE(game.StartRun());
}
