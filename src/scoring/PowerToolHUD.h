#pragma once
// PowerToolHUD: the "+N" that rises from a power tool when the ball hits it, N being the power
// the hit adds to the bar in whole percent. A second hit while the text still rises carries on
// from where the rise is, with the new number and place.
//
// Lives on a banner element with its own text; points at the text and the hit tool through
// Refs (the tool may be gone, then nothing shows). Listens to MSG_GAME_PROCESS_CHANGE and
// MSG_HIT_TOOLS from Start until destroyed; animates in fixed steps. Main thread only.
#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Text.h"
#include "scoring/AddNumber.h"

class PowerToolHUD : public engine::Cloneable<PowerToolHUD> {
public:
    engine::Curve PositionCurve;  // rise in canvas units over the progress
    engine::Curve ColorCurve;     // opacity over the progress
    EnumClass::E_Game_Processs eStateNow = EnumClass::e_Before_Start;
    AddNumber aNumber;
    engine::Ref<engine::Text> tmp;
    engine::Ref<engine::GameObject> powerToolObj;
    bool canShow = false;

    static constexpr float kSpeed = 0.8f;  // the rise lasts 1.25 s

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void onHitTools(const ECPayload& o);
    void GameProcessChange(const ECPayload& o);
};
