/*
 * Assembles the two pick-ups from simple sprites, gives each a circle collider and its behaviour
 * component, and leaves both inactive. BuildPickups then creates the power bar logic and hands the
 * same two objects to it and to BuffLogic, so both act on one rocket and one aim pick-up that are
 * reused, not made anew for each launch. Positions and sizes are in world units, and the layers of
 * a pick-up are stacked by small steps above one base draw order.
 */
#include "content/PickupsContent.h"

#include <algorithm>

#include "content/SpriteFactory.h"
#include "engine/math/Curve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/physics/Collider2D.h"
#include "platform/settings/SettingsFile.h"
#include "powerups/BuffAim.h"
#include "powerups/BuffLogic.h"
#include "powerups/BuffRocket.h"
#include "powerups/PowerbarLogic.h"

using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::SpriteShape;
using engine::Vector2;

namespace content {
namespace {

// ---- Tuning ---------------------------------------------------------------------------------

// The rocket sways 0.8 to either side over each 4 units of climb: one whole sway per launch
// (launches start at even heights, so every climb starts at one side).
constexpr float kRocketSway = 0.8f;
constexpr float kRocketSwayHeight = 2;
constexpr float kRocketColliderRadius = 0.4f;
constexpr Color kRocketBody{0.95f, 0.96f, 1, 1};
constexpr Color kRocketNose{1, 0.32f, 0.28f, 1};
constexpr Color kRocketFin{1, 0.55f, 0.2f, 1};
constexpr Color kRocketWindow{0.35f, 0.8f, 1, 1};
constexpr Color kFlame{1, 0.75f, 0.25f, 0.9f};
constexpr Color kFlameEdge{1, 0.35f, 0.1f, 0};

// The aim pick-up: a crosshair, green like the long aim line it grants.
constexpr float kAimColliderRadius = 0.45f;
constexpr float kAimRingSize = 0.8f;
constexpr Color kAimColour{0.45f, 1, 0.55f, 1};
constexpr Color kAimGlow{0.45f, 1, 0.55f, 0.45f};
constexpr Color kAimGlowEdge{0.45f, 1, 0.55f, 0};

// The pieces use this order and the three above it, 40 to 43, so other sprites should stay out of
// that range.
constexpr int kPickupOrder = 40;  // over diamonds and the ball's glow

// --------------------------------------------------------------------------------------------

engine::Curve RocketSwayCurve() {
    // The curve takes a height and gives a sideways offset. Ping-pong folds the height back
    // between the two keys: 0 gives -0.8, 2 gives 0.8, 4 gives -0.8 again. Both ends wrap, so
    // heights below zero sway too.
    return engine::Curve{{Keyframe{0, -kRocketSway}, Keyframe{kRocketSwayHeight, kRocketSway}},
                         engine::WrapMode::PingPong, engine::WrapMode::PingPong};
}

// For plain pieces in one colour. A piece that needs a second colour, polygon points or a
// thickness calls AddSprite itself and sets that on the returned sprite. Without a position the
// piece sits at the parent's centre.
void Piece(GameObject& parent, const char* name, SpriteShape shape, Vector2 size, Color colour, int order,
           engine::Vector3 at = {}) {
    GameObject& o = GameObject::Create(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    AddSprite(o, shape, size, colour, order);
}

BuffRocket& BuildRocket(GameObject& parent) {
    GameObject& o = GameObject::Create("BuffRocket", &parent.transform());
    // The circle reaches the tip of the body at 0.4, while the flame, which hangs down to -0.72,
    // sticks out of it and does not widen the catch.
    o.AddComponent<engine::CircleCollider2D>().radius = kRocketColliderRadius;
    auto& rocket = o.AddComponent<BuffRocket>();
    rocket.AnimationMove1 = RocketSwayCurve();

    // Drawn nose up: the pick-up turns its up direction onto its path.
    GameObject& flame = GameObject::Create("Flame", &o.transform());
    flame.transform().SetLocalPosition({0, -0.42f, 0});
    AddSprite(flame, SpriteShape::RadialGlow, {0.42f, 0.6f}, kFlame, kPickupOrder).secondColor = kFlameEdge;
    GameObject& fins = GameObject::Create("Fins", &o.transform());
    // The fins reach up to -0.02 and the body starts at -0.3, so the body, one order higher,
    // covers their middle and no gap shows.
    AddSprite(fins, SpriteShape::Polygon, {1, 1}, kRocketFin, kPickupOrder + 1).points = {
        {-0.3f, -0.32f}, {0.3f, -0.32f}, {0.16f, -0.02f}, {-0.16f, -0.02f}};
    GameObject& body = GameObject::Create("Body", &o.transform());
    AddSprite(body, SpriteShape::Polygon, {1, 1}, kRocketBody, kPickupOrder + 2).points = {
        {-0.13f, -0.3f}, {0.13f, -0.3f}, {0.13f, 0.16f}, {0, 0.4f}, {-0.13f, 0.16f}};
    GameObject& nose = GameObject::Create("Nose", &o.transform());
    // The nose sits just inside the body's taper: at y 0.2 the body is about 0.108 wide to each
    // side and the nose 0.1, so a thin pale edge remains around it.
    AddSprite(nose, SpriteShape::Polygon, {1, 1}, kRocketNose, kPickupOrder + 3).points = {
        {-0.1f, 0.2f}, {0.1f, 0.2f}, {0, 0.38f}};
    // Shares its order with the nose, which is fine as they never overlap: the window ends at
    // 0.085 and the nose begins at 0.2.
    Piece(o, "Window", SpriteShape::Circle, {0.13f, 0.13f}, kRocketWindow, kPickupOrder + 3, {0, 0.02f, 0});

    o.SetActive(false);  // out of play until a full bar launches it
    return rocket;
}

BuffAim& BuildAimPickup(GameObject& parent) {
    GameObject& o = GameObject::Create("BuffAim", &parent.transform());
    o.transform().SetPosition({BuffAim::POSX, 0, 0});
    // At 0.45 the collider lies between the ring's outer radius of 0.4 and the tips of the cross
    // hairs at 0.475.
    o.AddComponent<engine::CircleCollider2D>().radius = kAimColliderRadius;
    auto& aim = o.AddComponent<BuffAim>();

    GameObject& glow = GameObject::Create("Glow", &o.transform());
    AddSprite(glow, SpriteShape::RadialGlow, {1.3f, 1.3f}, kAimGlow, kPickupOrder).secondColor = kAimGlowEdge;
    GameObject& ring = GameObject::Create("Ring", &o.transform());
    auto& ringSprite = AddSprite(ring, SpriteShape::Ring, {kAimRingSize, kAimRingSize}, kAimColour, kPickupOrder + 1);
    ringSprite.thickness = 0.07f;
    Piece(o, "CrossH", SpriteShape::Rect, {0.95f, 0.05f}, kAimColour, kPickupOrder + 2);
    Piece(o, "CrossV", SpriteShape::Rect, {0.05f, 0.95f}, kAimColour, kPickupOrder + 2);
    Piece(o, "Dot", SpriteShape::Circle, {0.14f, 0.14f}, kAimColour, kPickupOrder + 3);

    o.SetActive(false);
    return aim;
}

float AimShareFromSettings() {
    // A share outside 0 to 1 is pulled to the nearer end, so 1.7 in the settings becomes 1. The
    // bounds are doubles because std::clamp needs all its arguments to be of one type.
    return static_cast<float>(std::clamp(platform::SettingsFile::Current().powerbar.aimShare, 0.0, 1.0));
}

}  // namespace

void BuildPickups(GameSceneRefs& /*refs*/) {
    GameObject& root = GameObject::Create("Buffs");  // at the origin: the rocket's height is local
    BuffRocket& rocket = BuildRocket(root);
    BuffAim& aim = BuildAimPickup(root);

    auto& bar = GameObject::Create("PowerbarLogic").AddComponent<PowerbarLogic>();
    bar.aimShare = AimShareFromSettings();
    bar.RocketBuff = engine::Ref<BuffRocket>(&rocket);
    bar.AimtBuff = engine::Ref<BuffAim>(&aim);

    // BuffLogic is fetched here, not created, so it has to be in place before this runs. Replacing
    // a pick-up means updating both holders, or the bar would launch one object while the buffs
    // refer to another.
    BuffLogic& buffs = BuffLogic::Instance();
    buffs.RocketBuff = engine::Ref<BuffRocket>(&rocket);
    buffs.AimtBuff = engine::Ref<BuffAim>(&aim);
}

}  // namespace content
