/*
 * Builds an inactive template for each of three pick-ups (power target, letter set, turret) under
 * the level's field and queues it, with a copy count, in the scene pool's list. The hit effects
 * are made first, outside the templates, because the builders take references to them. The letter
 * builder also puts a four-letter display on the HUD layer and hands its parts to the tool. Ball,
 * camera, HUD and banner layout are looked up once, during the build, so they must exist
 * beforehand; a missing one leaves a null reference or skips its step, while a missing field or
 * pool stops everything.
 */
#include "content/ToolsContent.h"

#include <array>

#include "content/SpriteFactory.h"
#include "content/UiFactory.h"
#include "engine/math/Curve.h"
#include "engine/scene/draw/ParticleSystem.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "engine/scene/physics/Collider2D.h"
#include "engine/scene/ui/Image.h"
#include "level/SceneObjectPool.h"
#include "play/Ball.h"
#include "play/CameraMoveLogic.h"
#include "powerups/BulletToolsObject.h"
#include "powerups/PowerToolsObject.h"
#include "powerups/WordToolObject.h"
#include "ui/BannerLayout.h"
#include "ui/ScaleCurve.h"

using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::SpriteShape;
using engine::Vector2;
using engine::Vector3;

namespace content {
namespace {

constexpr int kToolOrder = 24;  // above the obstacles, below the hit effects

// The power target: a gold disc that loses height as its time runs out.
constexpr Vector2 kPowerSize{0.8f, 0.8f};
// Slightly wider than the picture: the disc is 0.8 across, so its edge lies at 0.4 and the trigger
// reaches 0.02 beyond it.
constexpr float kPowerTrigger = 0.42f;
constexpr Color kPowerGold{1.0f, 0.78f, 0.2f, 1};
constexpr Color kPowerCore{1.0f, 0.95f, 0.7f, 1};

// The letter pick-ups: a dark tile with the letter in bright strokes.
constexpr float kLetterTile = 0.72f;
// The tile's half width is 0.36, so this circle reaches past the middle of each side, while the
// tile's corners stay outside it.
constexpr float kLetterTrigger = 0.4f;
constexpr float kStroke = 0.09f;
constexpr float kLetterHeight = 0.46f;
constexpr float kLetterWidth = 0.3f;
constexpr Color kLetterTileColour{0.16f, 0.12f, 0.32f, 0.95f};
constexpr Color kLetterColour{0.55f, 1.0f, 0.75f, 1};

// The turret: a squat body and barrel, with a pulsing glow behind while it waits.
constexpr Vector2 kTurretSize{0.7f, 0.5f};
constexpr Vector2 kTurretTrigger{0.8f, 0.7f};
constexpr Color kTurretColour{0.85f, 0.35f, 0.3f, 1};
constexpr Color kTurretBarrel{0.95f, 0.9f, 0.85f, 1};
constexpr float kBackdropSize = 2.0f;
constexpr Color kBackdropColour{1.0f, 0.45f, 0.3f, 0.55f};
constexpr float kPulseLow = 1.0f, kPulseHigh = 1.15f, kPulsePeriod = 0.5f;
// Seven bullets in a fan over the upper half, centre straight up.
constexpr std::array<float, 7> kBulletAngles{-60, -40, -20, 0, 20, 40, 60};
// Sets both the collider and the drawn size (twice this), so picture and hit area stay equal when
// it is tuned.
constexpr float kBulletRadius = 0.12f;
constexpr Color kBulletColour{1.0f, 0.9f, 0.4f, 1};
constexpr int kBursts = 4;

// Text on the HUD canvas: the letter display, top right, clear of the score and pause button.
constexpr Vector2 kDisplayPos{955, 1690};
constexpr Vector2 kDisplaySize{200, 70};
// Four letters at this step take 4 x 46 = 184 units, which fits the 200-unit box; a wider step
// needs a wider box.
constexpr float kDisplayStep = 46;
constexpr float kDisplayFont = 54;
constexpr Color kHighlightIdle{1, 1, 1, 0.08f};
constexpr Color kLetterLit{0.55f, 1.0f, 0.75f, 1};

engine::SpriteRenderer& Sprite(GameObject& o, SpriteShape shape, Vector2 size, Color colour, int order) {
    return AddSprite(o, shape, size, colour, order);
}

GameObject& Child(GameObject& parent, const char* name, Vector3 local = {}) {
    GameObject& o = GameObject::Create(name, &parent.transform());
    o.transform().SetLocalPosition(local);
    return o;
}

// Prepares a one-burst effect that stays silent until something plays it. Order 30 draws it over
// the tools, whose sprites use 23 to 26. The end colours passed in have zero alpha, so the
// particles fade out instead of vanishing at full strength.
engine::ParticleSystem& Effect(GameObject& parent, const char* name, int count, Color start, Color end) {
    GameObject& o = Child(parent, name);
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.burstCount = count;
    ps.startColor = start;
    ps.endColor = end;
    ps.look = engine::ParticleSystem::Look::Diamond;
    ps.startSpeedMin = 1.5f;
    ps.startSpeedMax = 3.5f;
    ps.startLifetimeMin = 0.25f;
    ps.startLifetimeMax = 0.5f;
    ps.sortingOrder = 30;
    return ps;
}

// Only queues the request; no copy is made here. The entry refers to the template itself, so the
// template has to stay alive until the pool has used it.
void Couple(SceneObjectPool& pool, GameObject& tpl, int copies, EnumClass::Scene_Object_Type kind) {
    SingleSceneObjectCouple c;
    c.InitNumber = copies;
    c.ObjectNeedInit = engine::Ref<GameObject>(&tpl);
    c.E_SceneObjectType = kind;
    pool.ListObjectNeedPreInit.push_back(c);
}

GameObject& BuildPowerTool(GameObject& field, const GameSceneRefs& refs, engine::ParticleSystem& effect) {
    GameObject& o = Child(field, "PowerToolTemplate");
    // Switched off before the tool component is added and wired, so the template is not active
    // while half built. Nothing here switches it on again; the other two templates follow the same
    // order.
    o.SetActive(false);
    // The tool's own sprite is the one that shrinks: it must be the first on its object.
    Sprite(o, SpriteShape::Circle, kPowerSize, kPowerGold, kToolOrder);
    o.AddComponent<engine::CircleCollider2D>().radius = kPowerTrigger;
    auto& tool = o.AddComponent<PowerToolsObject>();
    tool.MainBall = engine::Ref<Ball>(refs.ball ? refs.ball->GetComponent<Ball>() : nullptr);
    tool.Effect = engine::Ref<engine::ParticleSystem>(&effect);
    // The core has an object of its own, so the disc remains the only sprite on the root and the
    // shrinking applies to the right one.
    GameObject& core = Child(o, "Core");
    Sprite(core, SpriteShape::Diamond, {0.3f, 0.3f}, kPowerCore, kToolOrder + 1);
    return o;
}

// The strokes of one letter, as rectangles (centre, size) in the tile.
std::vector<std::pair<Vector2, Vector2>> Strokes(Word_Type w) {
    const float h = kLetterHeight, wd = kLetterWidth, s = kStroke;
    // Half a stroke is added so the stem's outer edge, not its centre, sits on the letter's left
    // edge: -0.15 + 0.045 = -0.105.
    const Vector2 stem{-wd / 2 + s / 2, 0}, stemSize{s, h};
    // Keeps the left end on the letter's left edge whatever the length: a bar of 0.225 gets its
    // centre at -0.15 + 0.1125 = -0.0375. Where it crosses the stem the overlap does not show, as
    // the stroke colour is opaque.
    const auto bar = [&](float y, float len) { return std::pair{Vector2{-wd / 2 + len / 2, y}, Vector2{len, s}}; };
    switch (w) {
        case Word_Type::L: return {{stem, stemSize}, bar(-h / 2 + s / 2, wd)};
        // The serifs are written out because this letter is centred, and bar would align them to
        // the left.
        case Word_Type::I: return {{{0, 0}, stemSize}, {{0, h / 2 - s / 2}, {wd * 0.8f, s}}, {{0, -h / 2 + s / 2}, {wd * 0.8f, s}}};
        case Word_Type::F: return {{stem, stemSize}, bar(h / 2 - s / 2, wd), bar(0, wd * 0.75f)};
        case Word_Type::E: return {{stem, stemSize}, bar(h / 2 - s / 2, wd), bar(0, wd * 0.75f), bar(-h / 2 + s / 2, wd)};
        case Word_Type::NONE: break;
    }
    return {};
}

// Returns the texts in reading order and the box's glow through highlight. Without a HUD layer the
// list is empty and highlight is left as it was; the caller still builds the tool.
std::vector<engine::Ref<engine::Graphic>> BuildLetterDisplay(GameSceneRefs& refs, engine::Ref<engine::Graphic>& highlight) {
    std::vector<engine::Ref<engine::Graphic>> letters;
    GameObject* hud = refs.hudLayer.Get();
    if (!hud) return letters;
    engine::RectTransform& box = AddUiElement("LetterDisplay", hud->transform(), kDisplayPos, kDisplaySize, false);
    auto& glow = box.gameObject().AddComponent<engine::Image>();
    glow.shape = engine::ImageShape::RoundedRect;
    glow.color = kHighlightIdle;
    highlight = engine::Ref<engine::Graphic>(&glow);
    // Same order as kWord in BuildWordTool, so entry i of the display and entry i of the pick-ups
    // are the same letter. Change both together.
    constexpr std::array<const char*, 4> kLetters{"L", "I", "F", "E"};
    for (int i = 0; i < 4; ++i) {
        // Centres the row on the box: i = 0 to 3 gives x = -69, -23, 23 and 69.
        const Vector2 pos{(static_cast<float>(i) - 1.5f) * kDisplayStep, 0};
        engine::RectTransform& r = AddUiElement(kLetters[static_cast<std::size_t>(i)], box.gameObject().transform(), pos,
                                                {kDisplayStep, kDisplaySize.y}, false);
        letters.emplace_back(&AddText(r.gameObject(), kLetters[static_cast<std::size_t>(i)], kDisplayFont, {1, 1, 1, 0.2f}));
    }
    // The floating banners make way for the display, as for the score.
    if (auto* layout = hud->GetComponentInChildren<BannerLayout>(true)) layout->keepClear.emplace_back(&box);
    return letters;
}

// The root carries only the tool logic; each letter is a child with its own tile, strokes, trigger
// and WordSingle. The HUD display is made once, outside the template, so it is not part of what
// the pool is given to copy.
GameObject& BuildWordTool(GameObject& field, GameSceneRefs& refs, engine::ParticleSystem& effect) {
    GameObject& o = Child(field, "WordToolTemplate");
    o.SetActive(false);
    auto& tool = o.AddComponent<WordToolObject>();
    Ball* ball = refs.ball ? refs.ball->GetComponent<Ball>() : nullptr;
    tool.MainBall = engine::Ref<Ball>(ball);
    tool.Effect = engine::Ref<engine::ParticleSystem>(&effect);
    tool.ColorNewLife = kLetterLit;
    constexpr std::array<Word_Type, 4> kWord{Word_Type::L, Word_Type::I, Word_Type::F, Word_Type::E};
    for (Word_Type w : kWord) {
        GameObject& letter = Child(o, "Letter");
        // Each letter has its own off switch besides the root's, so activating the root alone does
        // not bring up all four.
        letter.SetActive(false);
        Sprite(letter, SpriteShape::RoundedRect, {kLetterTile, kLetterTile}, kLetterTileColour, kToolOrder);
        for (const auto& [at, size] : Strokes(w)) {
            GameObject& stroke = Child(letter, "Stroke", {at.x, at.y, 0});
            Sprite(stroke, SpriteShape::Rect, size, kLetterColour, kToolOrder + 1);
        }
        letter.AddComponent<engine::CircleCollider2D>().radius = kLetterTrigger;
        auto& single = letter.AddComponent<WordSingle>();
        single.wordType = w;
        single.MainBall = engine::Ref<Ball>(ball);
        tool.listAllSingleWords.emplace_back(&single);
    }
    tool.listTextWord = BuildLetterDisplay(refs, tool.HighLightEffect);
    return o;
}

// The value drops by 2.5 over the first 0.4 of the curve and by only 1 over the remaining 3.1. All
// seven bullets take their curve from here, so one change keeps the fan even.
engine::Curve BulletSpeed() {
    // Out of the barrel fast, then an even glide across the screen.
    return engine::Curve{{Keyframe{0, 7}, Keyframe{0.4f, 4.5f}, Keyframe{3.5f, 3.5f}}};
}

GameObject& BuildBulletTool(GameObject& field, GameSceneRefs& refs, const std::vector<engine::Ref<engine::ParticleSystem>>& bursts) {
    GameObject& o = Child(field, "BulletToolTemplate");
    o.SetActive(false);
    GameObject& bg = Child(o, "Backdrop");
    // The second colour is the same tint with zero alpha, so the glow fades out without shifting
    // hue.
    Sprite(bg, SpriteShape::RadialGlow, {kBackdropSize, kBackdropSize}, kBackdropColour, kToolOrder - 1).secondColor =
        {1, 0.45f, 0.3f, 0};
    Sprite(o, SpriteShape::RoundedRect, kTurretSize, kTurretColour, kToolOrder);
    // The barrel covers y 0.15 to 0.45 and the body ends at 0.25, so they overlap by 0.1 and no
    // gap shows between them.
    GameObject& barrel = Child(o, "Barrel", {0, 0.3f, 0});
    Sprite(barrel, SpriteShape::Rect, {0.16f, 0.3f}, kTurretBarrel, kToolOrder + 1);
    auto& trigger = o.AddComponent<engine::BoxCollider2D>();
    trigger.size = kTurretTrigger;
    auto& pulse = o.AddComponent<ScaleCurve>();
    // The keys hold only the rising half, 0.25 long; PingPong plays it backwards for the other
    // half, which makes the full 0.5 period without a jump.
    pulse.AnimationScaleAll = engine::Curve{{Keyframe{0, kPulseLow}, Keyframe{kPulsePeriod * 0.5f, kPulseHigh}}};
    pulse.AnimationScaleAll.postWrapMode = engine::WrapMode::PingPong;
    // Off from the start; the tool gets a reference to it below, through ScalePulse.
    pulse.SetEnabled(false);

    auto& tool = o.AddComponent<BulletToolsObject>();
    Ball* ball = refs.ball ? refs.ball->GetComponent<Ball>() : nullptr;
    tool.MainBall = engine::Ref<Ball>(ball);
    tool.GaBg = engine::Ref<GameObject>(&bg);
    tool.MainCollider = engine::Ref<engine::Collider2D>(&trigger);
    tool.ScalePulse = engine::Ref<engine::Component>(&pulse);
    tool.ListAllPatricleOnHitObstacle = bursts;
    if (refs.camera) tool.CamMoveLogic = engine::Ref<CameraMoveLogic>(refs.camera->GetComponent<CameraMoveLogic>());
    // Bullets enter the list in angle order, 20 degrees apart, so index 3 is the one pointing
    // straight up.
    for (float angle : kBulletAngles) {
        GameObject& b = Child(o, "Bullet");
        b.transform().SetLocalEulerZ(angle);
        b.SetActive(false);
        b.AddComponent<engine::Rigidbody2D>();  // before the collider: a mover
        b.AddComponent<engine::CircleCollider2D>().radius = kBulletRadius;
        Sprite(b, SpriteShape::Circle, {kBulletRadius * 2, kBulletRadius * 2}, kBulletColour, kToolOrder + 2);
        auto& bullet = b.AddComponent<SingleBullet>();
        bullet.AniSpeedCurve = BulletSpeed();
        tool.ListAllBullets.emplace_back(&bullet);
    }
    return o;
}

}  // namespace

// Needs the field and the pool, and adds its entries in the order power, word, bullet. A second
// call would queue a second set and build another letter display.
void BuildTools(GameSceneRefs& refs, const LevelRefs& level) {
    GameObject* field = level.field.Get();
    SceneObjectPool* pool = level.pool.Get();
    if (!field || !pool) return;
    // The effects hang beside the templates rather than inside them, so switching a tool off does
    // not switch off the burst it has just set off.
    GameObject& effects = Child(*field, "ToolEffects");
    engine::ParticleSystem& powerFx = Effect(effects, "PowerToolHit", 18, kPowerGold, {1, 0.6f, 0.1f, 0});
    engine::ParticleSystem& wordFx = Effect(effects, "WordToolHit", 18, kLetterColour, {0.3f, 1, 0.6f, 0});
    std::vector<engine::Ref<engine::ParticleSystem>> bursts;
    for (int i = 0; i < kBursts; ++i)
        bursts.emplace_back(&Effect(effects, "BulletBurst", 12, {1, 0.85f, 0.4f, 1}, {1, 0.3f, 0.2f, 0}));

    Couple(*pool, BuildPowerTool(*field, refs, powerFx), kPowerToolCopies, EnumClass::E_Power_Tools);
    Couple(*pool, BuildWordTool(*field, refs, wordFx), kWordToolCopies, EnumClass::E_Word_Tools);
    Couple(*pool, BuildBulletTool(*field, refs, bursts), kBulletToolCopies, EnumClass::E_Bullet_Tools);
}

}  // namespace content
