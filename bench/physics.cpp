// One fixed step of the game's trigger world: a ball and 299 static triggers, 30 of which are
// moved every step (obstacles sliding, diamonds respawning). Once through PhysicsWorld, once
// through Box2D by hand with the same bodies, world settings and moves; the last line of
// output is the ratio of the two medians. The layer's budget is 1.3 times the raw step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr int kTriggers = 299;
constexpr int kMovedPerStep = 30;
constexpr int kCycle = 1024;  // steps before the moves repeat
constexpr float kDt = 0.02f;
constexpr float kBallRadius = 0.15f;

struct Trigger {
    bool circle;
    float radius;
    engine::Vector2 size;
    float angleDegrees;
};

struct Pose {
    engine::Vector2 position;
    float angleDegrees;
};

// The same scene for both runs, from a fixed little generator (the engine's random is
// seeded per run and not ours to use here).
struct Scene {
    std::vector<Trigger> triggers;
    std::vector<Pose> start;
    std::vector<Pose> moves;            // kCycle * kMovedPerStep
    std::vector<engine::Vector2> ball;  // kCycle

    explicit Scene(float ballStep) {
        unsigned state = 12345;
        auto uniform = [&](float lo, float hi) {
            state = state * 1664525u + 1013904223u;
            return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < kTriggers; ++i) {
            const bool circle = i % 2 == 0;
            triggers.push_back({circle, uniform(0.1f, 0.3f), {uniform(0.2f, 0.6f), uniform(0.05f, 0.4f)}, uniform(0, 90)});
            start.push_back({{uniform(-2.5f, 2.5f), uniform(-5, 5)}, triggers.back().angleDegrees});
        }
        for (int i = 0; i < kCycle * kMovedPerStep; ++i) moves.push_back({{uniform(-2.5f, 2.5f), uniform(-5, 5)}, uniform(0, 360)});
        // A closed loop over the field, `ballStep` long per step on average.
        const float length = ballStep * kCycle, a = 2.2f, b = 4.6f;
        const float perimeter = 2 * 3.14159265f * std::sqrt((a * a + b * b) / 2);
        const float turns = std::max(1.0f, std::round(length / perimeter));
        for (int i = 0; i < kCycle; ++i) {
            const float t = 2 * 3.14159265f * turns * static_cast<float>(i) / kCycle;
            ball.push_back({a * std::cos(t), b * std::sin(t)});
        }
    }

    int MovedIndex(int step, int k) const { return (step * kMovedPerStep + k) % kTriggers; }
    const Pose& Move(int step, int k) const { return moves[static_cast<size_t>(step * kMovedPerStep + k)]; }
};

void RunLayer(benchmark::State& state, float ballStep) {
    const Scene scene(ballStep);
    engine::PhysicsWorld world;
    std::vector<engine::BodyHandle> bodies;
    std::vector<Pose> poses = scene.start;
    for (int i = 0; i < kTriggers; ++i) {
        const Trigger& t = scene.triggers[static_cast<size_t>(i)];
        bodies.push_back(world.CreateBody(static_cast<std::uint64_t>(i + 1), false,
                                          t.circle ? engine::PhysicsShape::Circle(t.radius) : engine::PhysicsShape::Box(t.size)));
    }
    engine::BodyHandle ball = world.CreateBody(1000, true, engine::PhysicsShape::Circle(kBallRadius));
    long begins = 0;
    int step = 0;
    for (auto _ : state) {
        const int s = step++ % kCycle;
        for (int k = 0; k < kMovedPerStep; ++k) poses[static_cast<size_t>(scene.MovedIndex(s, k))] = scene.Move(s, k);
        // The object model pushes every collider's pose each step; unchanged ones cost a compare.
        for (int i = 0; i < kTriggers; ++i) {
            world.SetPose(bodies[static_cast<size_t>(i)], poses[static_cast<size_t>(i)].position, poses[static_cast<size_t>(i)].angleDegrees);
        }
        world.SetPose(ball, scene.ball[static_cast<size_t>(s)], 0);
        for (const engine::TriggerPair& pair : world.Step(kDt)) {
            if (world.IsLive(pair)) ++begins;
        }
    }
    state.counters["begins_per_step"] = benchmark::Counter(static_cast<double>(begins) / static_cast<double>(step));
}

class CountingListener final : public b2ContactListener {
public:
    long begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
};

void RunRaw(benchmark::State& state, float ballStep) {
    const Scene scene(ballStep);
    CountingListener listener;
    b2World world(b2Vec2(0, 0));
    world.SetContactListener(&listener);
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
    std::vector<b2Body*> bodies;
    auto addFixture = [](b2Body* body, const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 0;
        def.isSensor = true;
        body->CreateFixture(&def);
    };
    for (int i = 0; i < kTriggers; ++i) {
        const Trigger& t = scene.triggers[static_cast<size_t>(i)];
        b2BodyDef def;
        bodies.push_back(world.CreateBody(&def));
        if (t.circle) {
            b2CircleShape circle;
            circle.m_radius = t.radius;
            addFixture(bodies.back(), circle);
        } else {
            b2PolygonShape box;
            box.SetAsBox(t.size.x / 2, t.size.y / 2);
            box.m_radius = 0;  // as the layer builds them
            addFixture(bodies.back(), box);
        }
    }
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.allowSleep = false;
    ballDef.gravityScale = 0;
    b2Body* ball = world.CreateBody(&ballDef);
    b2CircleShape ballShape;
    ballShape.m_radius = kBallRadius;
    addFixture(ball, ballShape);
    constexpr float kRad = 3.14159265f / 180;
    for (int i = 0; i < kTriggers; ++i) {
        const Pose& p = scene.start[static_cast<size_t>(i)];
        bodies[static_cast<size_t>(i)]->SetTransform({p.position.x, p.position.y}, p.angleDegrees * kRad);
    }
    int step = 0;
    for (auto _ : state) {
        const int s = step++ % kCycle;
        for (int k = 0; k < kMovedPerStep; ++k) {
            const Pose& p = scene.Move(s, k);
            bodies[static_cast<size_t>(scene.MovedIndex(s, k))]->SetTransform({p.position.x, p.position.y}, p.angleDegrees * kRad);
        }
        const engine::Vector2 b = scene.ball[static_cast<size_t>(s)];
        ball->SetTransform({b.x, b.y}, 0);
        world.Step(kDt, 8, 3);
    }
    state.counters["begins_per_step"] = benchmark::Counter(static_cast<double>(listener.begins) / static_cast<double>(step));
}

// The ball moves less than half its size per step: both sides do the same work.
constexpr float kBallStep = 0.1f;
// A throw: the ball jumps further than half its size every step, so the layer sweeps it.
constexpr float kThrownBallStep = 0.4f;

void BM_PhysicsWorldStep(benchmark::State& state) { RunLayer(state, kBallStep); }
void BM_RawBox2DStep(benchmark::State& state) { RunRaw(state, kBallStep); }
void BM_PhysicsWorldStepThrownBall(benchmark::State& state) { RunLayer(state, kThrownBallStep); }

constexpr int kRepetitions = 15;
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsWorldStepThrownBall)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Prints as usual, without colour so the ratio line stays clean for scripts, and keeps the
// median CPU time of each benchmark.
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the two sides take turns, so a machine busy with other work slows both alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    bool chosen = false;
    for (int i = 1; i < argc; ++i) chosen |= std::strstr(argv[i], "random_interleaving") != nullptr;
    if (!chosen) args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    const auto layer = reporter.medians.find("BM_PhysicsWorldStep");
    const auto raw = reporter.medians.find("BM_RawBox2DStep");
    if (layer == reporter.medians.end() || raw == reporter.medians.end() || raw->second <= 0) {
        std::printf("physics/raw ratio: n/a\n");
        return 0;
    }
    std::printf("physics/raw ratio: %.2f\n", layer->second / raw->second);
    return 0;
}
