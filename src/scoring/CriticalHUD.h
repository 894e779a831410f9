#pragma once
// CriticalHUD: the "+10" power banner that follows the ball after a critical hit made while no
// buff runs (the power bar gains a tenth then). It rises, fades and scales through its curves,
// and the power icon beside it takes the text's colour.
//
// Lives on a UI element; points only at its text and icon (Refs); the ball is reached through
// GameMain. Listens to MSG_HIT_DATA from Start until destroyed. Main thread only.
#include "core/ECPayload.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"
#include "scoring/AddNumber.h"

class CriticalHUD : public engine::Cloneable<CriticalHUD> {
public:
    engine::Curve PositionCurve;  // rise in canvas units over the progress
    engine::Curve ColorCurve;     // alpha over the progress
    AddNumber aNumber;
    engine::Ref<engine::Text> tmp;
    engine::Ref<engine::Image> imgPower;
    bool canShow = false;
    engine::Curve ScaleCurve;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // MSG_HIT_DATA: only a critical hit with no buff running starts the banner.
    void onHitThings(const ECPayload& o);
};
