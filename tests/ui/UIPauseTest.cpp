// The pause panel: pausing freezes the game but not the panel, whose card flies in on
// unscaled time; resuming continues the game and parks the card for the next flight.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "ui/ScreenSlide.h"
#include "ui/ScreensWorld.h"
#include "ui/UIPause.h"
#include "ui/UIStart.h"

using engine::GameObject;

namespace {

// Stands for the play field: moves with scaled time and counts physics steps.
class Mover : public engine::Cloneable<Mover> {
public:
    // At time scale 0 the scaled delta is 0, so x stands still although frames go on; the step
    // count shows separately that physics has stopped.
    void Update() override { transform().Translate({engine::Time::deltaTime(), 0, 0}); }
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

class UIPauseTest : public screens_test::ScreensWorld {
protected:
    UIPauseTest() {
        Build();
        mover = engine::Ref<Mover>(GameObject::Create("Field").AddComponent<Mover>());
        Frames(1);
    }
    UIPause& pause() { return *screens.pause; }
    GameObject& card() { return *pause().Background; }
    void TapPause() { TapObject(screens.start->BtnPause->gameObject()); }
    // Measures to oriV, the card's resting place, so 0 means arrived and a shrinking value means
    // the card is flying in.
    float CardDistance() { return engine::Vector3::Distance(card().transform().position(), pause().oriV); }

    engine::Ref<Mover> mover;
};

}  // namespace

TEST_F(UIPauseTest, PauseFreezesEverythingButThePanelAndResumeContinues) {
    // Created before the pause so that it would hear a process state sent by either the pause or
    // the resume.
    screens_test::StateLog log;
    TapPause();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(pause().gameObject().activeSelf());
    EXPECT_EQ(pause().oriV, (engine::Vector3{540, 960, 0})) << "where the card rests";

    // Taken after the pause has begun, so the later equality checks cover all 45 paused frames
    // that follow.
    const float fieldX = mover->transform().position().x;
    const int steps = mover->steps;
    float distance = CardDistance();
    EXPECT_GT(distance, 1000) << "the card starts off-screen";
    // The card must get strictly closer on each of these frames while the time scale is 0, which a
    // glide on scaled time could not do.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_LT(CardDistance(), distance) << "frame " << i;
        distance = CardDistance();
    }
    Frames(40);
    EXPECT_LT(CardDistance(), 1) << "in place after well under a second of real time";
    EXPECT_FLOAT_EQ(mover->transform().position().x, fieldX);
    EXPECT_EQ(mover->steps, steps);

    TapObject(pause().BtnStartListener->gameObject());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(pause().gameObject().activeSelf());
    // Resuming puts the card back off-screen at once; the next pause relies on this for its
    // starting point.
    EXPECT_EQ(card().transform().position(), ScreenSlide::kOffScreen);
    Frames(10);
    EXPECT_GT(mover->transform().position().x, fieldX);
    EXPECT_GT(mover->steps, steps);
    EXPECT_TRUE(log.states.empty()) << "pause and resume send no process state";
}

TEST_F(UIPauseTest, EveryPauseFliesInAgainUnderItsMask) {
    // The second round is the real check: had the first resume left the card at rest, its distance
    // after one frame would be near 0 and fail the limit of 100.
    for (int pauseNo = 1; pauseNo <= 2; ++pauseNo) {
        TapPause();
        EXPECT_TRUE(pause().BackgroundMask->activeInHierarchy()) << "pause " << pauseNo;
        Frames(1);
        EXPECT_GT(CardDistance(), 100) << "pause " << pauseNo << " starts its flight off-screen";
        Frames(40);
        EXPECT_LT(CardDistance(), 1) << "pause " << pauseNo;
        TapObject(pause().BtnStartListener->gameObject());
        // Reads the mask's own flag, because activeInHierarchy would be false anyway once the
        // panel above it is hidden. While paused, the hierarchy check is the stricter one, as it
        // needs the parents active too.
        EXPECT_FALSE(pause().BackgroundMask->activeSelf());
    }
}
