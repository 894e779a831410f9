#pragma once
// UIBestScore: the best-score label ("最好成绩: " + best). It also records a new best score (and
// a new best meter) in the saved data the moment the score message brings one.
//
// Points only at its texts (Refs); the saved values are SaveFile's. Listens to
// MSG_GAME_SCORE_CHANGE and MSG_GAME_METER_CHANGE from its creation (Awake) until destroyed.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ECPayload.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Text.h"

class UIBestScore : public engine::Cloneable<UIBestScore> {
public:
    static constexpr std::string_view kBestPrefix = "最好成绩: ";
    static constexpr std::string_view kMeterPrefix = "Highest: ";

    engine::Ref<engine::Text> TextBestCore;
    engine::Ref<engine::Text> TextBestMeter;
    std::int32_t Score = 0;
    std::int32_t Meter = 0;
    std::int32_t bestScoreRunTime = 0;

    void Awake() override;
    void OnDestroy() override;

    void GameScoreChange(const ECPayload& o);
    void GameMeterChange(const ECPayload& o);

    [[nodiscard]] static std::string BestText(std::int32_t score);
};
