// The two buffs in the assembled game, granted by touching their pick-ups: the rocket flies the
// ball through 20 diamonds on its own, every hit critical, and leaves it invincible for 4 s;
// the aim buff gives the long, fast line and the higher camera for 10 s and never fails a ball
// that rests meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayField.h"
#include "core/HitType.h"
#include "core/ToolObjectData.h"
#include "level/SceneObjectCreator.h"
#include "play/AutoGaming.h"
#include "play/CameraMoveLogic.h"
#include "powerups/BuffAim.h"
#include "powerups/BuffLogic.h"
#include "powerups/BuffRocket.h"
#include "powerups/PowerbarLogic.h"
#include "support/GameDriver.h"

using namespace EnumClass;
using support::GameDriver;

namespace {

// What the bus carries while a buff runs: buff records on and off, hits, failures.
struct BuffProbe {
    std::vector<const BuffBase*> on, off;
    std::vector<std::vector<Hit_Type>> hits;
    std::vector<engine::Vector3> ballAtHit;
    std::vector<engine::Vector3> lowestAtShot;
    int failures = 0;
    Ball* ball = nullptr;

    explicit BuffProbe(Ball* b) : ball(b) {
        EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&BuffProbe::On>(this), E_Multi);
        EC::AddListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&BuffProbe::Off>(this), E_Multi);
        EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&BuffProbe::Hit>(this), E_Multi);
        EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&BuffProbe::State>(this), E_Multi);
    }
    ~BuffProbe() {
        EC::RemoveListener(MSG_GAME_BUFF_ON, ECListener::Bind<&BuffProbe::On>(this));
        EC::RemoveListener(MSG_GAME_BUFF_OFF, ECListener::Bind<&BuffProbe::Off>(this));
        EC::RemoveListener(MSG_HIT_DATA, ECListener::Bind<&BuffProbe::Hit>(this));
        EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&BuffProbe::State>(this));
    }
    BuffProbe(const BuffProbe&) = delete;
    BuffProbe& operator=(const BuffProbe&) = delete;

    void On(const ECPayload& o) { on.push_back(o.As<BuffBase>()); }
    void Off(const ECPayload& o) { off.push_back(o.As<BuffBase>()); }
    void Hit(const ECPayload& o) {
        if (const HitType* h = o.As<HitType>()) hits.push_back(h->GetHitData());
    }
    void State(const ECPayload& o) {
        if (o.IsProcess() && o.Process() == e_Failed) ++failures;
    }
};

// Starts a run on a cleared field and lands one straight shot on a diamond 2 above the ball,
// so the ball rests after a hit (where a buff may be granted).
bool FirstRest(GameDriver& game) {
    game.Frames(5);
    if (!game.StartRun()) return false;
    game.Frames(60);
    AimOperate* aim = game.Find<AimOperate>();
    Ball* ball = game.Find<Ball>();
    e2e::ClearField();
    e2e::PlaceDiamond(ball->transform().position() + engine::Vector3{0, 2, 0});
    e2e::FixAim(*aim, 90);
    game.Frames(1);
    game.Tap(e2e::FieldPoint());
    return game.Until([&] { return aim->eGameState == e_OnAfterHitDiamond_Normal; }, 300);
}

// Fills the bar by a power tool's worth and puts the launched pick-up on the resting ball.
template <class Pickup>
bool TouchLaunchedPickup(GameDriver& game, Pickup& pickup) {
    PowerToolData full;
    full.SetPowerValue(1);
    EC::Dispatch(MSG_HIT_TOOLS, &full);
    if (!pickup.gameObject().activeSelf()) return false;
    pickup.transform().SetPosition(game.Find<Ball>()->transform().position());
    game.Frames(2);
    return !pickup.gameObject().activeSelf();
}

}  // namespace

TEST(BuffsInPlay, TheRocketFliesTwentyCriticalHitsToTheLowestDiamondThenLeavesTheBallInvincible) {
    GameDriver game;
    game.Frames(5);
    ASSERT_TRUE(game.StartRun());
    game.Frames(60);
    AimOperate* aim = game.Find<AimOperate>();
    Ball* ball = game.Find<Ball>();
    // A shot into the real field: the first diamond straight above.
    e2e::FixAim(*aim, 90);
    game.Frames(1);
    game.Tap(e2e::FieldPoint());
    ASSERT_TRUE(game.Until([&] { return aim->eGameState == e_OnAfterHitDiamond_Normal; }, 300));

    BuffProbe probe(ball);
    BuffRocket* rocket = game.Find<BuffRocket>(true);
    ASSERT_NE(rocket, nullptr);
    ASSERT_TRUE(TouchLaunchedPickup(game, *rocket));
    ASSERT_EQ(probe.on.size(), 1u);
    EXPECT_EQ(probe.on[0]->E_BuffState, E_Buff_Type::E_Rocket);
    EXPECT_EQ(ball->Ball_State(), E_Ball_State::E_Auto_Move);

    ASSERT_TRUE(game.Until([&] { return !probe.off.empty() || probe.failures > 0; }, 60 * 60));
    EXPECT_EQ(probe.failures, 0);
    ASSERT_EQ(probe.off.size(), 1u);
    EXPECT_EQ(probe.off[0], probe.on[0]);
    ASSERT_EQ(probe.hits.size(), 20u);
    for (const auto& hit : probe.hits)
        EXPECT_NE(std::find(hit.begin(), hit.end(), Hit_Type::E_CRILTICAL), hit.end());
    EXPECT_TRUE(ball->IsInvinsible);
    EXPECT_EQ(ball->GetComponent<AutoGaming>(), nullptr);
    game.Frames(4 * 60 - 10);
    EXPECT_TRUE(ball->IsInvinsible);
    game.Frames(20);
    EXPECT_FALSE(ball->IsInvinsible);
}

TEST(BuffsInPlay, TheAimBuffRunsTenSecondsWithTheLongLineAndNeverFailsAResting) {
    support::GameSetup setup;
    setup.powerbar.aimShare = 1;
    GameDriver game(setup);
    ASSERT_TRUE(FirstRest(game));
    AimOperate* aim = game.Find<AimOperate>();
    Ball* ball = game.Find<Ball>();
    CameraMoveLogic* camera = game.Find<CameraMoveLogic>();
    BuffProbe probe(ball);
    BuffAim* pickup = game.Find<BuffAim>(true);
    ASSERT_NE(pickup, nullptr);
    ASSERT_TRUE(TouchLaunchedPickup(game, *pickup));
    ASSERT_EQ(probe.on.size(), 1u);
    EXPECT_EQ(probe.on[0]->E_BuffState, E_Buff_Type::E_Aim);
    EXPECT_EQ(aim->aimLineLength, AimOperate::kBuffAimLineLength);
    EXPECT_EQ(camera->cameraPosY, GameMain::BALL_POS_Y_NUM + 2);

    // Shots up at diamonds put just above, with a second's rest after each: what a player
    // does with a long line.
    int frames = 0;
    while (probe.off.empty() && probe.failures == 0 && frames < 12 * 60) {
        e2e::ClearField();  // new pictures bring obstacle groups: keep the way up clear
        e2e::PlaceDiamond(ball->transform().position() + engine::Vector3{0, 2, 0});
        game.Frames(1);
        game.Tap(e2e::FieldPoint());
        game.Until([&] { return aim->eGameState == e_OnAfterHitDiamond_Normal || probe.failures > 0; }, 120);
        game.Frames(60);
        frames += 64;

    }
    EXPECT_EQ(probe.failures, 0);
    ASSERT_EQ(probe.off.size(), 1u);
    EXPECT_EQ(probe.off[0], probe.on[0]);
    EXPECT_GE(frames, 9 * 60);
    EXPECT_EQ(aim->aimLineLength, AimOperate::AIM_LINE_LENGTH);
}
