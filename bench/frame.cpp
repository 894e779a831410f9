// A headless frame of the game scene in the middle of a run: the autoplayer plays, so the
// ball flies, obstacles move and banners show, as in real play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "FrameSource.h"
#include "content/Scenes.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneRuntime.h"
#include "play/AimOperate.h"

namespace {

struct Game {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<AutoplayFrames> player;
    explicit Game(uint64_t seed) {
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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!gFrameMicros.empty()) {
        std::sort(gFrameMicros.begin(), gFrameMicros.end());
        std::printf("frames: %zu, p99 %.1f us\n", gFrameMicros.size(), gFrameMicros[gFrameMicros.size() * 99 / 100]);
        std::printf("game frame median: %.1f us\n", gFrameMicros[gFrameMicros.size() / 2]);
    }
    return 0;
}
