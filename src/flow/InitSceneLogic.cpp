#include "flow/InitSceneLogic.h"

#include "ads/AdCore.h"
#include "engine/scene/Time.h"

namespace {
constexpr float kBackSwingSpeed = 0.6f;  // one way in 1 / 0.6 s
constexpr int kFrameRate = 60;
}  // namespace

const std::function<void(bool)>& InitSceneLogic::overCall() {
    static const std::function<void(bool)> call = [](bool ok) {
        if (ok) AdCore::Instance().InitVideoAds();
    };
    return call;
}

void InitSceneLogic::Start() {
    cChageCameraBackColor.SetColorParm(ColorBackA, ColorBackB, nullptr, engine::WrapMode::PingPong);
    cChageCameraBackColor.SetSpeedParm(kBackSwingSpeed);
    engine::Application::SetTargetFrameRate(kFrameRate);
    // Loading does not wait for the SDK: its answer comes later, on its own thread.
    AdCore::Instance().InitAdSdk(overCall());
}

void InitSceneLogic::Update() {
    if (engine::Camera* cam = MainCamera.Get()) cam->backgroundColor = cChageCameraBackColor.CUpdate();
}
