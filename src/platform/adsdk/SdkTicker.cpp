/*
 * Each Update passes the engine's real-time clock to the shared SDK.
 */
#include "platform/adsdk/SdkTicker.h"

#include "engine/scene/Time.h"
#include "platform/adsdk/AdSdk.h"

namespace adsdk {

void SdkTicker::Update() { AdSdk::Shared().AdvanceTo(engine::Time::realtimeSinceStartup()); }

}  // namespace adsdk
