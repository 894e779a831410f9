#pragma once
// RunViews: keeps what belongs to a run off the screens that are not the run. While the title
// shows (states 0 and 25) the run's HUD is hidden. The floating banners are hidden too while
// the result card (21, 23), the rebirth offer or the pause panel covers the run; they go on
// underneath on their own timings and show again when the run does. When the title comes back
// (25), banners still running are ended (the "+N" pool and the floating word are freed, the
// praise and the power banner run to their end and lose their text) and the toasts still up
// are removed.
//
// Hides through the alpha of two canvas groups. Points at them, the covering screens, the
// banners and the toast panel through Refs; owns nothing. Listens to MSG_GAME_PROCESS_CHANGE
// from Awake until destroyed. Main thread only.
#include <cstdint>
#include <vector>

#include "core/ECPayload.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "scoring/ContinuityHUD.h"
#include "scoring/CriticalHUD.h"
#include "ui/UINotificationPanel.h"

class RunViews : public engine::Cloneable<RunViews> {
public:
    engine::Ref<engine::CanvasGroup> hud;      // the counter, the best line and the banners
    engine::Ref<engine::CanvasGroup> banners;  // the floating banners
    std::vector<engine::Ref<engine::GameObject>> covers;  // screens over the run while active
    std::vector<engine::Ref<engine::GameObject>> freeAtTitle;  // banners freed by deactivating
    engine::Ref<ContinuityHUD> praise;
    engine::Ref<CriticalHUD> power;
    engine::Ref<UINotificationPanel> toasts;
    std::int32_t eGameState = 0;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void GameProcessChange(const ECPayload& o);

private:
    void EndRunViews();
};
