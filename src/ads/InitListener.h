#pragma once
// Receives the SDK's start-up outcome (on the SDK's thread), logs it and passes it on.
#include <functional>
#include <string>

#include "platform/adsdk/SdkListeners.h"

class InitListener : public adsdk::IInitListener {
public:
    std::function<void(bool)> mOverCall;

    void initSuccess() override;
    void initFail(const std::string& msg) override;
};
