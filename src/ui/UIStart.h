#pragma once
// UIStart: the title overlay. It shows the best score, starts a run (state 1, only from the
// title: state 0 or 25), slides itself away while the run is on (states 1..22) and comes back at
// once after a restart (25). It also holds the pause button: the button, Esc, P and a lost
// window focus during a run all pause through OnPause; while the pause panel shows, Esc and P
// resume as its button does, and so do Return and Space. The store button opens the store
// panel (UIJumpTap), whose store buttons reach the store services through one callback shared
// by every title screen.
//
// Points at its buttons, artwork, mask, best-score label and the pause panel through Refs.
// Listens to MSG_GAME_PROCESS_CHANGE from Start until destroyed. Main thread only.
#include <cstdint>

#include "core/ECPayload.h"
#include "engine/base/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Text.h"
#include "ui/UIEventListener.h"

class UIPause;
class UIJumpTapTap;

class UIStart : public engine::Cloneable<UIStart> {
public:
    // Where the title slides to while a run is on, and how fast (factor per second).
    static constexpr float kStartButtonTargetX = 5000;
    static constexpr float kStartButtonSpeed = 0.5f;
    static constexpr float kBackgroundTargetY = -3000;
    static constexpr float kBackgroundSpeed = 1;

    engine::Ref<UIEventListener> BtnStartListener;
    engine::Ref<UIEventListener> BtnTapTapUI;
    engine::Ref<UIEventListener> BtnPause;
    std::int32_t eGameState = 0;
    engine::Ref<engine::GameObject> Background;
    engine::Ref<engine::GameObject> BackgroundMask;
    engine::Ref<engine::Text> TextBest;
    engine::Vector3 posTextStart;
    engine::Vector3 posImgStart;
    engine::Ref<UIPause> PauseUI;
    engine::Ref<UIJumpTapTap> UIJumpTap;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void OnClickStartBtn();
    void OnClickStartBtnSuccess();
    void OnPause();
    // The store button: shows the store panel.
    void OnOpenTap();
    void GameProcessChange(const ECPayload& o);

    // "最好成绩: " + the saved best score.
    void RefreshBest();
};
