// TimerDestroy counts one fixed step per rendered frame, whatever the frame time or time scale.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "ui/TimerDestroy.h"

TEST(TimerDestroyTest, RemovesItsObjectAfterTimerOverTheFixedStepFrames) {
    struct Row {
        float timer;
        double frameTime;
        float timeScale;
        int frames;
    } rows[] = {
        {3.5f, 1.0 / 60, 1, 175},  // a toast
        {3.5f, 1.0 / 30, 1, 175},  // slow frames do not shorten it
        {3.5f, 1.0 / 60, 0, 175},  // it runs while paused
        {2.0f, 1.0 / 120, 1, 100},
        {0.02f, 1.0 / 60, 1, 1},
    };
    for (const Row& row : rows) {
        engine::SceneRuntime rt;
        engine::Time::SetTimeScale(row.timeScale);
        engine::GameObject& o = engine::GameObject::Create("Toast");
        o.AddComponent<TimerDestroy>().Timer = row.timer;
        engine::Ref<engine::GameObject> ref(o);
        int frames = 0;
        while (ref && frames < 1000) {
            rt.Frame(row.frameTime);
            ++frames;
        }
        EXPECT_EQ(frames, row.frames) << "Timer " << row.timer << ", frame " << row.frameTime << " s, scale "
                                      << row.timeScale;
    }
}
