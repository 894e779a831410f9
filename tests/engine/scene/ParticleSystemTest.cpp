// The particle emitter's start: a burst comes out at the system's first step after Play, from
// where the system is then; Play reaches the children unless told not to; Clear takes back a
// burst that has not come out yet.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/ParticleSystem.h"

using namespace engine;

namespace {

// Set up while inactive: an active object's new system wakes, and plays on awake, at once.
ParticleSystem& Still(GameObject& o, int burst) {
    o.SetActive(false);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.burstCount = burst;
    ps.startSpeedMin = ps.startSpeedMax = 0;
    ps.shapeRadius = 0.1f;
    ps.startLifetimeMin = ps.startLifetimeMax = 10;
    o.SetActive(true);
    return ps;
}

std::vector<ParticleSystem::Particle> Live(const ParticleSystem& ps) {
    std::vector<ParticleSystem::Particle> out(ps.particleCount());
    out.resize(size_t(ps.GetParticles(out)));
    return out;
}

}  // namespace

// A pooled effect is shown (which plays it) and only then put where the hit was.
TEST(ParticleSystem, ABurstPlayedThenMovedComesOutAtTheNewPlace) {
    SceneRuntime rt;
    GameObject& o = GameObject::Create("Effect");
    ParticleSystem& ps = Still(o, 8);
    ps.Play();
    o.transform().SetPosition({3, 4, 0});
    rt.Frame(1.0 / 60);
    const auto live = Live(ps);
    ASSERT_EQ(live.size(), 8u);
    for (const auto& p : live) EXPECT_LE(std::hypot(p.position.x - 3, p.position.y - 4), 0.1f + 1e-5f);
}

TEST(ParticleSystem, PlayReachesTheChildrenAndClearTakesBackAQueuedBurst) {
    SceneRuntime rt;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    ParticleSystem& top = Still(parent, 3);
    ParticleSystem& under = Still(child, 4);

    top.Play(false);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(top.particleCount(), 3u);
    EXPECT_TRUE(under.isStopped()) << "played without its children";

    top.Play();
    EXPECT_TRUE(under.isPlaying());
    top.Clear();
    under.Clear();
    rt.Frame(1.0 / 60);
    EXPECT_EQ(top.particleCount(), 0u) << "cleared before the burst came out";
    EXPECT_EQ(under.particleCount(), 0u);
    EXPECT_TRUE(top.isPlaying());
}
