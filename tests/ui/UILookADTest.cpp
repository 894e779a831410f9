// The rebirth offer: yes and no reach the decision callback as true and false; without one
// nothing happens; the dialog is hidden only by its owner.
#include <gtest/gtest.h>

#include <vector>

#include "ui/ScreensWorld.h"
#include "ui/UILookAD.h"

namespace {
class UILookADTest : public screens_test::ScreensWorld {};
}  // namespace

TEST_F(UILookADTest, YesAndNoReachTheDecisionAndTheDialogStaysUntilItsOwnerHidesIt) {
    Build();
    UILookAD& offer = *screens.lookAd;
    EXPECT_FALSE(offer.gameObject().activeSelf()) << "hidden until a failure offers it";

    offer.gameObject().SetActive(true);
    Frames(1);
    TapObject(offer.Yes->gameObject());  // no callback yet: nothing

    std::vector<bool> first, second;
    offer.AddActionEvent([&](bool yes) { first.push_back(yes); });
    TapObject(offer.Yes->gameObject());
    TapObject(offer.No->gameObject());
    EXPECT_EQ(first, (std::vector<bool>{true, false}));

    // The owner may set the callback directly, and clear it from inside it.
    offer.mActCall = [&](bool yes) {
        second.push_back(yes);
        offer.mActCall = nullptr;
    };
    TapObject(offer.No->gameObject());
    TapObject(offer.No->gameObject());
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_EQ(first.size(), 2u);
    EXPECT_TRUE(offer.gameObject().activeSelf());
}
