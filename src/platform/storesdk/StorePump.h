#pragma once
// Gives the store SDK's answers once a frame, on the main thread. StoreSdk puts one on a
// persistent object the first time it has an answer to give; it points at nothing.
#include "engine/scene/Component.h"

namespace storesdk {

class StorePump : public engine::Cloneable<StorePump> {
public:
    void Update() override;
};

}  // namespace storesdk
