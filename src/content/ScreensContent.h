#pragma once
// The screens of the game scene: title (best score, start, pause button, settings toggles),
// pause panel, result panel, rebirth offer and toasts, on the screen canvas. The layout,
// colours and texts are tuned in ScreensContent.cpp, in one place at its top.
#include "content/GameSceneRefs.h"
#include "engine/scene/Ref.h"

class UIStart;
class UIPause;
class UIRestart;
class UILookAD;
class UINotificationPanel;

namespace content {

// What the screens builder made, for the builders that point at the screens (the failure logic
// takes the rebirth offer and the toast panel).
struct ScreensRefs {
    engine::Ref<UIStart> start;
    engine::Ref<UIPause> pause;
    engine::Ref<UIRestart> restart;
    engine::Ref<UILookAD> lookAd;
    engine::Ref<UINotificationPanel> notifications;
};

// Builds the screens under refs.screensLayer (made under refs.canvas, or a canvas of its own,
// when the lead has not made it yet). The rebirth offer starts hidden; the result panel is
// active but parked off-screen.
ScreensRefs BuildScreens(GameSceneRefs& refs);

}  // namespace content
