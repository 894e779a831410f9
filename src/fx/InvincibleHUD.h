#pragma once
// InvincibleHUD: the floating word over the ball ("重生" at a rebirth, "无敌" at a rocket).
// SetShow places it at the ball's height, centred on the screen, and lets it rise along
// PositionCurve (screen pixels) and fade along ColorCurve for about a second, then hides.
//
// A UI element on the screen canvas: its object carries a Text (looked up on first use) and,
// usually, a RectTransform. Reads the ball's position through GameMain's MainBall at SetShow
// and the main camera every step; either missing leaves the position where it was.
// Activates and deactivates its own object. Main thread only.
#include <string>

#include "engine/base/Vector.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Text.h"

class InvincibleHUD : public engine::Cloneable<InvincibleHUD> {
public:
    // Restarts the rise from the ball's current position with this text and colour.
    void SetShow(const std::string& str, engine::Color c);

    void Update() override;

    engine::Curve PositionCurve;
    engine::Curve ColorCurve;
    bool canShow = false;
    engine::Ref<engine::Text> tmp;
    float t__ = 0;
    engine::Vector3 cachePos{};

private:
    void Step();
};
