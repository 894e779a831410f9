#pragma once
// UIRestart: the result panel. It sits active but parked off-screen from the start; at
// e_WillShowRestart it announces e_BeforeRestart and glides to its resting place; it shows the
// run's score ("分数:" + score, with the new-record marker when the score beats the best score
// saved before the run) and meter (digits + "M"); its restart button parks it again and
// announces E_AfterRestart.
//
// Points at its button, labels and marker through Refs. Listens to the process, score and meter
// messages from its creation until it is destroyed. Main thread only.
#include <cstdint>

#include "core/ECPayload.h"
#include "engine/base/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Text.h"
#include "ui/UIEventListener.h"

class UIRestart : public engine::Cloneable<UIRestart> {
public:
    // How fast the panel glides in: factor per second of game time.
    static constexpr float kGlideSpeed = 50;

    std::int32_t eGameState = 0;
    engine::Ref<UIEventListener> BtnReStartListener;
    engine::Ref<engine::Text> TextCore;
    engine::Ref<engine::Text> TextMexter;
    std::int32_t Score = 0;
    std::int32_t Meter = 0;
    engine::Vector3 oriV;
    engine::Ref<engine::GameObject> NewHigh;
    // The saved best when the run began. The best-score label saves a new best from the same
    // score message, and may hear it first: comparing with the saved value then never shows
    // the marker.
    std::int32_t bestBeforeRun = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OnClickReStartBtn();
    void GameProcessChange(const ECPayload& o);
    void GameScoreChange(const ECPayload& o);
    void GameMeterChange(const ECPayload& o);
};
