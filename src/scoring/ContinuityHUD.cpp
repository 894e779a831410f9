/*
 * Turns each hit record into a praise text and colour, while the frame update drives scale and
 * alpha from one shared progress value. The hit handler puts that progress back to 0, which
 * restarts the animation. Nothing animates until canShow is set, and it stays set from then on.
 */
#include "scoring/ContinuityHUD.h"

#include <string>
#include <utility>

#include "core/EC.h"
#include "core/HitType.h"
#include "engine/math/Random.h"

void ContinuityHUD::Awake() {
    EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&ContinuityHUD::onCriticalHit>(this), E_Multi);
}

void ContinuityHUD::OnDestroy() {
    EC::RemoveListener(MSG_HIT_DATA, ECListener::Bind<&ContinuityHUD::onCriticalHit>(this));
}

void ContinuityHUD::onCriticalHit(const ECPayload& o) {
    const HitType* hit = o.As<HitType>();
    if (!hit) return;
    std::string text;
    engine::Color color = kPlainColor;
    aNumber.SetNumByUpdate(0);

    // A draw from -1 to 1, a third of the range, adds no cheer and leaves the text empty.
    const float r = engine::Random::Range(-3.0f, 3.0f);
    if (r < -1) text = "精彩!";
    else if (1 < r && r < 2) text = "瞄准大师!";
    else if (r > 2) text = "哇!";

    if (hit->Has(Hit_Type::E_LONG_HIT)) {
        canShow = true;
        aNumber.SetNumByUpdate(0);
        // Replaces the cheer, while the cases below append: a long critical hit reads
        // "长途奔袭!完美打击!".
        text = "长途奔袭!";
        color = kPlainColor;
    }
    if (hit->Has(Hit_Type::E_CRILTICAL)) {
        color = kHotColor;
        canShow = true;
        aNumber.SetNumByUpdate(0);
        text += "完美打击!";
    }
    if (hit->Has(Hit_Type::E_CONTINOUS)) {
        color = kHotColor;
        text += "漂亮的连击!";
    }
    if (tmp) {
        tmp->text = std::move(text);
        tmp->color = color;
    }
}

void ContinuityHUD::Update() {
    if (!canShow) return;
    // Three advances a frame: scale, alpha, and one more.
    const float scale = ScaleCurve.Evaluate(aNumber.NumByUpdate());
    transform().SetLocalScale(engine::Vector3::One() * scale);
    const float alpha = ColorCurve.Evaluate(aNumber.NumByUpdate());
    if (tmp) tmp->color.a = alpha;
    aNumber.MUpdate();
}
