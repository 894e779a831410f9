// How the headless game scales over the machine's cores, measured against plain CPU-bound
// loops in the same run. Each round times the same work in one process alone (the best of
// three) and in one process per core at once, for the game (the autoplayer playing mid-run,
// as bench_frame does) and for each loop. A speed-up is the work done per second by all
// processes over that of one alone (the quickest alone of all rounds: other load only ever
// slows a run down). The last line is the game's speed-up divided by the loop's, the median
// of the rounds, so what the machine itself loses with every core busy (clock, a core shared
// with a neighbour, other load) cancels out, and what is left is what the game loses to
// sharing (caches, memory).
//
// The loop of that line keeps a core's arithmetic units busy with eight independent chains,
// as game code does. A single dependent multiply chain is printed beside it: it waits on
// its one multiplier most of the time, so it loses almost nothing when a core is shared and
// makes any other work look as if it scaled badly. On a busy machine the other load comes
// and goes between the runs; a line also takes the ratio from each process's own CPU time,
// which waiting for a core does not count.
//
//   bench_scaling [rounds] [frames] [processes]   (defaults: 3, 40000, one per core; fewer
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
#include <memory>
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

double MedianOf(const std::vector<Took>& v, double Took::*clock) {
    std::vector<double> s;
    for (const Took& t : v) s.push_back(t.*clock);
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const long frames = argc > 2 ? std::max(1L, std::atol(argv[2])) : 40000;
    const int cores = argc > 3 ? std::max(1, std::atoi(argv[3])) : Cores();
    auto game = [frames] { return std::make_unique<GameWork>(frames); };

    // The loops are sized to take about as long as the game's work alone.
    std::vector<Took> gameAlone = RunTogether(1, game);
    if (gameAlone.empty()) {
        std::printf("the game's process failed\nscaling/cpu-bound ratio: n/a\n");
        return 1;
    }
    const uint64_t probe = 100'000'000;
    std::vector<Took> loopProbe = RunTogether(1, [probe] { return std::make_unique<LoopWork>(probe); });
    std::vector<Took> chainProbe = RunTogether(1, [probe] { return std::make_unique<ChainWork>(probe); });
    if (loopProbe.empty() || chainProbe.empty()) return 1;
    const auto loopIterations = uint64_t(double(probe) * gameAlone[0].cpu / loopProbe[0].cpu);
    const auto chainIterations = uint64_t(double(probe) * gameAlone[0].cpu / chainProbe[0].cpu);
    auto loop = [loopIterations] { return std::make_unique<LoopWork>(loopIterations); };
    auto chain = [chainIterations] { return std::make_unique<ChainWork>(chainIterations); };

    std::printf("%d processes at once; the game: %ld frames a process\n", cores, frames);
    // Other load only ever slows a run down, so the one alone is the quickest of all rounds;
    // each round's processes at once are set against it.
    struct Kind {
        double aloneWall = 1e30, aloneCpu = 1e30;
        std::vector<double> wallRates, cpuRates;  // per round: work per second of all together
        void Add(const std::vector<Took>& alone, const std::vector<Took>& together) {
            aloneWall = std::min(aloneWall, alone[0].wall);
            aloneCpu = std::min(aloneCpu, alone[0].cpu);
            wallRates.push_back(SpeedUp(1, together, &Took::wall));
            cpuRates.push_back(SpeedUp(1, together, &Took::cpu));
        }
        double SpeedUpWall(size_t round) const { return wallRates[round] * aloneWall; }
        double SpeedUpCpu(size_t round) const { return cpuRates[round] * aloneCpu; }
    };
    Kind g, l, c;
    for (int r = 0; r < rounds; ++r) {
        std::vector<Took> g1 = Alone(game), l1 = Alone(loop), c1 = Alone(chain);
        std::vector<Took> gn = RunTogether(cores, game), ln = RunTogether(cores, loop), cn = RunTogether(cores, chain);
        if (g1.empty() || l1.empty() || c1.empty() || gn.empty() || ln.empty() || cn.empty()) {
            std::printf("a process failed\nscaling/cpu-bound ratio: n/a\n");
            return 1;
        }
        g.Add(g1, gn);
        l.Add(l1, ln);
        c.Add(c1, cn);
        std::printf("round %d: alone / %d at once (median): game %.3f / %.3f s, loop %.3f / %.3f s, multiply chain "
                    "%.3f / %.3f s\n",
                    r + 1, cores, g1[0].wall, MedianOf(gn, &Took::wall), l1[0].wall, MedianOf(ln, &Took::wall),
                    c1[0].wall, MedianOf(cn, &Took::wall));
        std::fflush(stdout);
    }
    std::vector<double> gs, ls, cs, ratios, cpuRatios, chainRatios;
    for (size_t r = 0; r < size_t(rounds); ++r) {
        gs.push_back(g.SpeedUpWall(r));
        ls.push_back(l.SpeedUpWall(r));
        cs.push_back(c.SpeedUpWall(r));
        ratios.push_back(gs.back() / ls.back());
        chainRatios.push_back(gs.back() / cs.back());
        cpuRatios.push_back(g.SpeedUpCpu(r) / l.SpeedUpCpu(r));
    }
    std::printf("speed-ups of %d: game %.2f, loop %.2f, multiply chain %.2f (medians)\n", cores, Median(gs), Median(ls),
                Median(cs));
    std::printf("against the multiply chain: %.2f\n", Median(chainRatios));
    std::printf("by CPU time: %.2f\n", Median(cpuRatios));
    std::printf("scaling/cpu-bound ratio: %.2f\n", Median(ratios));
    return 0;
}
