// The glide helper: it moves its object to the target and, on arrival, stops and announces
// that the ball may be fired again.
#include <gtest/gtest.h>

#include <vector>

#include "core/EC.h"
#include "engine/scene/SceneRuntime.h"
#include "play/LerpBallPosition.h"

using namespace EnumClass;

namespace {

std::vector<E_Game_Processs> heard;
void Hear(const ECPayload& o) {
    if (o.IsProcess()) heard.push_back(o.Process());
}

}  // namespace

TEST(LerpBallPositionTest, GlidesToTheTargetThenCallsBackAndAnnouncesTheStopOnce) {
    EC::ResetForTests();
    heard.clear();
    engine::SceneRuntime rt;
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&Hear>(), E_Multi);
    auto& glide = engine::GameObject::Create("Ball").AddComponent<LerpBallPosition>();
    std::vector<E_Game_Processs> called;
    glide.SetPos({0, 3, 0}, [&](E_Game_Processs s) { called.push_back(s); });

    rt.Frame(1.0 / 60);
    EXPECT_NEAR(glide.transform().position().y, 1, 1e-4f);  // a third of the way at 20 × 1/60
    for (int i = 0; i < 60; ++i) rt.Frame(1.0 / 60);
    EXPECT_NEAR(glide.transform().position().y, 3, 0.01f);
    EXPECT_FALSE(glide.enabled());
    EXPECT_EQ(called, std::vector<E_Game_Processs>{e_OnAfterHitDiamond_Normal});
    EXPECT_EQ(heard, std::vector<E_Game_Processs>{e_OnAfterHitDiamond_Normal});
    EC::ResetForTests();
}
