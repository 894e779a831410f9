#pragma once
// UIPause: the pause panel. The title screen's pause button shows it and sets the time scale
// to 0; while shown, its card (`Background`) flies in from off-screen on unscaled time, so it
// moves while the game stands still. The resume button sets the time scale back to 1, parks
// the card off-screen, hides the mask and the panel and clicks. It dispatches no process state.
//
// Points at its button, card and mask through Refs. Main thread only.
#include "engine/base/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "ui/UIEventListener.h"

class UIPause : public engine::Cloneable<UIPause> {
public:
    // How fast the card flies in: factor per second of unscaled time.
    static constexpr float kFlyInSpeed = 30;

    engine::Ref<UIEventListener> BtnStartListener;
    engine::Ref<engine::GameObject> Background;
    engine::Ref<engine::GameObject> BackgroundMask;
    engine::Vector3 oriV;

    void Start() override;
    // Every showing dims the field again: the mask hidden by the last resume comes back.
    void OnEnable() override;
    void Update() override;

    // The resume button.
    void OnClickStartBtn();
    void OnClickStartBtnSuccess();
};
