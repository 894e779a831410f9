/*
 * Counts the displayed number towards the latest total. Messages only store Score; Update moves
 * needScore, the number on screen, from the settled base scoreNow until both agree, then takes the
 * total as the new base.
 */
#include "scoring/UIScore.h"

#include <string>

#include "core/EC.h"
#include "core/SaveFile.h"
#include "engine/math/Mathf.h"

namespace {

constexpr float kCountSpeed = 2;  // a count-up takes half a second
constexpr float kCountStartOffset = 0.4f;

}  // namespace

void UIScore::Awake() {
    aNumber.speed = kCountSpeed;
    if (NewHigh) NewHigh->SetActive(false);
    EC::AddListener(MSG_GAME_SCORE_CHANGE, ECListener::Bind<&UIScore::GameScoreChange>(this), E_Multi);
    EC::AddListener(MSG_GAME_METER_CHANGE, ECListener::Bind<&UIScore::GameMeterChange>(this), E_Multi);
}

void UIScore::OnDestroy() {
    EC::RemoveListener(MSG_GAME_SCORE_CHANGE, ECListener::Bind<&UIScore::GameScoreChange>(this));
    EC::RemoveListener(MSG_GAME_METER_CHANGE, ECListener::Bind<&UIScore::GameMeterChange>(this));
}

void UIScore::GameScoreChange(const ECPayload& o) {
    if (!o.IsInt()) return;
    const std::int32_t v = o.Int();
    // A repeated total must not reach the marker test: once the record is stored, the same total
    // would no longer beat it and would hide the marker.
    if (v == Score) return;
    Score = v;
    if (NewHigh) NewHigh->SetActive(SaveFile::Instance().BESTSCORE() < v);
}

void UIScore::GameMeterChange(const ECPayload& o) {
    if (!o.IsInt()) return;
    Meter = o.Int();
}

void UIScore::Update() {
    if (needScore != Score) {
        const float p = aNumber.NumByUpdate();
        const float from = static_cast<float>(scoreNow) + kCountStartOffset;
        // From 10 to 20 at p = 0.5: 10.4 + 9.6 * 0.5 = 15.2, shown as 15.
        const float x = from + (static_cast<float>(Score) - from) * engine::Mathf::Clamp01(p);
        needScore = engine::Mathf::RoundToInt(x);
        if (TextCore) TextCore->text = std::to_string(needScore);
    } else {
        // Progress restarts only once settled, so a total arriving during a count is approached
        // from the old base at the current progress.
        aNumber.SetNumByUpdate(0);
        scoreNow = Score;
    }
}
