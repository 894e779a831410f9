// The banners' progress value: every read advances it by frame time × speed, up to 1.
#include <gtest/gtest.h>

#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "scoring/AddNumber.h"

TEST(AddNumberTest, EveryReadAdvancesByFrameTimeTimesSpeedUntilOne) {
    engine::SceneRuntime rt;
    rt.Frame(1.0 / 60);
    const float dt = engine::Time::deltaTime();

    AddNumber n;
    n.SetAddSpeed(0.5f);
    EXPECT_FLOAT_EQ(n.NumByUpdate(), 0.5f * dt);
    EXPECT_FLOAT_EQ(n.NumByUpdate(), 1.0f * dt);  // same frame, advanced again
    n.MUpdate();
    EXPECT_FLOAT_EQ(n.numByUpdate, 1.5f * dt);

    n.SetAddSpeed(100);
    EXPECT_FLOAT_EQ(n.NumByUpdate(), 1);
    EXPECT_FLOAT_EQ(n.NumByUpdate(), 1);

    // Paused: frame time is 0, nothing moves.
    n.SetNumByUpdate(0.25f);
    engine::Time::SetTimeScale(0);
    rt.Frame(1.0 / 60);
    rt.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(n.NumByUpdate(), 0.25f);
    engine::Time::SetTimeScale(1);
}
