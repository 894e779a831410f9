#pragma once
// Moves the SDK stand-in's clock to the engine's real-time clock once a frame, which runs the
// SDK's callbacks due by then on the SDK's thread. AdSdk puts one on a persistent object when
// it starts; it points at nothing.
#include "engine/scene/Component.h"

namespace adsdk {

class SdkTicker : public engine::Cloneable<SdkTicker> {
public:
    void Update() override;
};

}  // namespace adsdk
