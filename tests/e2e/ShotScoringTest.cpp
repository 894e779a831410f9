// How the assembled game scores a shot, on shots set up by hand: the launch is measured from
// where the ball stands once its first step is taken, so a shot a little off a near diamond's
// centre is normal and a shot just short of 4 units is not long, as a player reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlayField.h"
#include "core/HitType.h"
#include "engine/base/Log.h"
#include "support/GameDriver.h"

using namespace EnumClass;
using engine::Vector3;
using support::GameDriver;

namespace {

constexpr float kDegToRad = 0.017453292f;

// Where the ball was when its launch took its first step, and what the hit that ended it was.
struct ShotProbe {
    Ball* ball = nullptr;
    bool launched = false;
    Vector3 afterFirstStep{};
    Vector3 atHit{};
    std::vector<Hit_Type> hit;
    bool hitSeen = false;

    explicit ShotProbe(Ball* b) : ball(b) {
        EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&ShotProbe::OnState>(this), E_Multi);
        EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&ShotProbe::OnHit>(this), E_Multi);
    }
    ~ShotProbe() {
        EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&ShotProbe::OnState>(this));
        EC::RemoveListener(MSG_HIT_DATA, ECListener::Bind<&ShotProbe::OnHit>(this));
    }
    ShotProbe(const ShotProbe&) = delete;
    ShotProbe& operator=(const ShotProbe&) = delete;

    void OnState(const ECPayload& o) {
        // The ball announces each step after taking it.
        if (!launched && o.IsProcess() && o.Process() == e_On_Ball_Move) {
            launched = true;
            afterFirstStep = ball->transform().position();
        }
    }
    void OnHit(const ECPayload& o) {
        if (hitSeen) return;
        if (const HitType* h = o.As<HitType>()) {
            hitSeen = true;
            hit = h->GetHitData();
            atHit = ball->transform().position();
        }
    }
};

struct Shot {
    Vector3 rest, afterFirstStep, atHit, diamond, savedStart;
    std::vector<Hit_Type> hit;
};

// Starts a run, clears the field, puts one diamond at `offset` from the resting ball and fires
// straight up at it.
bool ShootUpAt(Vector3 offset, Shot& out) {
    GameDriver game;
    game.Frames(5);
    if (!game.StartRun()) return false;
    game.Frames(60);
    e2e::ClearField();
    Ball* ball = game.Find<Ball>();
    AimOperate* aim = game.Find<AimOperate>();
    out.rest = ball->transform().position();
    out.diamond = out.rest + offset;
    DiamondNeedEat* diamond = e2e::PlaceDiamond(out.diamond);
    if (!diamond) return false;
    e2e::FixAim(*aim, 90);
    game.Frames(2);
    ShotProbe probe(ball);
    game.Tap(e2e::FieldPoint(), 0);
    if (!game.Until([&] { return probe.hitSeen; }, 120)) return false;
    out.afterFirstStep = probe.afterFirstStep;
    out.atHit = probe.atHit;
    out.hit = probe.hit;
    out.savedStart = aim->ballStartPos;
    return true;
}

std::string Names(const std::vector<Hit_Type>& hit) {
    std::string out;
    for (Hit_Type t : hit) {
        if (!out.empty()) out += ", ";
        out += t == Hit_Type::E_CRILTICAL ? "critical"
               : t == Hit_Type::E_LONG_HIT ? "long"
               : t == Hit_Type::E_NORMAL   ? "normal"
                                           : "continuous";
    }
    return "[" + out + "]";
}

// What a shot measured from `start` is, by the thresholds of the classification.
std::vector<Hit_Type> Measured(const Shot& s, Vector3 start) {
    const float angle = AimOperate::AngleBetween(s.atHit - start, s.diamond - start);
    std::vector<Hit_Type> out;
    if (angle < AimOperate::kCriticalDegrees) out.push_back(Hit_Type::E_CRILTICAL);
    if ((s.atHit - start).Magnitude() >= AimOperate::kLongHitDistance) out.push_back(Hit_Type::E_LONG_HIT);
    if (angle > AimOperate::kCriticalDegrees) out.push_back(Hit_Type::E_NORMAL);
    return out;
}

}  // namespace

TEST(ShotScoring, TheLaunchIsMeasuredFromWhereItsFirstStepTookTheBall) {
    engine::LogCapture quiet;
    const float off = 1.4f * kDegToRad;
    struct Row {
        const char* what;
        Vector3 diamond;  // from the resting ball; the ball is fired straight up
        std::vector<Hit_Type> expected;
        bool onTheEdge;  // measured from the resting ball it would score otherwise
    } rows[] = {
        {"1.4 degrees off a diamond 2.5 away: normal", {2.5f * std::sin(off), 2.5f * std::cos(off), 0},
         {Hit_Type::E_NORMAL}, true},
        {"straight at a diamond, 3.9 units of flight: critical, not long", {0, 4.5f, 0}, {Hit_Type::E_CRILTICAL}, true},
        {"straight at a diamond, 4.1 units of flight: critical and long", {0, 4.7f, 0},
         {Hit_Type::E_CRILTICAL, Hit_Type::E_LONG_HIT}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Shot s;
        ASSERT_TRUE(ShootUpAt(row.diamond, s));
        EXPECT_EQ(s.savedStart, s.afterFirstStep) << "the launch starts where the first step left the ball";
        EXPECT_GT((s.afterFirstStep - s.rest).y, 0.1f);
        EXPECT_EQ(Names(s.hit), Names(row.expected));
        EXPECT_EQ(Names(Measured(s, s.afterFirstStep)), Names(row.expected));
        EXPECT_EQ(Measured(s, s.rest) != row.expected, row.onTheEdge) << "the case sits on the edge it is meant for";
    }
}
