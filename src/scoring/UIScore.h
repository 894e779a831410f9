#pragma once
// UIScore: the running score counter. It counts from the total it last settled on up (or down)
// to each new total in about half a second, and shows the new-record marker while the total is
// above the stored best score as it was when the total arrived.
//
// The marker compares with the stored best at the moment the score message arrives, so a
// UIScore must be created before any UIBestScore of the scene: it then hears the message first,
// before the best label stores the new record.
//
// Points only at its text and marker (Refs). Listens to MSG_GAME_SCORE_CHANGE and
// MSG_GAME_METER_CHANGE from its creation (Awake) until destroyed. Main thread only.
#include <cstdint>

#include "core/ECPayload.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Text.h"
#include "scoring/AddNumber.h"

class UIScore : public engine::Cloneable<UIScore> {
public:
    engine::Ref<engine::Text> TextCore;
    std::int32_t Score = 0;
    std::int32_t Meter = 0;
    engine::Ref<engine::GameObject> NewHigh;
    AddNumber aNumber;
    std::int32_t scoreNow = 0;
    std::int32_t needScore = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void GameScoreChange(const ECPayload& o);
    void GameMeterChange(const ECPayload& o);
};
