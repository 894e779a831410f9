// A frame of 1,000 objects with a trivial Update each, headless.
#include <benchmark/benchmark.h>

#include "engine/scene/SceneRuntime.h"

namespace {

// Update only bumps an integer, so the timed frames measure mostly what the engine spends reaching
// each component.
class Counter : public engine::Cloneable<Counter> {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_FrameOf1000Updates(benchmark::State& state) {
    engine::SceneRuntime rt;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("o").AddComponent<Counter>();
    // One untimed frame first, so work done only once stays out of the loop.
    rt.Frame(1.0 / 60.0);
    for (auto _ : state) rt.Frame(1.0 / 60.0);
    // Inverted rate: seconds per object, so a 50 us frame over 1000 objects gives 5e-8, or 50 ns.
    state.counters["ns_per_object"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf1000Updates)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
