// DelayActiveFalse hides its element at creation, then the full delay after every showing.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "ui/DelayActiveFalse.h"

TEST(DelayActiveFalseTest, EveryShowingLastsTheFullDelayOfScaledTime) {
    struct Row {
        float delay;
        double frameTime;
        int frames;  // frames shown, the hiding one included
    } rows[] = {{0.3f, 0.0625, 5}, {0.3f, 0.2, 2}, {1.0f, 0.25, 4}};
    for (const Row& row : rows) {
        engine::SceneRuntime rt;
        engine::GameObject& o = engine::GameObject::Create("Effect");
        auto& d = o.AddComponent<DelayActiveFalse>();
        d.DelayTimer = row.delay;
        EXPECT_FALSE(o.activeSelf()) << "hidden when created";

        // The second pass fails if time counted in the first showing carries over.
        for (int showing = 0; showing < 2; ++showing) {
            o.SetActive(true);
            int frames = 0;
            // The cap of 100 turns an element that never hides into a failed count instead of a
            // hang.
            while (o.activeSelf() && frames < 100) {
                rt.Frame(row.frameTime);
                ++frames;
            }
            EXPECT_EQ(frames, row.frames) << "delay " << row.delay << ", showing " << showing + 1;
            EXPECT_TRUE(d.mHasOperated);
        }
    }
}

TEST(DelayActiveFalseTest, HidingEarlyAndShowingAgainStartsTheDelayAfresh) {
    engine::SceneRuntime rt;
    engine::GameObject& o = engine::GameObject::Create("Effect");
    auto& d = o.AddComponent<DelayActiveFalse>();
    o.SetActive(true);
    rt.Frame(0.2);
    o.SetActive(false);
    o.SetActive(true);
    // Without a restart the total would be 0.4 here, past 0.3, and the element would already be
    // hidden.
    rt.Frame(0.2);
    EXPECT_TRUE(o.activeSelf()) << "0.2 s into the second showing of 0.3";
    rt.Frame(0.2);
    EXPECT_FALSE(o.activeSelf());
    // Counting down must leave the configured delay itself unchanged, since later showings need
    // it.
    EXPECT_FLOAT_EQ(d.DelayTimer, 0.3f);
}
