// The store panel on the real screens: the title's store button shows it, its two store buttons
// reach the callback with this game and the other game (and do nothing without one), its close
// button (or Esc) hides it, and the title's own callback hands the chosen game's store id to the store
// services as decimal text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/settings/SettingsFile.h"
#include "platform/storesdk/StoreSdk.h"
#include "store/TapManager.h"
#include "ui/ScreensWorld.h"
#include "ui/UIJumpTapTap.h"
#include "ui/UIStart.h"

namespace {

class UIJumpTapTapTest : public screens_test::ScreensWorld {
protected:
    UIJumpTapTapTest() { ResetStore(); }
    ~UIJumpTapTapTest() override { ResetStore(); }
    static void ResetStore() {
        storesdk::StoreSdk::ResetForTests();
        TapManager::ResetForTests();
        platform::SettingsFile::ResetForTests();
    }

    UIStart& title() { return *screens.start; }
    UIJumpTapTap& panel() { return *title().UIJumpTap; }
    void Open() {
        TapObject(title().BtnTapTapUI->gameObject());
        Frames(1);
    }
    static std::vector<std::string> StoreCalls() {
        std::vector<std::string> out;
        for (const auto& c : storesdk::StoreSdk::Shared().calls()) out.push_back(c.what + " " + c.arg);
        return out;
    }
};

}  // namespace

TEST_F(UIJumpTapTapTest, TheStoreButtonsReachTheCallbackWithEachGameAndNothingWithoutOne) {
    Build();
    ASSERT_TRUE(title().BtnTapTapUI && title().UIJumpTap);
    EXPECT_FALSE(panel().gameObject().activeSelf()) << "hidden until the store button is pressed";
    Open();
    ASSERT_TRUE(panel().gameObject().activeSelf());

    panel().mActCall = nullptr;
    TapObject(panel().GOTapShop->gameObject());
    TapObject(panel().GOTapOther->gameObject());
    EXPECT_TRUE(storesdk::StoreSdk::Shared().calls().empty());
    EXPECT_TRUE(panel().gameObject().activeSelf()) << "the store buttons leave the panel up";

    std::vector<E_GameID> chosen;
    panel().AddActionEvent([&](E_GameID id) { chosen.push_back(id); });
    TapObject(panel().GOTapShop->gameObject());
    TapObject(panel().GOTapOther->gameObject());
    EXPECT_EQ(chosen, (std::vector<E_GameID>{ThisGame, OtherGame}));

    TapObject(panel().BtnClose->gameObject());
    EXPECT_FALSE(panel().gameObject().activeSelf());
    Open();
    EXPECT_TRUE(panel().gameObject().activeSelf()) << "and it opens again";
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(panel().gameObject().activeSelf()) << "Esc closes it";
    EXPECT_EQ(title().eGameState, EnumClass::e_Before_Start) << "and nothing else";
}

TEST_F(UIJumpTapTapTest, TheTitlesCallbackPassesTheDecimalTextOfTheConfiguredStoreIds) {
    platform::AppSettings settings;
    settings.store.ThisGameId = "1234567";
    settings.store.OtherGameId = "89";
    platform::SettingsFile::Use(settings);
    Build();
    Open();
    TapObject(panel().GOTapShop->gameObject());
    TapObject(panel().GOTapOther->gameObject());
    // Each store-app attempt fails (a desktop has none) and falls back to the web page.
    EXPECT_EQ(StoreCalls(), (std::vector<std::string>{"Update.InStoreApp 1234567", "Update.InStoreAppOrWeb 1234567",
                                                      "Update.InStoreApp 89", "Update.InStoreAppOrWeb 89"}));
}
