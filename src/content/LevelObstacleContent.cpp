// The obstacle groups of the level, fairest first (the obstacle logic takes the first hidden
// group for every anchor it fills). Sizes, speeds and colours are in content/LevelTuning.h.
#include <cmath>
#include <string>
#include <vector>

#include "content/SpriteFactory.h"
#include "content/LevelContent.h"
#include "content/LevelTuning.h"
#include "engine/math/Curve.h"
#include "engine/math/Mathf.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "engine/scene/physics/Collider2D.h"
#include "level/DoorObstacle.h"
#include "level/HalfCircleObstacle.h"
#include "level/LeftRightMove.h"
#include "level/Obstacle.h"
#include "level/ObstacleSaw.h"
#include "level/RotateMove.h"
#include "level/SawMove.h"
#include "level/SquareObstacle.h"
#include "level/SwingMove.h"
#include "level/TriangleObstacleMove.h"

using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::SpriteRenderer;
using engine::SpriteShape;
using engine::Vector2;
using engine::Vector3;
namespace tune = content::level_tuning;

namespace content {
namespace {

GameObject& Child(GameObject& parent, const std::string& name, Vector3 local = {}) {
    GameObject& o = GameObject::Create(name, &parent.transform());
    o.transform().SetLocalPosition(local);
    return o;
}

SpriteRenderer& Sprite(GameObject& o, SpriteShape shape, Vector2 size, Color colour, int order = tune::kObstacleOrder) {
    return AddSprite(o, shape, size, colour, order);
}

// The soft warm halo that marks every dangerous piece.
void Glow(GameObject& o, float diameter) {
    GameObject& g = Child(o, "Glow");
    Sprite(g, SpriteShape::RadialGlow, {diameter, diameter}, tune::kGlow, tune::kObstacleGlowOrder).secondColor = tune::kGlowEdge;
}

template <class Piece>
Piece& AddPiece(GameObject& o, EnumClass::Scene_Object_Type kind) {
    auto& piece = o.AddComponent<Piece>();
    piece.ObjectType = kind;
    return piece;
}

SquareObstacle& Square(GameObject& parent, const std::string& name, Vector3 local, float size, GameObject& root) {
    GameObject& o = Child(parent, name, local);
    Sprite(o, SpriteShape::RoundedRect, {size, size}, tune::kCoral).cornerRadius = size * 0.18f;
    Glow(o, size * 2.2f);
    o.AddComponent<engine::BoxCollider2D>().size = {size, size};
    auto& square = AddPiece<SquareObstacle>(o, EnumClass::E_Square_Obstacle);
    square.ObsRoot = engine::Ref<GameObject>(&root);
    return square;
}

// A round saw: a disc with teeth around it (each tooth a small convex triangle).
void SawLook(GameObject& o, float radius) {
    Glow(o, radius * 3);
    for (int i = 0; i < tune::kSawTeeth; ++i) {
        const float a = 360.0f / tune::kSawTeeth * static_cast<float>(i) * engine::Mathf::Deg2Rad;
        const float half = 180.0f / tune::kSawTeeth * 0.55f * engine::Mathf::Deg2Rad;
        const float r = radius * 0.92f, tip = radius + tune::kSawToothLength;
        GameObject& tooth = Child(o, "Tooth");
        SpriteRenderer& s = Sprite(tooth, SpriteShape::Polygon, {1, 1}, tune::kSawMetal);
        // Leaning teeth read as a blade that cuts as it spins.
        s.points = {{r * std::cos(a - half), r * std::sin(a - half)},
                    {tip * std::cos(a + half * 0.6f), tip * std::sin(a + half * 0.6f)},
                    {r * std::cos(a + half), r * std::sin(a + half)}};
    }
    Sprite(o, SpriteShape::Circle, {radius * 2, radius * 2}, tune::kRed);
    GameObject& hub = Child(o, "Hub");
    Sprite(hub, SpriteShape::Circle, {radius * 0.7f, radius * 0.7f}, tune::kSawMetal, tune::kObstacleOrder + 1);
}

GameObject& Group(GameObject& parent, const char* name) { return Child(parent, name); }

// ---- The groups ---------------------------------------------------------------------------------

// 1. Two squares sliding across the anchor's row, easing at the ends.
GameObject& Slider(GameObject& parent) {
    GameObject& g = Group(parent, "Slider");
    GameObject& rail = Child(g, "Rail");
    auto& move = rail.AddComponent<LeftRightMove>();
    move.PositionCurveX = engine::Curve::EaseInOut(0, -tune::kSliderReach, 1, tune::kSliderReach);
    move.PositionCurveX.postWrapMode = engine::WrapMode::PingPong;
    move.speedRatio = tune::kSliderSpeedRatio;
    Square(rail, "Square A", {-tune::kSliderSpacing * 0.5f, 0, 0}, tune::kSliderSquare, g);
    Square(rail, "Square B", {tune::kSliderSpacing * 0.5f, 0, 0}, tune::kSliderSquare, g);
    return g;
}

// 2. A half-ring turning about the anchor.
GameObject& Spinner(GameObject& parent) {
    GameObject& g = Group(parent, "Spinner");
    GameObject& ring = Child(g, "HalfRing");
    ring.AddComponent<RotateMove>().Speed = tune::kSpinnerDegreesPerStep;
    AddPiece<HalfCircleObstacle>(ring, EnumClass::E_HalfCircle_Obstacle);
    const float outer = tune::kSpinnerRadius + tune::kSpinnerThickness * 0.5f;
    const float inner = tune::kSpinnerRadius - tune::kSpinnerThickness * 0.5f;
    SpriteRenderer& look = Sprite(ring, SpriteShape::Ring, {outer * 2, outer * 2}, tune::kOrange);
    look.thickness = tune::kSpinnerThickness;
    look.arcStart = 0;
    look.arcEnd = 180;
    GameObject& glow = Child(ring, "Glow");
    SpriteRenderer& halo = Sprite(glow, SpriteShape::Ring, {outer * 2 + 0.2f, outer * 2 + 0.2f}, tune::kGlow, tune::kObstacleGlowOrder);
    halo.thickness = tune::kSpinnerThickness + 0.2f;
    halo.arcStart = -8;
    halo.arcEnd = 188;
    // The collider follows the arc: outer edge out, inner edge back (split by the engine).
    auto& collider = ring.AddComponent<engine::PolygonCollider2D>();
    constexpr int kArcPoints = 12;
    for (int i = 0; i <= kArcPoints; ++i) {
        const float a = engine::Mathf::PI * static_cast<float>(i) / kArcPoints;
        collider.points.push_back({outer * std::cos(a), outer * std::sin(a)});
    }
    for (int i = kArcPoints; i >= 0; --i) {
        const float a = engine::Mathf::PI * static_cast<float>(i) / kArcPoints;
        collider.points.push_back({inner * std::cos(a), inner * std::sin(a)});
    }
    return g;
}

// 3. A bar hinged at one end, swinging open and shut.
GameObject& Door(GameObject& parent) {
    GameObject& g = Group(parent, "Door");
    const float half = tune::kDoorBar.x * 0.5f;
    GameObject& hinge = Child(g, "Hinge", {-half, 0, 0});
    auto& swing = hinge.AddComponent<SwingMove>();
    swing.SwingMoveZ = engine::Curve::EaseInOut(0, -tune::kDoorSwing, tune::kDoorHalfPeriod, tune::kDoorSwing);
    swing.SwingMoveZ.postWrapMode = engine::WrapMode::PingPong;
    AddPiece<DoorObstacle>(hinge, EnumClass::E_Door_Obstacle);
    SpriteRenderer& bar = Sprite(hinge, SpriteShape::RoundedRect, tune::kDoorBar, tune::kRed);
    bar.cornerRadius = tune::kDoorBar.y * 0.5f;
    bar.offset = {half, 0};
    GameObject& glow = Child(hinge, "Glow");
    SpriteRenderer& halo = Sprite(glow, SpriteShape::RoundedRect, tune::kDoorBar + Vector2{0.2f, 0.2f}, tune::kGlow, tune::kObstacleGlowOrder);
    halo.cornerRadius = 0.15f;
    halo.offset = {half, 0};
    auto& collider = hinge.AddComponent<engine::BoxCollider2D>();
    collider.size = tune::kDoorBar;
    collider.offset = {half, 0};
    GameObject& pin = Child(hinge, "Pin");
    Sprite(pin, SpriteShape::Circle, {0.12f, 0.12f}, tune::kSawMetal, tune::kObstacleOrder + 1);
    return g;
}

// 4. Three small triangles breathing in and out around the anchor.
GameObject& BreathingTriangle(GameObject& parent) {
    GameObject& g = Group(parent, "BreathingTriangle");
    engine::Curve breath{{Keyframe{0, tune::kBreathAmount}, Keyframe{tune::kBreathHalfPeriod, -tune::kBreathAmount}}};
    breath.postWrapMode = engine::WrapMode::PingPong;
    const float r = tune::kTriangleRadius, s = tune::kTriangleSize * 0.5f;
    const Vector3 corners[3] = {{0, r, 0}, {-r * 0.866f, -r * 0.5f, 0}, {r * 0.866f, -r * 0.5f, 0}};
    for (int i = 0; i < 3; ++i) {
        GameObject& t = Child(g, "Triangle " + std::to_string(i), corners[i]);
        // Each points away from the centre, the way it breathes. The mover works in the piece's
        // own axes, so the piece itself stays unrotated and only its outline turns.
        const float turn = 120.0f * static_cast<float>(i) * engine::Mathf::Deg2Rad;
        std::vector<Vector2> shape;
        for (Vector2 p : {Vector2{0, s * 1.2f}, Vector2{-s, -s * 0.7f}, Vector2{s, -s * 0.7f}})
            shape.push_back({p.x * std::cos(turn) - p.y * std::sin(turn), p.x * std::sin(turn) + p.y * std::cos(turn)});
        Sprite(t, SpriteShape::Polygon, {1, 1}, i == 0 ? tune::kOrange : tune::kCoral).points = shape;
        Glow(t, tune::kTriangleSize * 2.2f);
        t.AddComponent<engine::PolygonCollider2D>().points = shape;
        AddPiece<Obstacle>(t, EnumClass::E_Side_Obstacle);
        auto& move = t.AddComponent<TriangleObstacleMove>();
        move.index = i;
        move.PosCurve = breath;
    }
    return g;
}

// 5. A row of squares (the bullet tool knocks them out one by one).
GameObject& Gate(GameObject& parent) {
    GameObject& g = Group(parent, "Gate");
    for (int i = -1; i <= 1; ++i)
        Square(g, "Square " + std::to_string(i + 1), {tune::kGateSpacing * static_cast<float>(i), 0, 0}, tune::kGateSquare, g);
    return g;
}

// 6. A cross of two bars turning about the anchor.
GameObject& Windmill(GameObject& parent) {
    GameObject& g = Group(parent, "Windmill");
    GameObject& hub = Child(g, "Hub");
    hub.AddComponent<RotateMove>().Speed = tune::kWindmillDegreesPerStep;
    for (int i = 0; i < 2; ++i) {
        GameObject& bar = Child(hub, "Bar " + std::to_string(i));
        bar.transform().SetLocalEulerZ(90.0f * static_cast<float>(i));
        Sprite(bar, SpriteShape::RoundedRect, tune::kWindmillBar, tune::kOrange).cornerRadius = tune::kWindmillBar.y * 0.5f;
        GameObject& glow = Child(bar, "Glow");
        Sprite(glow, SpriteShape::RoundedRect, tune::kWindmillBar + Vector2{0.18f, 0.18f}, tune::kGlow, tune::kObstacleGlowOrder)
            .cornerRadius = 0.14f;
        bar.AddComponent<engine::BoxCollider2D>().size = tune::kWindmillBar;
        AddPiece<Obstacle>(bar, EnumClass::E_Side_Obstacle);
    }
    GameObject& cap = Child(hub, "Cap");
    Sprite(cap, SpriteShape::Circle, {0.16f, 0.16f}, tune::kRed, tune::kObstacleOrder + 1);
    return g;
}

// The corners of the saw track at whole curve times 0..4 (then it loops).
engine::Curve TrackCurve(float a, float b, float c, float d) {
    const float values[5] = {a, b, c, d, a};
    engine::Curve curve;
    for (int i = 0; i < 5; ++i) {
        // Straight edges: each key's tangents are the slopes of the edges beside it.
        const float in = i > 0 ? values[i] - values[i - 1] : values[1] - values[0];
        const float out = i < 4 ? values[i + 1] - values[i] : values[1] - values[0];
        curve.AddKey(Keyframe{static_cast<float>(i), values[i], in, out});
    }
    curve.postWrapMode = engine::WrapMode::Loop;
    return curve;
}

// 7. A saw running round a thin rectangle, resting at each corner.
GameObject& SawTrack(GameObject& parent) {
    GameObject& g = Group(parent, "SawTrack");
    const Vector2 h = tune::kTrackHalfSize;
    GameObject& rail = Child(g, "Rail");
    Sprite(rail, SpriteShape::RoundedRect, {h.x * 2 + 0.06f, h.y * 2 + 0.06f}, Color{1, 0.5f, 0.3f, 0.22f}, tune::kObstacleGlowOrder)
        .cornerRadius = 0.05f;
    GameObject& runner = Child(g, "Runner", {-h.x, -h.y, 0});
    auto& path = runner.AddComponent<SawMove>();
    path.SpeedAnimationX = TrackCurve(-h.x, h.x, h.x, -h.x);
    path.SpeedAnimationY = TrackCurve(-h.y, -h.y, h.y, h.y);
    GameObject& saw = Child(runner, "Saw");
    saw.AddComponent<RotateMove>().Speed = tune::kSawSpinDegreesPerStep;
    SawLook(saw, tune::kTrackSawRadius);
    saw.AddComponent<engine::CircleCollider2D>().radius = tune::kTrackSawRadius;
    AddPiece<Obstacle>(saw, EnumClass::E_Side_Obstacle);
    return g;
}

// 8. A saw that crosses the whole view once, corner to corner, the first time it shows.
GameObject& DiagonalSaw(GameObject& parent) {
    GameObject& g = Group(parent, "DiagonalSaw");
    GameObject& saw = Child(g, "Saw");
    saw.AddComponent<RotateMove>().Speed = tune::kSawSpinDegreesPerStep;
    SawLook(saw, tune::kDiagonalSawRadius);
    saw.AddComponent<engine::CircleCollider2D>().radius = tune::kDiagonalSawRadius;
    AddPiece<ObstacleSaw>(saw, EnumClass::E_Side_Obstacle);
    return g;
}

}  // namespace

std::vector<engine::Ref<GameObject>> BuildObstacleGroups(GameObject& parent) {
    GameObject* (*const builders[])(GameObject&) = {
        [](GameObject& p) { return &Slider(p); },   [](GameObject& p) { return &Spinner(p); },
        [](GameObject& p) { return &Door(p); },     [](GameObject& p) { return &BreathingTriangle(p); },
        [](GameObject& p) { return &Gate(p); },     [](GameObject& p) { return &Windmill(p); },
        [](GameObject& p) { return &SawTrack(p); }, [](GameObject& p) { return &DiagonalSaw(p); },
    };
    std::vector<engine::Ref<GameObject>> groups;
    for (auto build : builders) {
        GameObject* g = build(parent);
        g->SetActive(false);  // hidden until the obstacle logic places it
        groups.emplace_back(g);
    }
    return groups;
}

}  // namespace content
