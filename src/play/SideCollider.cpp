#include "play/SideCollider.h"

#include <algorithm>
#include <cmath>

#include "core/EC.h"
#include "core/GameMain.h"
#include "play/CameraMoveLogic.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/physics/Collider2D.h"

namespace {

// A frame-to-frame move of the view larger than this is a jump (a restart puts the camera back
// at the start), not a follow: the borders are warped there instead of being swept through the
// whole field on the way, which would recycle every diamond and fail the ball they pass.
constexpr float kWarpJump = 1.5f;

void SetBoxSize(const engine::Ref<engine::GameObject>& border, engine::Vector2 size) {
    if (!border) return;
    if (auto* box = border->GetComponent<engine::BoxCollider2D>()) {
        box->size = size;
        box->Refresh();
    }
}

void PlaceAt(const engine::Ref<engine::GameObject>& border, engine::Vector3 world) {
    if (border) border->transform().SetPosition(world);
}

}  // namespace

float SideCollider::ScreenRatio() {
    if (whRatio > 0) return whRatio;
    float h = engine::Screen::height();
    return h > 0 ? engine::Screen::width() / h : 0;
}

void SideCollider::Awake() {
    float h = engine::Screen::height();
    whRatio = h > 0 ? engine::Screen::width() / h : 0;

    // Lengths are fixed here; later zoom changes only move the borders.
    if (engine::Camera* cam = engine::Camera::main()) {
        float s = cam->orthographicSize;
        float thickness = 2 * halfColliderWidth;
        SetBoxSize(upBorderCollider, {s * whRatio * kBorderLengthFactor, thickness});
        SetBoxSize(downBorderCollider, {s * whRatio * kBorderLengthFactor, thickness});
        SetBoxSize(leftBorderCollider, {thickness, s * kBorderLengthFactor});
        SetBoxSize(rightBorderCollider, {thickness, s * kBorderLengthFactor});
    }
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&SideCollider::GameProcessChange>(this), E_Multi);
}

void SideCollider::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&SideCollider::GameProcessChange>(this));
}

void SideCollider::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState == EnumClass::e_After_Start) PlaceBorders();
}

void SideCollider::PlaceBorders() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    float s = cam->orthographicSize;
    float y = transform().position().y;
    float h = halfColliderWidth;
    halfScreenWidth = whRatio * s;

    PlaceAt(leftBorderCollider, {-halfScreenWidth - h - kBorderGap, y, 0});
    PlaceAt(rightBorderCollider, {halfScreenWidth + h + kBorderGap, y, 0});
    PlaceAt(upBorderCollider, {0, y + s + h + kBorderGap, 0});
    // The aim buff rests the view 2 higher above the ball, and its stop shakes shrink the view
    // for good: at the view's edge the bottom border would rise into a resting ball. It stays
    // no higher than the plain settled view puts it for the ball's rest, so only the dead
    // line's creep brings it to a ball that waits.
    float downY = -s - h + y - kBorderGap;
    if (const auto* follow = gameObject().GetComponentInParent<CameraMoveLogic>()) {
        const float settled = whRatio > 0 ? CameraMoveLogic::kHalfVisibleWidth / whRatio : s;
        const float raised = follow->cameraPosY - GameMain::BALL_POS_Y_NUM;
        downY = std::min(downY, y - raised - settled - h - kBorderGap);
    }
    PlaceAt(downBorderCollider, {0, downY, 0});

    if (!placedOnce_ || std::fabs(y - lastPlacedY_) > kWarpJump) WarpBorders();
    placedOnce_ = true;
    lastPlacedY_ = y;
}

void SideCollider::WarpBorders() {
    // The movers may be marked on this object (covering all four) or on each border.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->Warp();
    for (const auto* border : {&leftBorderCollider, &rightBorderCollider, &upBorderCollider, &downBorderCollider})
        if (*border)
            if (auto* body = (*border)->GetComponent<engine::Rigidbody2D>()) body->Warp();
}
