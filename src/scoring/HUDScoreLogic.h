#pragma once
// HUDScoreLogic: hands each hit's points to the first free "+N" banner of its pool. When every
// banner is still showing, that hit gets none (the score itself is counted elsewhere).
//
// A ComponentSingleton placed by the scene, which fills the pool. It only points at the banners
// (Refs); a banner destroyed with its scene drops out silently. Listens to MSG_HIT_DATA from
// Start until destroyed. Main thread only.
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/ECPayload.h"
#include "engine/scene/Ref.h"
#include "scoring/HUD.h"

class HUDScoreLogic : public ComponentSingleton<HUDScoreLogic> {
public:
    std::vector<engine::Ref<HUD>> ListHUDSourceOnject;

    void Start() override;
    void OnDestroy() override;

    // MSG_HIT_DATA: a payload that is not a hit record still shows "+0" on a free banner.
    void onHitThings(const ECPayload& o);
};
