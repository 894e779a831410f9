// A headless frame of the game scene in the middle of a run: the autoplayer plays, so the
// ball flies, obstacles move and banners show, as in real play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "FrameSource.h"
#include "ads/AdAsyncThreadCallMainThread.h"
#include "ads/AdCore.h"
#include "ads/AdManager.h"
#include "ads/VideoAdBase.h"
#include "platform/adsdk/AdSdk.h"
#include "content/Scenes.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneRuntime.h"
#include "core/BuffRocketData.h"
#include "play/AimOperate.h"
#include "powerups/BuffLogic.h"
#include "powerups/BulletToolsObject.h"
#include "powerups/PowerToolsObject.h"

namespace {

struct Game {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<AutoplayFrames> player;
    explicit Game(uint64_t seed) {
        // The ad side starts afresh for every game, as in a new process: a second game in this
        // one would otherwise wait on the first one's video for ever.
        adsdk::AdSdk::ResetForTests();  // first: its thread calls into the video wrapper
        VideoAdBase::ResetForTests();
        AdCore::ResetForTests();
        AdManager::ResetForTests();
        AdAsyncThreadCallMainThread::ResetForTests();
        engine::Log::SetStderrEnabled(false);
        engine::EngineSettings s;
        s.headless = true;
        s.seed = seed;
        std::string error;
        engine = engine::Engine::Create(s, error);
        player = std::make_unique<AutoplayFrames>(seed);
        UseFrameSource(*engine, *player);
        content::OpenFirstScene(*engine);
    }
    // In a run, past its first shots.
    void WarmUp() {
        for (int i = 0; i < 1200; ++i) engine->Frame();
    }
};

std::vector<double> gFrameMicros;

void BM_GameFrame(benchmark::State& state) {
    Game game(21);
    game.WarmUp();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        game.engine->Frame();
        gFrameMicros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_GameFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

bool RunInPlay(EnumClass::E_Game_Processs s) {
    return s == EnumClass::e_After_Start || s == EnumClass::e_OnAfterHitDiamond_Normal ||
           s == EnumClass::e_Ball_Force_Stop || s == EnumClass::e_On_Ball_Move || s == EnumClass::e_On_Ball_Auto_Move;
}

// Keeps the rewards busy between timed frames of a run in play: the rocket buff on (the ball
// steers itself from diamond to diamond), a power target shown and a turret firing its fan.
void KeepRewardsBusy() {
    engine::SceneRuntime& rt = engine::SceneRuntime::Current();
    BuffLogic& buffs = BuffLogic::Instance();
    if (!RunInPlay(buffs.eGameState)) return;
    if (buffs.GetBuff(E_Buff_Type::E_Rocket).empty()) {
        // As if the ball had just touched the pick-up.
        const auto was = buffs.eGameState;
        buffs.eGameState = EnumClass::e_OnAfterHitDiamond_Normal;
        buffs.AddBuff(std::make_shared<BuffRocketData>());
        if (buffs.eGameState == EnumClass::e_OnAfterHitDiamond_Normal) buffs.eGameState = was;
    }
    auto powers = rt.FindObjectsOfType<PowerToolsObject>(true);
    if (std::none_of(powers.begin(), powers.end(), [](auto* p) { return p->showState == PowerToolsObject::e_show; })) {
        for (PowerToolsObject* p : powers) {
            p->gameObject().SetActive(true);
            p->Show();
            if (p->showState == PowerToolsObject::e_show) break;
            p->gameObject().SetActive(false);
        }
    }
    auto turrets = rt.FindObjectsOfType<BulletToolsObject>(true);
    if (std::any_of(turrets.begin(), turrets.end(),
                    [](auto* t) { return t->bulletToolState == BulletToolsObject::e_show_but_shootting; }))
        return;
    if (turrets.empty()) return;
    BulletToolsObject& t = *turrets.front();
    t.gameObject().SetActive(true);
    t.bulletToolState = BulletToolsObject::e_show_but_shootting;
    t.shootPeriod = BulletToolsObject::kShootPeriod;
    for (auto& b : t.ListAllBullets)
        if (SingleBullet* bullet = b.Get()) bullet->DoShoot();
}

std::vector<double> gRewardMicros;
long gRocketFrames = 0, gPowerFrames = 0, gTurretFrames = 0;

// Counts the timed frames that really had each reward going.
void CountRewards() {
    engine::SceneRuntime& rt = engine::SceneRuntime::Current();
    gRocketFrames += !BuffLogic::Instance().GetBuff(E_Buff_Type::E_Rocket).empty();
    auto powers = rt.FindObjectsOfType<PowerToolsObject>();
    gPowerFrames += std::any_of(powers.begin(), powers.end(), [](auto* p) { return p->showState == PowerToolsObject::e_show; });
    auto turrets = rt.FindObjectsOfType<BulletToolsObject>();
    gTurretFrames += std::any_of(turrets.begin(), turrets.end(),
                                 [](auto* t) { return t->bulletToolState == BulletToolsObject::e_show_but_shootting; });
}

void BM_RewardFrame(benchmark::State& state) {
    Game game(21);
    game.WarmUp();
    for (auto _ : state) {
        state.PauseTiming();
        KeepRewardsBusy();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        game.engine->Frame();
        gRewardMicros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        CountRewards();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RewardFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!gRewardMicros.empty()) {
        const double n = double(gRewardMicros.size());
        std::printf("reward frames with the rocket buff on %.0f%%, a power target shown %.0f%%, a turret firing %.0f%%\n",
                    100 * gRocketFrames / n, 100 * gPowerFrames / n, 100 * gTurretFrames / n);
        std::sort(gRewardMicros.begin(), gRewardMicros.end());
        std::printf("reward frame median (rocket buff, power target, turret firing): %.1f us\n",
                    gRewardMicros[gRewardMicros.size() / 2]);
    }
    if (!gFrameMicros.empty()) {
        std::sort(gFrameMicros.begin(), gFrameMicros.end());
        std::printf("frames: %zu, p99 %.1f us\n", gFrameMicros.size(), gFrameMicros[gFrameMicros.size() * 99 / 100]);
        std::printf("game frame median: %.1f us\n", gFrameMicros[gFrameMicros.size() / 2]);
    }
    return 0;
}
