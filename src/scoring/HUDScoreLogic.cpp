/*
 * Passes each hit's points to the first idle banner in list order. SetScore activates that banner,
 * so a second hit in the same frame finds it busy and takes the next one.
 */
#include "scoring/HUDScoreLogic.h"

#include "core/EC.h"
#include "core/HitType.h"
#include "core/PointsOf.h"

void HUDScoreLogic::Start() {
    EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&HUDScoreLogic::onHitThings>(this), E_Multi);
}

void HUDScoreLogic::OnDestroy() {
    EC::RemoveListener(MSG_HIT_DATA, ECListener::Bind<&HUDScoreLogic::onHitThings>(this));
}

void HUDScoreLogic::onHitThings(const ECPayload& o) {
    const HitType* hit = o.As<HitType>();
    const int points = hit ? PointsOf(*hit) : 0;
    // All busy: this hit goes without a banner.
    for (const auto& banner : ListHUDSourceOnject) {
        if (banner && !banner->IsShow()) {
            banner->SetScore(points);
            return;
        }
    }
}
