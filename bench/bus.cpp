// The cost of announcing a process state, as the ball does every frame, to 23 listeners of 23
// different classes: through EC, through a bare loop over 23 function pointers (the least any bus
// can do), and through Boost.Signals2. Handlers are kept out of line in all three, as they are in
// the game where every component lives in its own file, so each variant pays one real call per
// listener and the difference is the bus itself.
//
// Runs are interleaved (EC, raw, Signals2, EC, ...) so a busy machine slows all three alike; the
// medians of CPU time per dispatch are compared.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <boost/signals2/signal.hpp>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/EC.h"

namespace {

using EnumClass::E_Game_Processs;

constexpr int kListeners = 23;
constexpr int kRounds = 21;
constexpr double kMinSecondsPerRun = 0.1;

const char* const kBus = "dispatch/EC";
const char* const kRaw = "dispatch/raw function pointers";
const char* const kSignals = "dispatch/Boost.Signals2";

// One component kind per index: its own class, its own field, its own handler.
template <int K>
struct Listener {
    E_Game_Processs eGameState = EnumClass::e_Before_Start;
    [[gnu::noinline]] void GameProcessChange(const ECPayload& o);
};

template <int K>
void Listener<K>::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
}

template <int K>
Listener<K> gListener;

using RawCall = void (*)(const ECPayload&);

template <int K>
void CallRaw(const ECPayload& o) {
    gListener<K>.GameProcessChange(o);
}

// Filled at run time so the compiler cannot turn the raw loop into 23 direct calls.
std::vector<RawCall> gRawCalls;
boost::signals2::signal<void(const ECPayload&)> gSignal;

template <int... K>
void WireAll(std::integer_sequence<int, K...>) {
    (EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&Listener<K>::GameProcessChange>(&gListener<K>),
                     E_Multi),
     ...);
    (gRawCalls.push_back(&CallRaw<K>), ...);
    (gSignal.connect([](const ECPayload& o) { gListener<K>.GameProcessChange(o); }), ...);
}

void BM_Bus(benchmark::State& state) {
    const ECPayload moving = EnumClass::e_On_Ball_Move;
    for (auto _ : state) {
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, moving);
        benchmark::ClobberMemory();
    }
}

void BM_Raw(benchmark::State& state) {
    const ECPayload moving = EnumClass::e_On_Ball_Move;
    for (auto _ : state) {
        for (std::size_t i = 0; i < gRawCalls.size(); ++i) gRawCalls[i](moving);
        benchmark::ClobberMemory();
    }
}

void BM_Signals(benchmark::State& state) {
    const ECPayload moving = EnumClass::e_On_Ball_Move;
    for (auto _ : state) {
        gSignal(moving);
        benchmark::ClobberMemory();
    }
}

// Shows every run as usual and keeps the CPU time per dispatch of each for the summary.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
            }
        }
    }

    [[nodiscard]] double Median(const std::string& name) {
        std::vector<double>& t = times_[name];
        if (t.empty()) return 0.0;
        std::sort(t.begin(), t.end());
        const std::size_t n = t.size();
        return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2.0;
    }

private:
    std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    WireAll(std::make_integer_sequence<int, kListeners>{});
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark(kBus, BM_Bus)->MinTime(kMinSecondsPerRun)->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark(kRaw, BM_Raw)->MinTime(kMinSecondsPerRun)->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark(kSignals, BM_Signals)->MinTime(kMinSecondsPerRun)->Unit(benchmark::kNanosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Every listener must have heard the last dispatch, or the loops measured nothing.
    const bool heard = gListener<0>.eGameState == EnumClass::e_On_Ball_Move &&
                       gListener<kListeners - 1>.eGameState == EnumClass::e_On_Ball_Move;

    const double bus = reporter.Median(kBus);
    const double raw = reporter.Median(kRaw);
    const double signals = reporter.Median(kSignals);
    std::printf("\nmedian of %d runs, CPU ns per dispatch to %d listeners%s\n", kRounds, kListeners,
                heard ? "" : " (listeners did not hear the dispatch!)");
    std::printf("EC:               %8.2f\n", bus);
    std::printf("raw loop:         %8.2f\n", raw);
    std::printf("Boost.Signals2:   %8.2f\n", signals);
    std::printf("bus/raw ratio: %.2f  signals2/bus ratio: %.2f\n", raw > 0 ? bus / raw : 0.0,
                bus > 0 ? signals / bus : 0.0);
    std::fflush(stdout);
    return heard ? 0 : 1;
}
