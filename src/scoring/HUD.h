#pragma once
// HUD: one floating "+N" banner. HUDScoreLogic hands a free banner the points of a hit; the
// banner then rises from where the ball was at that moment, fades through its curves and frees
// itself after destroyTimer seconds by deactivating its own object (active means busy).
//
// Lives on a UI element under the canvas; positions are canvas units (the engine's screen point
// of the ball, converted to the canvas). Points only at its text component, kept as a Ref; the
// ball is reached through GameMain. Main thread only.
#include <cstdint>

#include "engine/base/Vector.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Text.h"
#include "scoring/AddNumber.h"

class HUD : public engine::Cloneable<HUD> {
public:
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kProgressSpeed = 0.5f;

    engine::Curve PositionCurve;  // rise in canvas units over the progress
    engine::Curve ColorCurve;     // alpha over the progress
    AddNumber aNumber;
    engine::Ref<engine::Text> tmp;
    float destroyTimer = kShowSeconds;
    engine::Vector3 cacheBallPos;

    // Shows "+score" rising from the ball's current position; runs one step at once.
    void SetScore(std::int32_t score);
    // Whether the banner is busy (its object is active).
    [[nodiscard]] bool IsShow() const;
    // One frame of the banner: lifetime, position, alpha. Reads the progress twice.
    void StepBanner();

    void Update() override { StepBanner(); }
};
