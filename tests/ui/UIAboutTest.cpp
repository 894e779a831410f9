// The title's guide and about panel on the real screens: the guide opens and closes from its
// buttons (the about button opens it too), the about card glides in to its place on screen in
// about half a second, a second flip turns it round from wherever it is, and a run's start
// hides it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/SoundContent.h"
#include "core/EC.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ui/CanvasRect.h"
#include "engine/scene/ui/RectTransform.h"
#include "ui/ScreensWorld.h"
#include "ui/UIAbout.h"
#include "ui/UIStart.h"

using namespace EnumClass;
using engine::GameObject;

namespace {

class UIAboutTest : public screens_test::ScreensWorld {
protected:
    UIAboutTest() {
        Build();
        about = rt.FindObjectOfType<UIAbout>(true);
    }
    UIEventListener* Control(const char* name) {
        for (UIEventListener* c : rt.FindObjectsOfType<UIEventListener>(true))
            if (c->gameObject().name() == name) return c;
        return nullptr;
    }
    // The title's control that flips the card.
    GameObject& AboutButton() { return Control("BtnAbout")->gameObject(); }
    GameObject& Card() { return *about->UIAboutDetail; }
    float X() { return Card().transform().position().x; }

    UIAbout* about = nullptr;
};

// Where one step of the glide puts x, with t the progress after the step.
float Step(float x, float target, float t) { return x + (target - x) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

TEST_F(UIAboutTest, GuideOpensFromBothButtonsAndClosesFromItsOwn) {
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(about->UIGuide && about->BtnUIGuide && about->BtnUIGuideClose && about->BtnUIAboutListener);
    GameObject& guide = *about->UIGuide;
    EXPECT_FALSE(guide.activeSelf());

    TapObject(about->BtnUIGuide->gameObject());
    EXPECT_TRUE(guide.activeSelf());
    TapObject(about->BtnUIGuideClose->gameObject());
    EXPECT_FALSE(guide.activeSelf());

    // The about button sits on the card: bring the card in, then it opens the guide over it.
    TapObject(AboutButton());
    Frames(40);
    TapObject(about->BtnUIAboutListener->gameObject());
    EXPECT_TRUE(guide.activeSelf());
    EXPECT_EQ(about->eAboutShowState, UIAbout::e_on) << "the guide leaves the card as it was";
    TapObject(about->BtnUIGuideClose->gameObject());
    EXPECT_FALSE(guide.activeSelf());
}

TEST_F(UIAboutTest, CardGlidesInOnScreenInAboutHalfASecondAndItsCloseSendsItOut) {
    EXPECT_EQ(about->eAboutShowState, UIAbout::e_off);
    EXPECT_FALSE(Card().activeSelf());
    EXPECT_FLOAT_EQ(X(), UIAbout::kOffX);

    audio().ClearPlayRequests();
    TapObject(AboutButton());
    ASSERT_EQ(audio().PlayRequests().size(), 1u);
    EXPECT_EQ(audio().PlayRequests()[0].buffer, content::GameSoundClips().click0->Buffer()) << "button sound 0";
    EXPECT_TRUE(Card().activeSelf());
    EXPECT_EQ(about->eAboutShowState, UIAbout::e_on);

    // The click took one step and its frame another; the pull grows by a thirtieth a frame, so
    // the card eases in and sits in place after thirty steps, half a second.
    Frames(8);
    EXPECT_GT(X(), UIAbout::kOnX + 300) << "still on its way after ten steps";
    Frames(20);
    EXPECT_NEAR(X(), UIAbout::kOnX, 0.01f) << "in place after half a second";

    // In place, every text and button of the card is inside the view.
    const engine::CanvasRect view{{0, 0}, {1080, 1920}};
    std::vector<engine::RectTransform*> rects;
    Card().GetComponentsInChildren<engine::RectTransform>(rects);
    for (engine::RectTransform* r : rects) {
        if (r->sizeDelta.x == 0) continue;  // the panel's own point
        EXPECT_TRUE(r->CanvasBox().Inside(view)) << r->gameObject().name();
    }

    TapObject(Control("BtnAboutClose")->gameObject());
    EXPECT_EQ(about->eAboutShowState, UIAbout::e_off);
    Frames(40);
    EXPECT_NEAR(X(), UIAbout::kOffX, 0.5f);
}

// A second flip at any point of the glide reverses it from where the card is: the first step
// after it starts from there with the progress back at one frame, and the card then moves only
// towards the new side until it arrives.
TEST_F(UIAboutTest, ASecondFlipReversesTheGlideFromWhereverTheCardIs) {
    constexpr float dt = 1.0f / 60;
    for (int framesBetween : {0, 1, 5, 14, 40}) {
        SCOPED_TRACE("frames between the flips: " + std::to_string(framesBetween));
        // Start from rest, out.
        about->eAboutShowState = UIAbout::e_off;
        Card().transform().SetPosition({UIAbout::kOffX, Card().transform().position().y, 0});
        const float y = Card().transform().position().y;

        about->OnClickAboutBtn();
        Frames(framesBetween);
        const float before = X();
        about->OnClickAboutBtn();
        EXPECT_EQ(about->eAboutShowState, UIAbout::e_off);
        EXPECT_NEAR(about->t_, 2 * dt, 1e-5f);
        EXPECT_NEAR(X(), Step(before, UIAbout::kOffX, 2 * dt), 0.01f) << "one step out from " << before;
        EXPECT_FLOAT_EQ(Card().transform().position().y, y) << "y is kept";

        float last = X();
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            EXPECT_GE(X(), last) << "frame " << i << " turned back";
            last = X();
        }
        EXPECT_NEAR(X(), UIAbout::kOffX, 0.5f);
    }
}

TEST_F(UIAboutTest, ARunsStartHidesTheCardAndSendsItOutButOtherPayloadsChangeNothing) {
    TapObject(AboutButton());
    Frames(40);
    ASSERT_EQ(about->eAboutShowState, UIAbout::e_on);

    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, std::int32_t{e_On_StartButtonTransition});  // a number, not a state
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE);
    EXPECT_TRUE(Card().activeSelf());
    EXPECT_EQ(about->eAboutShowState, UIAbout::e_on);
    EXPECT_EQ(about->eGameState, e_Before_Start);

    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_On_StartButtonTransition);
    EXPECT_EQ(about->eGameState, e_On_StartButtonTransition);
    EXPECT_FALSE(Card().activeSelf());
    EXPECT_EQ(about->eAboutShowState, UIAbout::e_off);
}
