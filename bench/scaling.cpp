// How the headless game scales over the machine's cores, measured against plain loops in the
// same run. For each kind of work a round times one process alone (the best of three) and,
// straight after, one process per core at once; a round's speed-up is the work done per
// second by all of them over that of its own one alone. Alone and together are taken back to
// back, kind after kind, because on a shared host how fast a core is drifts over seconds (its
// other hardware thread may be busy with whatever the hypervisor puts there, and code that
// keeps a core busy feels that most): a best-of-all-rounds alone set against one round
// together reads that drift as the work's own loss, the more so the more the work feels it.
// Start-up is outside the timing for every kind: each process sets up, then all start
// together.
//
// The last line is the game's speed-up divided by that of the loop of the game's kind, the
// median of the rounds, so what the machine loses with every core busy (clock, a core's other
// hardware thread, other load) cancels out, and what is left is what the game loses to
// sharing. The game's kind, from the simulated caches (cachegrind, a headless frame in play):
// about 85,000 instructions, 1,500 first-level data misses and 800 instruction misses a
// frame, nearly all of them served by the core's own second-level cache (a working set of
// about 256 KiB: three misses a frame in 512 KiB, none in 1 MiB), so it is busy code on data
// in the core's private caches and does not wait on the shared third level or on memory.
// The divisor does the same: eight independent add and exclusive-or chains, and about every
// 50 instructions one load from a 256 KiB table at an address the chains choose (one
// first-level miss in about 60 instructions, as the game's data; its instruction misses no
// small loop can copy).
//
// The other loops are printed beside it to tell the machine from the game:
//   - the eight chains alone (arithmetic only);
//   - one dependent multiply chain: it waits on its multiplier, so it loses nothing when a
//     core's other hardware thread is busy, only when the clock drops;
//   - a dependent walk through 256 KiB (the core's own cache), 4 MiB (every core's together
//     overflow the shared third level) and 16 MiB (memory).
// On a busy machine other load comes and goes between runs; a line also takes the ratio from
// each process's own CPU time, which waiting for a core does not count.
//
//   bench_scaling [rounds] [frames] [processes]   (defaults: 5, 40000, one per core; fewer
//   processes leave room for other load on a busy machine)
#include <sched.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FrameSource.h"
#include "content/Scenes.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace {

using Clock = std::chrono::steady_clock;

int Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

// One process's work; runs in a child after its set-up, timed from the common start.
struct Work {
    virtual ~Work() = default;
    virtual void SetUp() {}
    virtual void Run() = 0;
};

struct GameWork : Work {
    explicit GameWork(long frames) : frames(frames) {}
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::EngineSettings s;
        s.headless = true;
        s.seed = 21;
        std::string error;
        engine = engine::Engine::Create(s, error);
        if (!engine) std::_Exit(3);
        player = std::make_unique<AutoplayFrames>(s.seed);
        UseFrameSource(*engine, *player);
        content::OpenFirstScene(*engine);
        for (int i = 0; i < 1200; ++i) engine->Frame();  // in a run, past its first shots
    }
    void Run() override {
        for (long i = 0; i < frames; ++i) engine->Frame();
    }
    long frames;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<AutoplayFrames> player;
};

// Eight independent chains of adds and exclusive ors, kept in registers.
struct LoopWork : Work {
    explicit LoopWork(uint64_t iterations) : iterations(iterations) {}
    void Run() override {
        uint64_t a = 1, b = 2, c = 3, d = 4, e = 5, f = 6, g = 7, h = 8;
        for (uint64_t i = 0; i < iterations; ++i) {
            a += i, b ^= a, c += b, d ^= i, e += d, f ^= e, g += i, h ^= g;
            asm volatile("" : "+r"(a), "+r"(b), "+r"(c), "+r"(d), "+r"(e), "+r"(f), "+r"(g), "+r"(h));
        }
        sink = a ^ b ^ c ^ d ^ e ^ f ^ g ^ h;
    }
    uint64_t iterations;
    volatile uint64_t sink = 0;
};

// The same eight chains, and after every four rounds of them (about 50 instructions) one
// load from a 256 KiB table of the process's own at an address the chains choose, folded
// back into a chain: most of these loads miss the first level and hit the second.
struct MixWork : Work {
    explicit MixWork(uint64_t iterations) : iterations(iterations) {}
    void SetUp() override {
        table.resize(256 * 1024 / sizeof(uint32_t));
        for (size_t i = 0; i < table.size(); ++i) table[i] = uint32_t(i * 2654435761u);
    }
    void Run() override {
        uint64_t a = 1, b = 2, c = 3, d = 4, e = 5, f = 6, g = 7, h = 8;
        const uint32_t* t = table.data();
        const uint64_t mask = table.size() - 1;
        for (uint64_t i = 0; i < iterations; ++i) {
            for (int k = 0; k < 4; ++k) {
                a += i, b ^= a, c += b, d ^= i, e += d, f ^= e, g += i, h ^= g;
                asm volatile("" : "+r"(a), "+r"(b), "+r"(c), "+r"(d), "+r"(e), "+r"(f), "+r"(g), "+r"(h));
            }
            a += t[(h * 0x9E3779B97F4A7C15ull >> 24) & mask];
        }
        sink = a ^ b ^ c ^ d ^ e ^ f ^ g ^ h;
    }
    uint64_t iterations;
    std::vector<uint32_t> table;
    volatile uint64_t sink = 0;
};

// One dependent chain of multiplies.
struct ChainWork : Work {
    explicit ChainWork(uint64_t iterations) : iterations(iterations) {}
    void Run() override {
        uint64_t x = 0x9E3779B97F4A7C15ull;
        for (uint64_t i = 0; i < iterations; ++i) x = x * 6364136223846793005ull + (x >> 29) + i;
        sink = x;
    }
    uint64_t iterations;
    volatile uint64_t sink = 0;
};

// A walk from cache line to cache line of `kib` KiB in a random order, each step waiting for
// the last; the order is laid out in the child, so every process walks its own memory.
struct WalkWork : Work {
    WalkWork(uint64_t steps, size_t kib) : steps(steps), kib(kib) {}
    void SetUp() override {
        const size_t lines = kib * 1024 / 64;
        std::vector<uint32_t> order(lines);
        for (size_t i = 0; i < lines; ++i) order[i] = uint32_t(i);
        std::shuffle(order.begin() + 1, order.end(), std::mt19937(7));
        next.assign(lines * 16, 0);
        for (size_t i = 0; i < lines; ++i) next[order[i] * 16] = order[(i + 1) % lines] * 16;
        uint32_t p = 0;
        for (size_t i = 0; i < lines; ++i) p = next[p];  // in the caches it fits in, as in a run
        sink = p;
    }
    void Run() override {
        uint32_t p = 0;
        for (uint64_t i = 0; i < steps; ++i) p = next[p];
        sink = p;
    }
    uint64_t steps;
    size_t kib;
    std::vector<uint32_t> next;
    volatile uint64_t sink = 0;
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What one process took: wall-clock and its own CPU time.
struct Took {
    double wall;
    double cpu;
};

bool ReadAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// Runs the work in `count` processes that start together; what each one took, or empty if
// one failed.
template <class Make>
std::vector<Took> RunTogether(int count, Make make) {
    int ready[2], go[2], results[2];
    if (pipe(ready) != 0 || pipe(go) != 0 || pipe(results) != 0) return {};
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        pid_t pid = fork();
        if (pid < 0) break;
        if (pid == 0) {
            close(ready[0]);
            close(go[1]);
            close(results[0]);
            std::unique_ptr<Work> work = make();
            work->SetUp();
            char byte = 1;
            if (write(ready[1], &byte, 1) != 1 || !ReadAll(go[0], &byte, 1)) std::_Exit(4);
            auto t0 = Clock::now();
            double c0 = ThreadCpuSeconds();
            work->Run();
            Took took{std::chrono::duration<double>(Clock::now() - t0).count(), ThreadCpuSeconds() - c0};
            std::_Exit(write(results[1], &took, sizeof took) == sizeof took ? 0 : 5);
        }
        children.push_back(pid);
    }
    close(ready[1]);
    close(go[0]);
    close(results[1]);
    std::vector<Took> out;
    bool ok = int(children.size()) == count;
    char byte = 0;
    for (size_t i = 0; ok && i < children.size(); ++i) ok = ReadAll(ready[0], &byte, 1);
    std::string start(children.size(), '\1');
    if (ok) ok = write(go[1], start.data(), start.size()) == ssize_t(start.size());
    close(go[1]);
    for (size_t i = 0; ok && i < children.size(); ++i) {
        Took t{};
        ok = ReadAll(results[0], &t, sizeof t);
        out.push_back(t);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    }
    close(ready[0]);
    close(results[0]);
    return ok ? out : std::vector<Took>{};
}

// One process alone, the quickest of three: other load only ever slows a run down.
template <class Make>
std::vector<Took> Alone(Make make) {
    std::vector<Took> best;
    for (int i = 0; i < 3; ++i) {
        std::vector<Took> t = RunTogether(1, make);
        if (t.empty()) return {};
        if (best.empty()) best = t;
        best[0].wall = std::min(best[0].wall, t[0].wall);
        best[0].cpu = std::min(best[0].cpu, t[0].cpu);
    }
    return best;
}

// Work per second of all processes together, over that of one process alone (`alone`
// seconds; 1 gives the rate).
double SpeedUp(double alone, const std::vector<Took>& together, double Took::*clock) {
    double rate = 0;
    for (const Took& t : together) rate += 1.0 / (t.*clock);
    return rate * alone;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const long frames = argc > 2 ? std::max(1L, std::atol(argv[2])) : 40000;
    const int cores = argc > 3 ? std::max(1, std::atoi(argv[3])) : Cores();
    using Make = std::function<std::unique_ptr<Work>()>;

    std::vector<Took> gameAlone = RunTogether(1, Make([frames] { return std::make_unique<GameWork>(frames); }));
    if (gameAlone.empty()) {
        std::printf("the game's process failed\nscaling/cpu-bound ratio: n/a\n");
        return 1;
    }
    // Each loop is sized to take about as long as the game's work alone.
    auto sized = [&](uint64_t probe, auto make) -> Make {
        std::vector<Took> t = RunTogether(1, Make([=] { return make(probe); }));
        if (t.empty()) return {};
        const auto count = uint64_t(double(probe) * gameAlone[0].cpu / t[0].cpu);
        return [=] { return make(count); };
    };
    struct Kind {
        std::string name;
        Make make;
        std::vector<double> wall, cpu;  // per round: the speed-up by wall clock and by own CPU time
        std::vector<double> aloneWall, rateWall;  // per round: alone, and work per second together
    };
    std::vector<Kind> kinds;
    kinds.push_back({"game", [frames] { return std::make_unique<GameWork>(frames); }, {}, {}});
    auto mix = [](uint64_t n) { return std::make_unique<MixWork>(n); };
    auto arithmetic = [](uint64_t n) { return std::make_unique<LoopWork>(n); };
    auto chain = [](uint64_t n) { return std::make_unique<ChainWork>(n); };
    kinds.push_back({"game's kind", sized(20'000'000, mix), {}, {}});
    kinds.push_back({"arithmetic", sized(100'000'000, arithmetic), {}, {}});
    kinds.push_back({"multiply chain", sized(100'000'000, chain), {}, {}});
    for (size_t kib : {256, 4096, 16384}) {
        std::string name = "walk " + (kib < 1024 ? std::to_string(kib) + " KiB" : std::to_string(kib / 1024) + " MiB");
        kinds.push_back({name, sized(kib < 1024 ? 10'000'000 : 1'000'000, [kib](uint64_t n) {
                             return std::make_unique<WalkWork>(n, kib);
                         }), {}, {}});
    }
    for (const Kind& k : kinds) {
        if (!k.make) {
            std::printf("a loop's process failed\nscaling/cpu-bound ratio: n/a\n");
            return 1;
        }
    }

    std::printf("%d processes at once; the game: %ld frames a process; a round times each kind alone, then %d "
                "at once\n",
                cores, frames, cores);
    std::printf("divisor: the game's kind (eight add/xor chains, a load from its own 256 KiB table every ~50 "
                "instructions);\ncontrols: arithmetic (the chains alone), multiply chain (latency-bound), walks "
                "(dependent loads over 256 KiB, 4 MiB, 16 MiB)\n");
    std::vector<double> ratios, cpuRatios;
    for (int r = 0; r < rounds; ++r) {
        std::printf("round %d speed-ups by wall clock (by own CPU time):", r + 1);
        // The game and its divisor are timed next to each other, first one then the other.
        std::vector<size_t> order;
        for (size_t i = 0; i < kinds.size(); ++i) order.push_back(i);
        if (r % 2) std::swap(order[0], order[1]);
        for (size_t i : order) {
            Kind& k = kinds[i];
            std::vector<Took> alone = Alone(k.make), together = RunTogether(cores, k.make);
            if (alone.empty() || together.empty()) {
                std::printf("\na process failed\nscaling/cpu-bound ratio: n/a\n");
                return 1;
            }
            k.wall.push_back(SpeedUp(alone[0].wall, together, &Took::wall));
            k.cpu.push_back(SpeedUp(alone[0].cpu, together, &Took::cpu));
            k.aloneWall.push_back(alone[0].wall);
            k.rateWall.push_back(SpeedUp(1, together, &Took::wall));
        }
        for (const Kind& k : kinds) std::printf(" %s %.2f (%.2f),", k.name.c_str(), k.wall.back(), k.cpu.back());
        ratios.push_back(kinds[0].wall.back() / kinds[1].wall.back());
        cpuRatios.push_back(kinds[0].cpu.back() / kinds[1].cpu.back());
        std::printf(" ratio %.2f\n", ratios.back());
        std::fflush(stdout);
    }
    std::printf("speed-ups of %d (medians, by wall clock / by own CPU time):\n", cores);
    for (const Kind& k : kinds) std::printf("  %-15s %5.2f / %5.2f\n", k.name.c_str(), Median(k.wall), Median(k.cpu));
    auto against = [&](size_t i) {
        std::vector<double> v;
        for (size_t r = 0; r < size_t(rounds); ++r) v.push_back(kinds[0].wall[r] / kinds[i].wall[r]);
        return Median(v);
    };
    std::printf("game against arithmetic %.2f, against the multiply chain %.2f, against the 256 KiB walk %.2f\n",
                against(2), against(3), against(4));
    std::printf("by CPU time: %.2f\n", Median(cpuRatios));
    // For comparison only: each round set against the quickest alone of all rounds, which
    // counts the host's drift against the kinds that feel it most.
    auto quickestAlone = [&](size_t i, size_t r) {
        const Kind& k = kinds[i];
        return k.rateWall[r] * *std::min_element(k.aloneWall.begin(), k.aloneWall.end());
    };
    std::vector<double> quickKind, quickArithmetic;
    for (size_t r = 0; r < size_t(rounds); ++r) {
        quickKind.push_back(quickestAlone(0, r) / quickestAlone(1, r));
        quickArithmetic.push_back(quickestAlone(0, r) / quickestAlone(2, r));
    }
    std::printf("against the quickest alone of all rounds: game's kind %.2f, arithmetic %.2f\n", Median(quickKind),
                Median(quickArithmetic));
    std::printf("ratio over the rounds: min %.2f, median %.2f, max %.2f\n",
                *std::min_element(ratios.begin(), ratios.end()), Median(ratios),
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf("scaling/cpu-bound ratio: %.2f\n", Median(ratios));
    return 0;
}
