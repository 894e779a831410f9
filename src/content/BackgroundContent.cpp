#include "content/BackgroundContent.h"

#include <algorithm>

#include "content/SpriteFactory.h"
#include "engine/scene/draw/ParticleSystem.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "engine/scene/ui/RectTransform.h"
#include "fx/BackgroundColorLogic.h"
#include "fx/ParticalWayPoints.h"
#include "level/EffectLifetime.h"
#include "level/ObjectPoolManager.h"
#include "scoring/UIScore.h"

using engine::Color;
using engine::GameObject;

namespace content {
namespace {

// ---- Tuning ---------------------------------------------------------------------------------

// Deep blue before the first hit; the logic then eases it to its own first tint (a bright cyan)
// and to a new random tint after every hit.
constexpr Color kTemplateTint{0.12f, 0.3f, 0.75f, 1};
// The tints are bright: the gradient shows them dimmed, so the white-cyan diamonds and the
// white texts stay the brightest things on screen.
constexpr float kTopShade = 0.55f;
constexpr float kBottomShade = 0.2f;
constexpr float kPatchRadius = 0.6f;     // of the view's width
constexpr float kPatchDarkness = 0.45f;
constexpr int kBackgroundOrder = -1000;  // behind everything of the world

// The sparkles: a few bright diamonds that burst out, then are pulled into the counter.
constexpr int kSparkles = 12;
constexpr Color kSparkleStart{1, 0.95f, 0.65f, 1};
constexpr Color kSparkleEnd{1, 1, 1, 0.25f};
constexpr float kSparkleLifeMin = 0.95f, kSparkleLifeMax = 1.15f;
constexpr float kSparkleSpeedMin = 1.5f, kSparkleSpeedMax = 3.5f;
constexpr float kSparkleSizeMin = 0.1f, kSparkleSizeMax = 0.16f;
constexpr float kSparkleDrag = 3;
// Over the field and its effects, under the danger overlay.
constexpr int kSparkleOrder = 450;
// The critical effect stays shown (and its sparkles alive) for the flight: at a twentieth of
// the way a frame, after 1.2 s at 60 frames a second under 3 % of it is left.
constexpr float kSparkleFlight = 1.2f;

// --------------------------------------------------------------------------------------------

}  // namespace

GameObject& BuildBackground() {
    GameObject& o = GameObject::Create("Background");
    engine::SpriteRenderer& sprite = AddSprite(o, engine::SpriteShape::ViewBackground, {1, 1}, Color::White(), kBackgroundOrder);
    engine::ViewBackground& look = sprite.viewBackground;
    look.tintProperty = BackgroundColorLogic::kTintProperty;
    look.patchXProperty = BackgroundColorLogic::kDarkXProperty;
    look.patchYProperty = BackgroundColorLogic::kDarkYProperty;
    look.topShade = kTopShade;
    look.bottomShade = kBottomShade;
    look.patchRadius = kPatchRadius;
    look.patchDarkness = kPatchDarkness;
    sprite.SetColor(BackgroundColorLogic::kTintProperty, kTemplateTint);
    o.AddComponent<BackgroundColorLogic>();
    return o;
}

void BuildCriticalSparkles(const GameSceneRefs& refs, const LevelRefs& level) {
    const ObjectPoolManager* effects = level.effects.Get();
    GameObject* critical = effects ? effects->CriticalHitDiamondEffectOri.Get() : nullptr;
    const GameObject* hud = refs.hudLayer.Get();
    const UIScore* counter = hud ? hud->GetComponentInChildren<UIScore>(true) : nullptr;
    engine::RectTransform* target = counter ? counter->GetComponent<engine::RectTransform>() : nullptr;
    if (!critical || !target) return;

    GameObject& o = GameObject::Create("ScoreSparkles", &critical->transform());
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;  // the effect replays it on every showing
    ps.burstCount = kSparkles;
    ps.maxParticles = kSparkles;
    ps.startLifetimeMin = kSparkleLifeMin;
    ps.startLifetimeMax = kSparkleLifeMax;
    ps.startSpeedMin = kSparkleSpeedMin;
    ps.startSpeedMax = kSparkleSpeedMax;
    ps.startSizeMin = kSparkleSizeMin;
    ps.startSizeMax = kSparkleSizeMax;
    ps.endSizeScale = 0.6f;
    ps.drag = kSparkleDrag;
    ps.startColor = kSparkleStart;
    ps.endColor = kSparkleEnd;
    ps.look = engine::ParticleSystem::Look::Diamond;
    ps.sortingOrder = kSparkleOrder;
    auto& way = o.AddComponent<ParticalWayPoints>();
    way.UITarget = engine::Ref<engine::RectTransform>(target);
    way.CanPlay = true;
    // In the counter's space from the first showing on, which may burst before the way points start.
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::Custom;
    ps.customSimulationSpace = engine::Ref<GameObject>(target->gameObject());

    if (auto* life = critical->GetComponent<EffectLifetime>()) life->lifetime = std::max(life->lifetime, kSparkleFlight);
}

}  // namespace content
