/*
 * Runs as a chain of coroutines: WaitLoad follows the configuration and then starts LoadingScene,
 * and both raise targetProgress and await LoadProgress, which alone moves the bar. The two loaders
 * never run their counting side by side, because LoadingScene starts only after WaitLoad's last
 * count.
 */
#include "flow/LoadingSceneManager.h"

#include <memory>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "level/ConfigData.h"

namespace {
constexpr float kConfigDone = 0.999f;
constexpr float kSceneLoaded = 0.9f;  // an async load holds here until activation
constexpr std::int32_t kConfigShare = 10;
constexpr std::int32_t kSceneShare = 90;
}  // namespace

std::int32_t LoadingSceneManager::ConfigTarget(float configProgress) {
    return static_cast<std::int32_t>(configProgress * kConfigShare);
}

std::int32_t LoadingSceneManager::SceneTarget(float loadProgress) {
    // Half loaded gives 10 + 45 = 55.
    return kConfigShare + static_cast<std::int32_t>(loadProgress * kSceneShare);
}

void LoadingSceneManager::Start() {
    currentProgress = 0;
    targetProgress = 0;
    StartCoroutine(WaitLoad());
}

engine::Routine LoadingSceneManager::WaitLoad() {
    StartCoroutine(ConfigData::Instance().InitData());
    while (ConfigData::Instance().Progress() < kConfigDone) {
        targetProgress = ConfigTarget(ConfigData::Instance().Progress());
        // With nothing to count the loop still waits a frame before it looks again.
        const bool counts = currentProgress < targetProgress;
        // The flag is read before this call because afterwards the two numbers are equal; when it
        // was true, LoadProgress has already waited frames itself.
        co_await LoadProgress();
        if (!counts) co_await engine::NextFrame{};
    }
    // Truncation leaves the target at 9 for a progress of 0.99, so the full share is set by hand.
    targetProgress = kConfigShare;
    co_await LoadProgress();
    StartCoroutine(LoadingScene());
}

engine::Routine LoadingSceneManager::LoadingScene() {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(kGameSceneIndex);
    // With no operation the routine ends here and the bar stays at 10.
    if (!op) co_return;
    // Held back before the first wait, so the scene cannot switch while the bar is still counting.
    op->allowSceneActivation = false;
    while (op->progress() < kSceneLoaded) {
        targetProgress = SceneTarget(op->progress());
        const bool counts = currentProgress < targetProgress;
        co_await LoadProgress();
        if (!counts) co_await engine::NextFrame{};
    }
    targetProgress = kConfigShare + kSceneShare;
    co_await LoadProgress();
    op->allowSceneActivation = true;
}

engine::Routine LoadingSceneManager::LoadProgress() {
    while (currentProgress < targetProgress) {
        ++currentProgress;
        const float value = static_cast<float>(currentProgress) / 100.0f;
        if (engine::Slider* bar = slider.Get()) bar->SetValue(value);
        if (BallLoadingMove* ball = BallLoadAnimator.Get()) ball->SetValue(value);
        co_await engine::EndOfFrame{};
    }
}
