// ScaleChangeOnShow plays its curve over the element's own scale from every showing, on
// unscaled time, so paused screens animate.
#include <gtest/gtest.h>

#include "engine/math/Curve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "ui/ScaleChangeOnShow.h"

TEST(ScaleChangeOnShowTest, ScalesFromEachShowingOnUnscaledTime) {
    engine::SceneRuntime rt;
    engine::Time::SetTimeScale(0);  // a paused screen
    engine::GameObject& o = engine::GameObject::Create("Card");
    o.transform().SetLocalScale({2, 2, 1});
    auto& s = o.AddComponent<ScaleChangeOnShow>();
    s.ScaleChangeAnimation = engine::Curve::Linear(0, 0.5f, 1, 1.5f);
    // The curve is set after the component woke; hiding puts the element at the curve's first scale.
    o.SetActive(false);
    EXPECT_EQ(s.mScaleOri, (engine::Vector3{2, 2, 1}));
    EXPECT_EQ(o.transform().localScale(), (engine::Vector3{1, 1, 0.5f})) << "hidden: the curve's first scale";

    struct Step {
        double frame;
        float factor;
    } steps[] = {{0.25, 0.75f}, {0.25, 1.0f}, {1.0, 1.5f}};
    for (int showing = 0; showing < 2; ++showing) {
        o.SetActive(true);
        EXPECT_FLOAT_EQ(s.mInterval, 0);
        for (const Step& step : steps) {
            // Real frames are clamped to a third of a second; split longer ones.
            for (double left = step.frame; left > 1e-9; left -= 0.25) rt.Frame(0.25);
            EXPECT_FLOAT_EQ(o.transform().localScale().x, 2 * step.factor) << "showing " << showing + 1;
        }
        o.SetActive(false);
    }
}
