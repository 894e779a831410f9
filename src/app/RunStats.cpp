/*
 * Counts what happens during play from messages on the event bus, and turns the counters into JSON
 * for the run summary. OnProcess does most of the work: it follows the game's state, opens and
 * closes runs, and decides what paid for a rebirth. It relies on what other handlers leave behind,
 * the latest score from OnScore and the banked life from OnNewLife. A forced stop of the ball also
 * makes it look into the scene, to find which kind of tool was hit.
 */
#include "RunStats.h"

#include "core/BuffBase.h"
#include "core/EC.h"
#include "core/EnumClass.h"
#include "core/HitType.h"
#include "engine/scene/SceneRuntime.h"
#include "play/Ball.h"
#include "powerups/BulletToolsObject.h"
#include "powerups/PowerToolsObject.h"
#include "powerups/WordToolObject.h"
#include "powerups/ToolPlace.h"

bool CountsAsRunError(const engine::LogLine& line) {
    return line.level == engine::LogLevel::Error && line.tag != engine::LogTag::NotAnError;
}

void RunStats::Attach() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&RunStats::OnProcess>(this), E_Multi);
    EC::AddListener(MSG_GAME_SCORE_CHANGE, ECListener::Bind<&RunStats::OnScore>(this), E_Multi);
    EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&RunStats::OnHit>(this), E_Multi);
    EC::AddListener(MSG_GAME_BUFF_ON, ECListener::Bind<&RunStats::OnBuff>(this), E_Multi);
    EC::AddListener(MSG_HAS_A_NEW_LIFE, ECListener::Bind<&RunStats::OnNewLife>(this), E_Multi);
}

void RunStats::Detach() {
    // Each removal builds the same binding again, from the same method and object, so a listener
    // added in Attach needs its matching line here.
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&RunStats::OnProcess>(this));
    EC::RemoveListener(MSG_GAME_SCORE_CHANGE, ECListener::Bind<&RunStats::OnScore>(this));
    EC::RemoveListener(MSG_HIT_DATA, ECListener::Bind<&RunStats::OnHit>(this));
    EC::RemoveListener(MSG_GAME_BUFF_ON, ECListener::Bind<&RunStats::OnBuff>(this));
    EC::RemoveListener(MSG_HAS_A_NEW_LIFE, ECListener::Bind<&RunStats::OnNewLife>(this));
}

void RunStats::OnProcess(const ECPayload& o) {
    if (!o.IsProcess()) return;
    // Saved because last_ is overwritten before the switch, and the forced stop below needs the
    // state that came before it.
    const EnumClass::E_Game_Processs before = last_;
    // Obstacles that touch the stopped ball send the failure again; it is one failure.
    bool repeated = o.Process() == EnumClass::e_Failed && last_ == EnumClass::e_Failed;
    // An automatic ball move after a failure does not replace the failure in last_. So failed,
    // auto move, failed still counts as one failure, while another state in between makes the
    // second one count.
    if (o.Process() != EnumClass::e_On_Ball_Auto_Move || last_ != EnumClass::e_Failed) last_ = o.Process();
    if (repeated) return;
    switch (o.Process()) {
        case EnumClass::e_After_Start:
            ++runs;
            inRun_ = true;
            score_ = 0;
            break;
        case EnumClass::e_Failed:
            ++failures;
            // The banked life moves over at the failure itself. A life gained after this point
            // therefore waits for the next failure, and a failure with nothing banked makes its
            // rebirth count as paid by video.
            lifePaysRebirth_ = lifeBanked_;
            lifeBanked_ = false;
            break;
        case EnumClass::e_WillReborn:
            ++rebirths;
            ++(lifePaysRebirth_ ? rebirthsByLife : rebirthsByVideo);
            lifePaysRebirth_ = false;
            break;
        case EnumClass::e_WillShowRestart:
            ++runsEnded;
            lifePaysRebirth_ = false;
            // A second result screen in the same run still adds to runsEnded, but inRun_ is false
            // by then and the score is not listed twice.
            if (inRun_) scores.push_back(score_);
            inRun_ = false;
            break;
        case EnumClass::E_AfterRestart:
            ++restarts;
            lifeBanked_ = lifePaysRebirth_ = false;
            break;
        case EnumClass::e_Ball_Force_Stop:
            // A rebirth stops the ball right after e_WillReborn, with tools maybe still on show.
            if (before != EnumClass::e_WillReborn) CountToolHit();
            break;
        default: break;
    }
}

void RunStats::OnScore(const ECPayload& o) {
    // The message carries the total, not a gain, so the last value before the run ends is its
    // score.
    if (o.IsInt()) score_ = o.Int();
}

void RunStats::OnHit(const ECPayload& o) {
    const HitType* h = o.As<HitType>();
    if (!h) return;
    // One message can hold several kinds of hit and each is counted, so the four counters together
    // may exceed the number of messages.
    for (Hit_Type t : h->GetHitData()) {
        switch (t) {
            case Hit_Type::E_CRILTICAL: ++critical; break;
            case Hit_Type::E_LONG_HIT: ++longHits; break;
            case Hit_Type::E_NORMAL: ++normal; break;
            case Hit_Type::E_CONTINOUS: ++continuous; break;
        }
    }
}

void RunStats::OnBuff(const ECPayload& o) {
    const BuffBase* b = o.As<BuffBase>();
    if (!b) return;
    if (b->E_BuffState == E_Buff_Type::E_Rocket) ++rocketBuffs;
    if (b->E_BuffState == E_Buff_Type::E_Aim) ++aimBuffs;
}

void RunStats::OnNewLife(const ECPayload& /*o*/) {
    // A flag, not a count: two lives before the next failure add 2 to lives but pay for one
    // rebirth.
    lifeBanked_ = true;
    ++lives;
}

void RunStats::CountToolHit() {
    // The tool sends the stop before it hides, so the one the ball touched is still shown.
    if (!engine::SceneRuntime::Exists()) return;
    engine::SceneRuntime& rt = engine::SceneRuntime::Current();
    const Ball* ball = rt.FindObjectOfType<Ball>();
    // A buff coming on stops the ball itself (the aim line starts from where it is), and no
    // tool can be taken while a buff runs.
    if (!ball || !ball->listBallWillHandleBuff.empty()) return;
    const engine::Vector3 at = ball->transform().position();
    // Starts far beyond ordinary distances, so the first shown tool takes over. With no tool
    // shown, counter stays null and nothing is counted.
    float best = 1e30f;
    int* counter = nullptr;
    const auto consider = [&](const engine::GameObject& o, int& count) {
        // With a power tool 3 units away and a word tool 0.5 away, counter ends on wordTools. On
        // an equal distance the earlier one stays, in the order power, word, bullet.
        const float d = tool_place::FlatDistance(o.transform().position(), at);
        if (d < best) {
            best = d;
            counter = &count;
        }
    };
    for (const auto* t : rt.FindObjectsOfType<PowerToolsObject>())
        if (t->showState == PowerToolsObject::e_show) consider(t->gameObject(), powerTools);
    for (const auto* t : rt.FindObjectsOfType<WordToolObject>())
        if (t->showState == WordToolObject::e_show) consider(t->gameObject(), wordTools);
    for (const auto* t : rt.FindObjectsOfType<BulletToolsObject>())
        if (t->bulletToolState == BulletToolsObject::e_show_but_not_shoot) consider(t->gameObject(), bulletTools);
    if (counter) ++*counter;
}

nlohmann::json RunStats::Summary(int32_t bestScore) const {
    // A copy, so the open run's score can be added without changing the object, and a second call
    // doesn't list it twice. With two runs ended and one open, it holds three scores.
    std::vector<int32_t> all = scores;
    if (inRun_) all.push_back(score_);  // the run the program ended in
    // nlohmann::json reads a list of pairs that each start with a string as an object, which gives
    // the nested groups their keys.
    return {{"runs", runs},
            {"runs_ended", runsEnded},
            {"scores", all},
            {"best_score", bestScore},
            {"hits", {{"critical", critical}, {"long", longHits}, {"normal", normal}, {"continuous", continuous}}},
            {"failures", failures},
            {"rebirths", {{"life", rebirthsByLife}, {"video", rebirthsByVideo}}},
            {"restarts", restarts},
            {"buffs", {{"rocket", rocketBuffs}, {"aim", aimBuffs}}},
            {"tools", {{"power", powerTools}, {"word", wordTools}, {"bullet", bulletTools}}},
            {"lives", lives}};
}
