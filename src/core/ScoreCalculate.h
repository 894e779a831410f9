#pragma once
// ScoreCalculate: the run's score. Adds the points of every hit record (MSG_HIT_DATA),
// resets to 0 when a run starts (e_After_Start) or restarts (E_AfterRestart), and announces
// every new total with MSG_GAME_SCORE_CHANGE. A failure or a rebirth keeps the score.
//
// A ComponentSingleton: reached through Instance(). Listens from Start until destroyed.
// Main thread only.
#include <cstdint>

#include "core/ComponentSingleton.h"
#include "core/ECPayload.h"
#include "core/EnumClass.h"

class ScoreCalculate : public ComponentSingleton<ScoreCalculate> {
public:
    [[nodiscard]] std::int32_t Score() const { return score; }

    // Applies the reset rule to the stored state: 0 and an announcement at the start of a run.
    void CalculateScore();

    // MSG_GAME_PROCESS_CHANGE: keeps the state, then CalculateScore. Other payloads: ignored.
    void GameProcessChange(const ECPayload& o);
    // MSG_HIT_DATA: adds the record's points and announces the total. Other payloads: ignored.
    void OnHitData(const ECPayload& o);

    void Start() override;
    void OnDestroy() override;

    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    std::int32_t score = 0;
    std::int32_t currentMeter = 0;

private:
    // Announces currentMeter with MSG_GAME_METER_CHANGE. Nothing in the game advances the
    // meter yet, so nothing calls it.
    void SendMeterChange();
};
