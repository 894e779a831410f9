// The autoplayer in the assembled game takes a pick-up that its aim line meets: with no
// diamond in line it would wait for one, but a rocket or an aim pick-up in line makes it fire
// at once, and the ball touching the pick-up starts its buff.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FrameSource.h"
#include "PlayField.h"
#include "core/BuffBase.h"
#include "core/EC.h"
#include "core/ToolObjectData.h"
#include "engine/base/Log.h"
#include "play/AimOperate.h"
#include "play/Ball.h"
#include "powerups/BuffAim.h"
#include "powerups/BuffRocket.h"
#include "support/GameDriver.h"

using support::GameDriver;

namespace {

struct BuffHeard {
    const BuffBase* on = nullptr;
    BuffHeard() { EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&BuffHeard::On>(this), E_Multi); }
    ~BuffHeard() { EC::RemoveListener(MSG_GAME_BUFF_ON, ECListener::Bind<&BuffHeard::On>(this)); }
    BuffHeard(const BuffHeard&) = delete;
    BuffHeard& operator=(const BuffHeard&) = delete;
    void On(const ECPayload& o) {
        if (!on) on = o.As<BuffBase>();
    }
};

// The aim fixed on `at` from the ball, in degrees (0: right, 90: up).
float DegreesTowards(const Ball& ball, engine::Vector3 at) {
    engine::Vector3 b = ball.transform().position();
    return std::atan2(at.y - b.y, at.x - b.x) * 180 / std::numbers::pi_v<float>;
}

}  // namespace

TEST(AutoplayRewards, APickupInLineIsFiredAtAndItsBuffStarts) {
    struct Row {
        const char* what;
        double aimShare;
        E_Buff_Type buff;
    } rows[] = {
        {"the rocket", 0, E_Buff_Type::E_Rocket},
        {"the aim pick-up", 1, E_Buff_Type::E_Aim},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::LogCapture quiet;
        GameDriver game({.seed = 5, .powerbar = {.aimShare = row.aimShare}});
        game.Frames(5);
        ASSERT_TRUE(game.StartRun());
        game.Frames(30);
        AimOperate* aim = game.Find<AimOperate>();
        Ball* ball = game.Find<Ball>();
        ASSERT_NE(aim, nullptr);
        ASSERT_NE(ball, nullptr);
        e2e::ClearField();
        // A full bar's worth from a tool hit launches the pick-up above the resting ball.
        PowerToolData full;
        full.SetPowerValue(1);
        EC::Dispatch(MSG_HIT_TOOLS, &full);
        BuffRocket* rocket = game.Find<BuffRocket>(true);
        BuffAim* pickup = game.Find<BuffAim>(true);
        ASSERT_TRUE(rocket && pickup);
        SceneObjectBase* launched = row.aimShare > 0 ? static_cast<SceneObjectBase*>(pickup) : rocket;
        ASSERT_TRUE(launched->gameObject().activeSelf());
        // The aim pick-up comes in from the side: let it reach the view first.
        if (row.aimShare > 0) game.Frames(240);

        BuffHeard heard;
        AutoplayFrames player(5);
        UseFrameSource(game.engine(), player);
        // The aim line follows the pick-up (a fixed aim, as the tests set it); the diamonds
        // are all out of reach, so only the pick-up can make the autoplayer fire this soon.
        int frames = 0;
        for (; frames < 90 && !heard.on; ++frames) {
            e2e::FixAim(*aim, DegreesTowards(*ball, launched->transform().position()));
            game.Frames(1);
        }
        ASSERT_NE(heard.on, nullptr) << "no buff within " << frames << " frames";
        EXPECT_EQ(heard.on->E_BuffState, row.buff);
    }
}
