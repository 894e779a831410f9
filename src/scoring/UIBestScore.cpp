/*
 * Keeps the best-score label and the stored records in step with score and meter messages. Awake
 * loads the stored best into bestScoreRunTime, which later scores are compared with; the meter is
 * compared with the saved value directly.
 */
#include "scoring/UIBestScore.h"

#include "core/EC.h"
#include "core/SaveFile.h"

std::string UIBestScore::BestText(std::int32_t score) { return std::string(kBestPrefix) + std::to_string(score); }

void UIBestScore::Awake() {
    bestScoreRunTime = SaveFile::Instance().BESTSCORE();
    if (TextBestCore) TextBestCore->text = BestText(bestScoreRunTime);
    EC::AddListener(MSG_GAME_SCORE_CHANGE, ECListener::Bind<&UIBestScore::GameScoreChange>(this), E_Multi);
    EC::AddListener(MSG_GAME_METER_CHANGE, ECListener::Bind<&UIBestScore::GameMeterChange>(this), E_Multi);
}

void UIBestScore::OnDestroy() {
    EC::RemoveListener(MSG_GAME_SCORE_CHANGE, ECListener::Bind<&UIBestScore::GameScoreChange>(this));
    EC::RemoveListener(MSG_GAME_METER_CHANGE, ECListener::Bind<&UIBestScore::GameMeterChange>(this));
}

void UIBestScore::GameScoreChange(const ECPayload& o) {
    if (!o.IsInt()) return;
    const std::int32_t v = o.Int();
    Score = v;
    // A tie is no record: with a best of 50, a score of 50 writes nothing and 51 updates label and
    // save.
    if (v <= bestScoreRunTime) return;
    bestScoreRunTime = v;
    if (TextBestCore) TextBestCore->text = BestText(v);
    SaveFile::Instance().SaveBestScore(v);
}

void UIBestScore::GameMeterChange(const ECPayload& o) {
    if (!o.IsInt()) return;
    const std::int32_t v = o.Int();
    Meter = v;
    SaveFile& save = SaveFile::Instance();
    // Until a meter beats the saved one, its label keeps the text it had.
    if (save.HEIGHEST() >= v) return;
    if (TextBestMeter) TextBestMeter->text = std::string(kMeterPrefix) + std::to_string(v) + "M";
    save.SaveHeighest(v);
}
