// ScaleCurve scales its element by its curve at the game time, which stands still when paused.
#include <gtest/gtest.h>

#include "engine/math/Curve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "ui/ScaleCurve.h"

TEST(ScaleCurveTest, FollowsTheCurveAtGameTime) {
    engine::SceneRuntime rt;
    engine::GameObject& o = engine::GameObject::Create("Pulse");
    o.transform().SetLocalScale({3, 3, 3});
    o.AddComponent<ScaleCurve>().AnimationScaleAll = engine::Curve::Linear(0, 1, 1, 2);

    for (int i = 0; i < 3; ++i) rt.Frame(0.25);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.75f);
    EXPECT_FLOAT_EQ(o.transform().localScale().z, 1.75f);

    engine::Time::SetTimeScale(0);
    rt.Frame(0.25);
    EXPECT_FLOAT_EQ(o.transform().localScale().y, 1.75f) << "paused: game time stands";
}
