#include "core/ScoreCalculate.h"

#include "core/EC.h"
#include "core/HitType.h"
#include "core/PointsOf.h"

void ScoreCalculate::Start() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&ScoreCalculate::GameProcessChange>(this), E_Multi);
    EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&ScoreCalculate::OnHitData>(this), E_Multi);
}

void ScoreCalculate::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&ScoreCalculate::GameProcessChange>(this));
    EC::RemoveListener(MSG_HIT_DATA, ECListener::Bind<&ScoreCalculate::OnHitData>(this));
}

void ScoreCalculate::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    CalculateScore();
}

void ScoreCalculate::CalculateScore() {
    // A rebirth keeps the score; only a fresh run or a restart clears it.
    if (eGameState != EnumClass::e_After_Start && eGameState != EnumClass::E_AfterRestart) return;
    score = 0;
    EC::Dispatch(MSG_GAME_SCORE_CHANGE, score);
}

void ScoreCalculate::OnHitData(const ECPayload& o) {
    const HitType* hit = o.As<HitType>();
    if (!hit) return;
    score += PointsOf(*hit);
    // The total, not the increment: displays show it as it is.
    EC::Dispatch(MSG_GAME_SCORE_CHANGE, score);
}

void ScoreCalculate::SendMeterChange() {
    EC::Dispatch(MSG_GAME_METER_CHANGE, currentMeter);
}
