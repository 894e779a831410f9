// Particles drawn to a user-interface target: a burst starts where the emitter shows on the
// screen, lives in the target's own space (so a moving camera does not carry it along), and
// every frame closes a twentieth of its distance to the target. With CanPlay off nothing shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/RectTransform.h"
#include "fx/ParticalWayPoints.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A camera, a counter at the top of the canvas, and an emitter in the field below it.
struct WayPointsWorld {
    explicit WayPointsWorld(bool canPlay) {
        auto& cam = camera.AddComponent<engine::Camera>();
        cam.orthographicSize = 5;
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& counter = engine::GameObject::Create("Counter", &canvas.transform());
        target = &counter.AddComponent<engine::RectTransform>();
        target->SetAnchoredPosition({540, 1780});

        emitter.SetActive(false);
        emitter.transform().SetPosition({1, -2, 0});
        system = &emitter.AddComponent<engine::ParticleSystem>();
        system->playOnAwake = false;
        system->burstCount = 6;
        system->startSpeedMin = system->startSpeedMax = 0;
        system->drag = 0;
        system->startLifetimeMin = system->startLifetimeMax = 100;
        way = &emitter.AddComponent<ParticalWayPoints>();
        way->UITarget = engine::Ref<engine::RectTransform>(target);
        way->CanPlay = canPlay;
        emitter.SetActive(true);
    }
    std::vector<engine::ParticleSystem::Particle> Live() const {
        std::vector<engine::ParticleSystem::Particle> out(system->particleCount());
        out.resize(size_t(system->GetParticles(out)));
        return out;
    }

    engine::SceneRuntime rt;
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    engine::GameObject& emitter = engine::GameObject::Create("Sparkles");
    engine::RectTransform* target = nullptr;
    engine::ParticleSystem* system = nullptr;
    ParticalWayPoints* way = nullptr;
};

}  // namespace

TEST(ParticalWayPoints, ABurstFliesATwentiethOfTheWayToTheTargetEachFrame) {
    WayPointsWorld w(true);
    ASSERT_EQ(w.way->arrPar.size(), size_t(w.system->maxParticles));
    w.rt.Frame(kFrame);  // starts: targets the counter and plays; the burst comes out
    const auto start = w.Live();
    ASSERT_EQ(start.size(), 6u);
    // Where the emitter shows on the screen, within its emission disc.
    const engine::Vector3 emitterOnScreen = engine::Camera::main()->WorldToScreenPoint({1, -2, 0});
    const float discPixels = w.system->shapeRadius * engine::Camera::main()->pixelHeight() / 10;
    for (const auto& p : start) {
        const engine::Vector2 s = w.target->LocalToScreen({p.position.x, p.position.y, 0});
        EXPECT_LE(std::hypot(s.x - emitterOnScreen.x, s.y - emitterOnScreen.y), discPixels + 0.01f);
    }
    for (int frame = 1; frame <= 40; ++frame) {
        // The camera climbs meanwhile: the particles live in the counter's space, not the world's.
        w.camera.transform().Translate({0, 0.05f, 0});
        w.rt.Frame(kFrame);
        const auto now = w.Live();
        ASSERT_EQ(now.size(), start.size());
        const float left = std::pow(19.0f / 20.0f, float(frame));
        for (size_t i = 0; i < now.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", particle " + std::to_string(i));
            EXPECT_NEAR(now[i].position.x, start[i].position.x * left, 1e-2f);
            EXPECT_NEAR(now[i].position.y, start[i].position.y * left, 1e-2f);
        }
        EXPECT_EQ(w.way->arrCount, 6);
    }
}

TEST(ParticalWayPoints, WithCanPlayOffNothingShows) {
    WayPointsWorld w(false);
    for (int frame = 0; frame < 90; ++frame) {  // past the end of a cycle, which plays it again
        w.rt.Frame(kFrame);
        EXPECT_EQ(w.system->particleCount(), 0u) << "frame " << frame;
        EXPECT_TRUE(w.system->isPlaying());
    }
}
