#include "content/BallContent.h"

#include "core/ScoreCalculate.h"
#include "engine/math/Curve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "engine/scene/draw/TrailRenderer.h"
#include "engine/scene/physics/Collider2D.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"
#include "fx/InvincibleColorTransition.h"
#include "fx/InvincibleHUD.h"
#include "play/AimLineDots.h"
#include "play/AimOperate.h"
#include "play/Ball.h"
#include "powerups/BuffLogic.h"

using engine::Color;
using engine::Curve;
using engine::GameObject;
using engine::Keyframe;
using engine::Vector2;
using engine::Vector3;
using engine::WrapMode;

namespace content {
namespace {

// ---- Tuning ---------------------------------------------------------------------------------

constexpr Vector3 kBallRootPosition{0, -2, 0};  // the resting ball is 2.5 below the first slot (0, 0.5)
constexpr float kBallSpriteSize = 1;            // at the ball's scale 0.5: 0.5 across
constexpr float kBallColliderRadius = 0.5f;     // local units: 0.25 in the world
constexpr Color kBallColour{1, 1, 1, 1};
constexpr Color kBallRim{0.75f, 0.95f, 1, 1};
constexpr float kBallRimWidth = 0.12f;

// A short, narrowing trail: about a fifth of a second behind the ball.
constexpr float kTrailSeconds = 0.18f;
constexpr float kTrailStartWidth = 0.36f;
constexpr Color kTrailHead{0.85f, 0.97f, 1, 0.7f};
constexpr Color kTrailTail{0.55f, 0.9f, 1, 0};

// The glow: a warm halo over the ball, pulsing while invincible.
constexpr float kGlowSize = 2.4f;  // local units: 1.2 across at the ball's scale
constexpr Color kGlowColour{1, 0.86f, 0.35f, 1};
constexpr Color kGlowRim{1, 0.86f, 0.35f, 0};

// The floating word: rises about 140 pixels in its one second and fades out at the end.
constexpr float kWordFontSize = 72;
constexpr Vector2 kWordSize{600, 120};

// The aim line: 1.5 long (8 under the aim buff), drawn as white dots about 0.05 across.
constexpr Color kAimLineColour{1, 1, 1, 0.85f};
constexpr float kAimDotFraction = 0.03f;  // of the line's drawn height 1.6
constexpr float kAimDotSpacing = 2.4f;    // dot diameters from centre to centre

// Drawing order in the world: trail under the ball, the line under both, the glow on top.
constexpr int kAimLineOrder = 27;
constexpr int kTrailOrder = 28;
constexpr int kBallOrder = 30;
constexpr int kGlowOrder = 31;

// A snappy launch settling to the base speed (10 units a second).
Curve SpeedRatioCurve() { return Curve{{Keyframe{0, 1.3f}, Keyframe{0.4f, 1}}}; }
// The rocket charges slowly (the camera trembles below 0.22), then dashes.
Curve AutoGameSpeedRatioCurve() {
    return Curve{{Keyframe{0, 0.1f}, Keyframe{0.18f, 0.2f}, Keyframe{0.3f, 1.6f}, Keyframe{1, 1.6f}}};
}
// Sweeps the upper half-plane, 30° to 150° and back; at the divisor 2 one sweep takes 2 s.
Curve AimTowardsCurve() { return Curve{{Keyframe{0, 30}, Keyframe{1, 150}}, WrapMode::PingPong, WrapMode::PingPong}; }
// Glow alpha, pulsing.
Curve GlowAlphaCurve() {
    return Curve{{Keyframe{0, 0.2f}, Keyframe{0.25f, 0.8f}, Keyframe{0.5f, 0.2f}}, WrapMode::PingPong, WrapMode::PingPong};
}
// The word over its two curve seconds: height in pixels, then alpha.
Curve WordRiseCurve() { return Curve{{Keyframe{0, 0, 90, 90}, Keyframe{2, 140, 40, 40}}}; }
Curve WordAlphaCurve() { return Curve{{Keyframe{0, 1}, Keyframe{1.3f, 1}, Keyframe{2, 0}}}; }

// --------------------------------------------------------------------------------------------

GameObject& WordParent(GameSceneRefs& refs) {
    if (GameObject* layer = refs.bannerLayer.Get()) return *layer;
    if (GameObject* layer = refs.hudLayer.Get()) return *layer;
    if (GameObject* canvas = refs.canvas.Get()) return *canvas;
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    refs.canvas = engine::Ref<GameObject>(canvas);
    return canvas;
}

engine::Ref<InvincibleColorTransition> BuildGlow(GameObject& ball) {
    GameObject& o = GameObject::Create("InvincibleGlow", &ball.transform());
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite.shape = engine::SpriteShape::RadialGlow;
    sprite.size = {kGlowSize, kGlowSize};
    sprite.color = {kGlowColour.r, kGlowColour.g, kGlowColour.b, 0};
    sprite.secondColor = kGlowRim;
    sprite.sortingOrder = kGlowOrder;
    auto& glow = o.AddComponent<InvincibleColorTransition>();
    glow.ColorCurve = GlowAlphaCurve();
    glow.ColorT = kGlowColour;
    // Shown only while the ball is invincible; the glow activates itself.
    o.SetActive(false);
    return glow;
}

engine::Ref<InvincibleHUD> BuildWord(GameSceneRefs& refs) {
    GameObject& o = GameObject::Create("InvincibleWord", &WordParent(refs).transform());
    o.AddComponent<engine::RectTransform>().sizeDelta = kWordSize;
    // The text on a child, so the banners' layout can move it off the ball and the other banners.
    GameObject& label = GameObject::Create("Label", &o.transform());
    label.AddComponent<engine::RectTransform>().sizeDelta = kWordSize;
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = kWordFontSize;
    auto& word = o.AddComponent<InvincibleHUD>();
    word.PositionCurve = WordRiseCurve();
    word.ColorCurve = WordAlphaCurve();
    word.tmp = &text;
    o.SetActive(false);
    return word;
}

}  // namespace

engine::Ref<Ball> BuildBall(GameSceneRefs& refs) {
    GameObject& root = GameObject::Create("BallRoot");
    root.transform().SetLocalPosition(kBallRootPosition);
    refs.ballRoot = engine::Ref<GameObject>(root);

    GameObject& o = GameObject::Create("Ball", &root.transform());
    o.transform().SetLocalScale(Ball::kNormalScale);
    // The body must exist before the collider so the collider joins the world as a mover.
    o.AddComponent<engine::Rigidbody2D>();
    o.AddComponent<engine::CircleCollider2D>().radius = kBallColliderRadius;
    auto& ball = o.AddComponent<Ball>();
    ball.ObjectType = EnumClass::E_Main_Ball;
    ball.SpeedRatio = SpeedRatioCurve();
    ball.AutoGameSpeedRatio = AutoGameSpeedRatioCurve();

    // The visible body is a child, so the failure logic can hide it without stopping the ball.
    GameObject& body = GameObject::Create("Body", &o.transform());
    auto& rim = body.AddComponent<engine::SpriteRenderer>();
    rim.shape = engine::SpriteShape::Circle;
    rim.size = {kBallSpriteSize, kBallSpriteSize};
    rim.color = kBallRim;
    rim.sortingOrder = kBallOrder;
    GameObject& core = GameObject::Create("Core", &body.transform());
    auto& fill = core.AddComponent<engine::SpriteRenderer>();
    fill.shape = engine::SpriteShape::Circle;
    fill.size = {kBallSpriteSize - kBallRimWidth, kBallSpriteSize - kBallRimWidth};
    fill.color = kBallColour;
    fill.sortingOrder = kBallOrder;
    ball.GSelf = engine::Ref<GameObject>(body);

    GameObject& trailObject = GameObject::Create("Trail", &o.transform());
    auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
    trail.time = kTrailSeconds;
    trail.startWidth = kTrailStartWidth;
    trail.endWidth = 0;
    trail.startColor = kTrailHead;
    trail.endColor = kTrailTail;
    trail.sortingOrder = kTrailOrder;
    trailObject.SetActive(false);  // the resting ball leaves no trail
    ball.GPartEfx = engine::Ref<GameObject>(trailObject);

    ball.ColorTrans = BuildGlow(o);
    ball.InvincibleHUDTrans = BuildWord(refs);

    refs.ball = engine::Ref<GameObject>(o);
    return ball;
}

engine::Ref<AimOperate> BuildAim(GameSceneRefs& refs) {
    GameObject& o = GameObject::Create("Aim");
    auto& aim = o.AddComponent<AimOperate>();
    aim.AimTowards = AimTowardsCurve();
    refs.aim = engine::Ref<GameObject>(o);

    GameObject* ballObject = refs.ball.Get();
    if (!ballObject) return aim;
    Ball* ball = ballObject->GetComponent<Ball>();

    // Pivoted at the ball's centre; the scale undoes the ball's, so the line's length is in
    // world units.
    GameObject& line = GameObject::Create("AimLine", &ballObject->transform());
    const Vector3 ballScale = ballObject->transform().localScale();
    line.transform().SetLocalScale({1 / ballScale.x, 1 / ballScale.y, 1});
    auto& sized = line.AddComponent<engine::SpriteRenderer>();
    // Hidden until the ball may be fired: the aiming step gives it its length then.
    sized.size = {0, 0};
    sized.color = kAimLineColour;
    // It only carries the drawn size; the dots below draw the stroke.
    sized.SetEnabled(false);
    auto& dots = line.AddComponent<AimLineDots>();
    dots.strokeFraction = kAimDotFraction;
    dots.spacing = kAimDotSpacing;
    dots.sortingOrder = kAimLineOrder;
    dots.source = &sized;

    aim.Ball = engine::Ref<GameObject>(*ballObject);
    aim.AimLine = engine::Ref<GameObject>(line);
    aim.BMove = ball;
    aim.lineSpriteRenderer = &sized;
    return aim;
}

void BuildPlayManagers(GameSceneRefs& /*refs*/) {
    GameObject::Create("ScoreCalculate").AddComponent<ScoreCalculate>();
    GameObject::Create("BuffLogic").AddComponent<BuffLogic>();
}

}  // namespace content
