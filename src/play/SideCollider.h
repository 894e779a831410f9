#pragma once
// SideCollider: keeps the four border objects (left, right, top, bottom) just outside the
// camera's view, 0.2 units beyond each edge, so a ball that leaves the view meets a border. The
// border objects carry their own colliders and contact logic; this only sizes them once, when
// it is created, and places them every frame (and once more when a run starts). It also records
// the screen's width-to-height ratio that the camera's zoom uses.
//
// Meant as a child of the camera: its own height is where the borders centre. Points (Refs) at
// the four border objects; a missing one is skipped. Listens to MSG_GAME_PROCESS_CHANGE from its
// creation (Awake) until destroyed. Main thread only.
#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "core/SceneObjectBase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class SideCollider : public engine::Cloneable<SideCollider, SceneObjectBase> {
public:
    static constexpr float kBorderGap = 0.2f;
    static constexpr float kBorderLengthFactor = 2.5f;

    // Screen width / height in pixels, taken when a side collider is created; 0 before that.
    static inline float whRatio = 0;

    engine::Ref<engine::GameObject> leftBorderCollider;
    engine::Ref<engine::GameObject> rightBorderCollider;
    engine::Ref<engine::GameObject> upBorderCollider;
    engine::Ref<engine::GameObject> downBorderCollider;
    float halfColliderWidth = 0.5f;
    float halfScreenWidth = 0;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;

    void Awake() override;
    void Update() override { PlaceBorders(); }
    void OnDestroy() override;

    // Puts the borders at the edges of the current view.
    void PlaceBorders();
    void GameProcessChange(const ECPayload& o);

    // The ratio the camera zoom uses: whRatio once a side collider exists, else the screen's.
    [[nodiscard]] static float ScreenRatio();

private:
    void WarpBorders();
    float lastPlacedY_ = 0;
    bool placedOnce_ = false;
};
