#include "platform/storesdk/StorePump.h"

#include "platform/storesdk/StoreSdk.h"

namespace storesdk {

void StorePump::Update() { StoreSdk::Shared().DeliverPending(); }

}  // namespace storesdk
