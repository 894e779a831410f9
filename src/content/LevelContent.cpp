/*
 * Assembles the level's objects and hands them back in LevelRefs. BuildLevel first makes sure the
 * picture tables are full, then creates the "Level" field, the diamond template with its pool
 * entry, the hit effects with their manager, and the obstacle groups, and finally sets the
 * GameMain hook that starts the first creation. Templates are switched off before their components
 * are added, so they serve as models to copy and do not run themselves. AddBorderObstacle stands
 * apart from that sequence and equips a screen edge that the caller supplies.
 */
#include "content/LevelContent.h"
#include "content/SpriteFactory.h"

#include "content/LevelTuning.h"
#include "core/GameMain.h"
#include "engine/math/Curve.h"
#include "engine/scene/draw/ParticleSystem.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "engine/scene/physics/Collider2D.h"
#include "level/ConfigData.h"
#include "level/DiamondNeedEat.h"
#include "level/EffectLifetime.h"
#include "level/ObjectPoolManager.h"
#include "level/Obstacle.h"
#include "level/ObstacleLogic.h"
#include "level/SceneObjectCreator.h"
#include "level/SceneObjectPool.h"
#include "level/SceneThingsMoveLogic.h"
#include "level/ShimmerAnimation.h"
#include "level/SideBorderObstacle.h"

using engine::GameObject;
using engine::Keyframe;
using engine::SpriteRenderer;
using engine::SpriteShape;
namespace tune = content::level_tuning;

namespace content {
namespace {

SpriteRenderer& Sprite(GameObject& o, SpriteShape shape, engine::Vector2 size, engine::Color colour, int order) {
    return AddSprite(o, shape, size, colour, order);
}

// One breath in and out per period, repeated.
engine::Curve Breath(float from, float to) {
    // The keys lie half a period apart and PingPong plays them back again, so a full cycle takes
    // one period: `from` at 0, `to` at half, `from` again at the end.
    engine::Curve c{{Keyframe{0, from}, Keyframe{tune::kShimmerPeriod * 0.5f, to}}};
    c.postWrapMode = engine::WrapMode::PingPong;
    return c;
}

// Sets what the bursts have in common. Speed, size and lifetime ranges keep the particle system's
// defaults unless the caller changes them on the returned reference; the normal sparks, for
// example, leave the size alone.
engine::ParticleSystem& Burst(GameObject& o, int count, engine::Color start, engine::Color end) {
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;  // EffectLifetime replays it on every showing
    ps.burstCount = count;
    ps.startColor = start;
    ps.endColor = end;
    ps.look = engine::ParticleSystem::Look::Diamond;
    ps.sortingOrder = tune::kEffectOrder;
    return ps;
}

GameObject& EffectTemplate(GameObject& parent, const char* name) {
    GameObject& o = GameObject::Create(name, &parent.transform());
    // Switched off before EffectLifetime is added, so the lifetime does not start counting on the
    // template.
    o.SetActive(false);
    o.AddComponent<EffectLifetime>().lifetime = tune::kEffectLifetime;
    return o;
}

}  // namespace

GameObject& BuildDiamondTemplate(GameObject& parent, GameObject* ball) {
    GameObject& o = GameObject::Create("DiamondTemplate", &parent.transform());
    // Inactive first, so the type and the ball are in place before the diamond can wake.
    o.SetActive(false);
    auto& diamond = o.AddComponent<DiamondNeedEat>();
    diamond.ObjectType = EnumClass::E_Normal_Diamond_NeedEat;
    if (ball) diamond.Ball = engine::Ref<GameObject>(ball);
    o.AddComponent<engine::CircleCollider2D>().radius = tune::kDiamondTriggerRadius;

    // The glow hangs on the root beside the body, so it does not breathe with it.
    GameObject& glow = GameObject::Create("Glow", &o.transform());
    Sprite(glow, SpriteShape::RadialGlow, {tune::kDiamondGlowSize, tune::kDiamondGlowSize}, tune::kDiamondGlow,
           tune::kDiamondGlowOrder)
        .secondColor = tune::kDiamondGlowEdge;

    // The body breathes; the trigger on the root keeps its size.
    GameObject& body = GameObject::Create("Body", &o.transform());
    Sprite(body, SpriteShape::Diamond, {tune::kDiamondSize, tune::kDiamondSize}, tune::kDiamondColour, tune::kDiamondOrder);
    // Rim and facet are children of the body and scale with it. Their orders, one and two above
    // the body's, stack them on top; the rim covers 72% of the body's size, so the body's colour
    // shows as a border around it.
    GameObject& rim = GameObject::Create("Rim", &body.transform());
    Sprite(rim, SpriteShape::Diamond, {tune::kDiamondSize * 0.72f, tune::kDiamondSize * 0.72f}, tune::kDiamondRim,
           tune::kDiamondOrder + 1);
    GameObject& facet = GameObject::Create("Facet", &body.transform());
    SpriteRenderer& facetSprite =
        Sprite(facet, SpriteShape::Diamond, {tune::kFacetSize, tune::kFacetSize}, tune::kFacetColour, tune::kDiamondOrder + 2);
    // Shifts the picture, not the transform, so the facet still scales about the body's centre.
    facetSprite.offset = tune::kFacetOffset;
    diamond.HighLight = engine::Ref<SpriteRenderer>(&facetSprite);

    auto& shimmer = body.AddComponent<ShimmerAnimation>();
    // Both curves begin at 1, so a diamond starts at its normal size and full alpha, and the
    // breath moves away from there.
    shimmer.ScaleCurve = Breath(1, tune::kShimmerScale);
    shimmer.AlphaCurve = Breath(1, tune::kShimmerAlphaLow);
    return o;
}

ObjectPoolManager& BuildHitEffects(GameObject& parent) {
    GameObject& normal = EffectTemplate(parent, "HitDiamondEffect");
    engine::ParticleSystem& sparks = Burst(normal, tune::kNormalSparks, tune::kNormalSparkStart, tune::kNormalSparkEnd);
    sparks.startSpeedMin = 1.5f;
    sparks.startSpeedMax = 3.2f;
    sparks.startLifetimeMin = 0.25f;
    sparks.startLifetimeMax = 0.45f;

    GameObject& critical = EffectTemplate(parent, "CriticalHitDiamondEffect");
    engine::ParticleSystem& burst = Burst(critical, tune::kCriticalSparks, tune::kCriticalSparkStart, tune::kCriticalSparkEnd);
    burst.startSpeedMin = 2.5f;
    burst.startSpeedMax = 5.0f;
    burst.startSizeMin = 0.07f;
    burst.startSizeMax = 0.15f;
    burst.startLifetimeMin = 0.3f;
    burst.startLifetimeMax = 0.55f;
    // Child of the critical template with no EffectLifetime of its own, so it appears and
    // disappears with its parent. The glints are fewer in speed and larger in size than the burst:
    // 0.6 to 1.2 against 2.5 to 5, and 0.16 to 0.24 against 0.07 to 0.15.
    GameObject& glints = GameObject::Create("Glints", &critical.transform());
    engine::ParticleSystem& glint = Burst(glints, tune::kCriticalGlints, tune::kCriticalGlint, tune::kCriticalSparkEnd);
    glint.startSpeedMin = 0.6f;
    glint.startSpeedMax = 1.2f;
    glint.startSizeMin = 0.16f;
    glint.startSizeMax = 0.24f;
    glint.endSizeScale = 0.5f;

    // The manager registers the effects when it is created: outside a scene build that is at
    // once, so its templates are set while it is still inactive.
    GameObject& managerObj = GameObject::Create("ObjectPoolManager", &parent.transform());
    managerObj.SetActive(false);
    auto& manager = managerObj.AddComponent<ObjectPoolManager>();
    manager.HitDiamondEffectOri = engine::Ref<GameObject>(&normal);
    manager.CriticalHitDiamondEffectOri = engine::Ref<GameObject>(&critical);
    managerObj.SetActive(true);
    return manager;
}

void AddBorderObstacle(GameObject& border, EnumClass::Scene_Object_Type side) {
    Obstacle* piece = nullptr;
    // The down border shares the side borders' piece, while the up border gets the plain one.
    // Other kinds return before anything is added, so `piece` is not null below and such a border
    // gets no body either.
    switch (side) {
        case EnumClass::E_Left_Border:
        case EnumClass::E_Right_Border:
        case EnumClass::E_Down_Border: piece = &border.AddComponent<SideBorderObstacle>(); break;
        case EnumClass::E_Up_Border: piece = &border.AddComponent<Obstacle>(); break;
        default: return;
    }
    piece->ObjectType = side;
    // A body already found on the way up the hierarchy is reused, so borders under one parent with
    // a body share it instead of each getting their own.
    if (!border.GetComponentInParent<engine::Rigidbody2D>()) border.AddComponent<engine::Rigidbody2D>();
}

void ConnectCreatorToGameMain() {
    // The creator is looked up when GameMain calls the hook, not here, so it need not exist yet.
    // Calling this again just sets the same function.
    GameMain::CreatorCreateThingsFirst = [] { SceneObjectCreator::Instance().CreateThingsFirst(); };
}

LevelRefs BuildLevel(GameSceneRefs& refs) {
    LevelRefs out;
    // The loading scene has filled the picture tables a picture a frame; a game scene opened
    // without it fills them here at once.
    ConfigData& config = ConfigData::Instance();
    // A table that is only partly filled, say at 0.4, also counts as unfinished and is completed
    // here before the level is built.
    if (config.Progress() < 1) config.FillAllNow();

    GameObject& field = GameObject::Create("Level");
    // Sits on the parent of the diamonds and the obstacle groups, so moving this one object
    // carries them along.
    field.AddComponent<SceneThingsMoveLogic>();
    out.field = engine::Ref<GameObject>(&field);

    GameObject& diamondTpl = BuildDiamondTemplate(field, refs.ball.Get());
    out.diamondTemplate = engine::Ref<GameObject>(&diamondTpl);
    auto& pool = GameObject::Create("SceneObjectPool").AddComponent<SceneObjectPool>();
    SingleSceneObjectCouple diamonds;
    diamonds.InitNumber = tune::kDiamondCount;
    diamonds.ObjectNeedInit = out.diamondTemplate;
    // Must match the ObjectType set in BuildDiamondTemplate, since the pool entry and the diamond
    // each carry the kind separately.
    diamonds.E_SceneObjectType = EnumClass::E_Normal_Diamond_NeedEat;
    pool.ListObjectNeedPreInit.push_back(diamonds);
    // The three tools join this list (BuildTools).
    out.pool = engine::Ref<SceneObjectPool>(&pool);

    out.effects = engine::Ref<ObjectPoolManager>(&BuildHitEffects(field));

    out.groups = BuildObstacleGroups(field);
    auto& obstacles = GameObject::Create("ObstacleLogic").AddComponent<ObstacleLogic>();
    // Copies the list of references, not the groups: LevelRefs and the obstacle logic point at the
    // same objects. Keep the order, because the logic takes the first hidden group and the fairest
    // ones come first.
    obstacles.ListAllWillShowObstacle = out.groups;
    out.obstacles = engine::Ref<ObstacleLogic>(&obstacles);

    // Set last, when the pool entry, effects and obstacle groups are in place for the first
    // creation.
    ConnectCreatorToGameMain();
    return out;
}

}  // namespace content
