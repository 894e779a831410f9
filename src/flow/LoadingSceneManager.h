#pragma once
// LoadingSceneManager: the loading screen. It has the diamond picture configuration built (a
// picture a frame), then loads the game scene in the background, and shows both on one bar: 0
// to 10 percent for the configuration, 10 to 100 for the game scene. The bar counts up one
// percent a frame towards what is done, never back, and reaches 100 only when the game scene
// is loaded to the point of activation; then the game scene replaces the loading scene for
// good. A configuration that never completes keeps the bar where it is; there is no time-out.
//
// Points at (never owns) the bar, a debug label it does not write and the climbing ball, all
// set in the scene; without the ball the bar alone moves. Main thread only.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/ui/Slider.h"
#include "engine/scene/ui/Text.h"
#include "fx/BallLoadingMove.h"

class LoadingSceneManager : public engine::Cloneable<LoadingSceneManager> {
public:
    // The game scene's build index.
    static constexpr int kGameSceneIndex = 1;

    // What the bar counts up to: the configuration's progress over the first tenth, the game
    // scene's load progress over the rest, truncated to whole percents.
    [[nodiscard]] static std::int32_t ConfigTarget(float configProgress);
    [[nodiscard]] static std::int32_t SceneTarget(float loadProgress);

    void Start() override;

    // Builds the configuration, then starts LoadingScene.
    engine::Routine WaitLoad();
    // Loads the game scene and lets it replace this one once the bar shows 100.
    engine::Routine LoadingScene();
    // Counts the bar up to targetProgress, one percent a frame.
    engine::Routine LoadProgress();

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> textDebug;
    std::int32_t currentProgress = 0;
    std::int32_t targetProgress = 0;
    engine::Ref<BallLoadingMove> BallLoadAnimator;
};
