#include "content/CameraContent.h"

#include "core/GameMain.h"
#include "engine/math/Curve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "engine/scene/physics/Collider2D.h"
#include "level/Obstacle.h"
#include "level/SideBorderObstacle.h"
#include "play/CameraMoveLogic.h"
#include "play/SideCollider.h"

using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::Vector2;
using engine::Vector3;

namespace content {
namespace {

// ---- Tuning ---------------------------------------------------------------------------------

// The ball's parent sits at (0, -2); the camera starts where it rests for the resting ball.
constexpr float kBallStartY = -2;
constexpr float kStartAspect = 9.0f / 16.0f;
constexpr float kStartOrthoSize = CameraMoveLogic::kHalfVisibleWidth / kStartAspect;  // ~4.44
constexpr Color kBackground{0.04f, 0.09f, 0.2f, 1};

// Follow speed over the seconds of a flight: lags a little at launch, then catches up.
const engine::Curve& CameraMoveCurve() {
    static const engine::Curve c{{Keyframe{0, 3}, Keyframe{1, 8}}};
    return c;
}
// Danger blend over the seconds of waiting: from 2.5 s up to full at 5 s, when the bottom
// border (rising with the dead line, 0.1 t²) reaches a ball that was not fired.
const engine::Curve& BloodCurve() {
    static const engine::Curve c{{Keyframe{2.5f, 0}, Keyframe{5, 1}}};
    return c;
}

// The overlay covers the whole view at any zoom and roll; it only changes its alpha.
constexpr Vector2 kOverlaySize{16, 24};
constexpr Color kOverlayNormal{0.85f, 0.05f, 0.08f, 0};
constexpr Color kOverlayDanger{0.85f, 0.05f, 0.08f, 0.42f};
constexpr int kOverlayOrder = 500;  // over the whole play field

// The highlight: a soft cold glow behind the field, flashed on critical hits.
constexpr float kHighlightDiameter = 10;
constexpr Color kHighlightColour{0.45f, 0.85f, 1, 0};  // alpha 0: hidden until a flash
constexpr Color kHighlightRim{1, 1, 1, 0};
constexpr int kHighlightOrder = -50;  // behind diamonds and obstacles, over the background

constexpr float kHalfBorderThickness = 0.5f;

// --------------------------------------------------------------------------------------------

CameraMoveLogic* LogicOf(const GameSceneRefs& refs) {
    return refs.camera ? refs.camera->GetComponent<CameraMoveLogic>() : nullptr;
}

template <class Piece>
GameObject& Border(GameObject& parent, const char* name, EnumClass::Scene_Object_Type tag, Vector3 at, Vector2 size) {
    GameObject& o = GameObject::Create(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    o.AddComponent<engine::BoxCollider2D>().size = size;
    o.AddComponent<Piece>().ObjectType = tag;
    return o;
}

}  // namespace

engine::Ref<CameraMoveLogic> BuildCamera(GameSceneRefs& refs) {
    GameObject& o = GameObject::Create("Main Camera");
    o.transform().SetPosition({0, kBallStartY + GameMain::BALL_POS_Y_NUM, CameraMoveLogic::kCameraDepth});
    auto& cam = o.AddComponent<engine::Camera>();
    cam.orthographicSize = kStartOrthoSize;
    cam.backgroundColor = kBackground;

    GameObject& glow = GameObject::Create("HighLightEffect", &o.transform());
    glow.transform().SetLocalPosition({0, 0, -CameraMoveLogic::kCameraDepth});
    auto& glowSprite = glow.AddComponent<engine::SpriteRenderer>();
    glowSprite.shape = engine::SpriteShape::RadialGlow;
    glowSprite.size = {kHighlightDiameter, kHighlightDiameter};
    glowSprite.color = kHighlightColour;
    glowSprite.secondColor = kHighlightRim;
    glowSprite.sortingOrder = kHighlightOrder;

    GameObject& blood = GameObject::Create("BloodEffect", &o.transform());
    blood.transform().SetLocalPosition({0, 0, -CameraMoveLogic::kCameraDepth});
    auto& bloodSprite = blood.AddComponent<engine::SpriteRenderer>();
    bloodSprite.shape = engine::SpriteShape::Rect;
    bloodSprite.size = kOverlaySize;
    bloodSprite.color = kOverlayNormal;
    bloodSprite.sortingOrder = kOverlayOrder;

    auto& logic = o.AddComponent<CameraMoveLogic>();
    logic.HighLightEffect = glowSprite;
    logic.BloodEffect = bloodSprite;
    logic.BloodEffectNormal = kOverlayNormal;
    logic.BloodEffectBlood = kOverlayDanger;
    logic.CurveCameraMove = CameraMoveCurve();
    logic.CurveBooldEffecTrans = BloodCurve();

    refs.camera = engine::Ref<GameObject>(o);
    BuildSideCollider(refs);
    ConnectCameraToBall(refs);
    return engine::Ref<CameraMoveLogic>(logic);
}

engine::Ref<SideCollider> BuildSideCollider(GameSceneRefs& refs) {
    GameObject* cameraObj = refs.camera.Get();
    GameObject& o = GameObject::Create("SideCollider", cameraObj ? &cameraObj->transform() : nullptr);
    o.transform().SetLocalPosition({0, 0, -CameraMoveLogic::kCameraDepth});
    // One mover mark for all four borders: they must meet the (static) diamonds.
    o.AddComponent<engine::Rigidbody2D>();

    // Start where the first placement will put them, at the settled view; the side collider
    // sizes and places them itself from then on.
    const float s = kStartOrthoSize, h = kHalfBorderThickness, gap = SideCollider::kBorderGap;
    const float hw = kStartAspect * s;
    const Vector2 across{s * kStartAspect * SideCollider::kBorderLengthFactor, 2 * h};
    const Vector2 along{2 * h, s * SideCollider::kBorderLengthFactor};
    using EnumClass::E_Down_Border, EnumClass::E_Left_Border, EnumClass::E_Right_Border, EnumClass::E_Up_Border;
    GameObject& left = Border<SideBorderObstacle>(o, "LeftBorder", E_Left_Border, {-hw - h - gap, 0, 0}, along);
    GameObject& right = Border<SideBorderObstacle>(o, "RightBorder", E_Right_Border, {hw + h + gap, 0, 0}, along);
    GameObject& up = Border<Obstacle>(o, "UpBorder", E_Up_Border, {0, s + h + gap, 0}, across);
    GameObject& down = Border<SideBorderObstacle>(o, "DownBorder", E_Down_Border, {0, -s - h - gap, 0}, across);

    auto& side = o.AddComponent<SideCollider>();
    side.ObjectType = EnumClass::E_Side_Obstacle;
    side.halfColliderWidth = h;
    side.leftBorderCollider = left;
    side.rightBorderCollider = right;
    side.upBorderCollider = up;
    side.downBorderCollider = down;

    refs.sideCollider = engine::Ref<GameObject>(o);
    if (CameraMoveLogic* logic = LogicOf(refs)) logic->SideColliders.emplace_back(o);
    return engine::Ref<SideCollider>(side);
}

void ConnectCameraToBall(GameSceneRefs& refs) {
    CameraMoveLogic* logic = LogicOf(refs);
    if (!logic || !refs.ball) return;
    logic->Ball = refs.ball;
}

}  // namespace content
