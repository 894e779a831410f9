#pragma once
// ContinuityHUD: the praise banner. Every hit rewrites its text (a random cheer, "长途奔袭!" for
// a long hit, "完美打击!" and "漂亮的连击!" appended for critical and continuous hits) and its
// colour; from the first long or critical hit on, every hit restarts its pop-and-fade.
//
// Lives on a UI element; points only at its text component (Ref). Listens to MSG_HIT_DATA from
// its creation (Awake) until destroyed. Main thread only.
#include "core/ECPayload.h"
#include "engine/base/Vector.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Text.h"
#include "scoring/AddNumber.h"

class ContinuityHUD : public engine::Cloneable<ContinuityHUD> {
public:
    static constexpr engine::Color kPlainColor{0.9f, 0.9f, 0.9f, 1};
    static constexpr engine::Color kHotColor{1, 0.315f, 0, 1};

    engine::Curve ScaleCurve;
    engine::Curve ColorCurve;
    AddNumber aNumber;
    bool canShow = false;
    engine::Ref<engine::Text> tmp;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // MSG_HIT_DATA: ignores payloads that are not hit records.
    void onCriticalHit(const ECPayload& o);
};
