#pragma once
// Watches the game's messages and keeps what the headless run summary reports: runs and
// their scores, hits by kind, failures, rebirths, restarts and buffs. Listens for the whole
// program; attach once after the game scene is loaded.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/ECPayload.h"
#include "core/EnumClass.h"

class RunStats {
public:
    void Attach();
    void Detach();
    // The summary keys this class knows (frames, seed and errors are added by the app);
    // the failure logic tells how each rebirth came about.
    nlohmann::json Summary(int32_t bestScore, int rebirthsByLife, int rebirthsByVideo) const;


    int runs = 0;
    std::vector<int32_t> scores;
    int critical = 0, longHits = 0, normal = 0, continuous = 0;
    int failures = 0, rebirths = 0, restarts = 0;
    int runsEnded = 0;  // result screens shown
    int rocketBuffs = 0, aimBuffs = 0;
    int powerTools = 0, wordTools = 0, bulletTools = 0;  // tools the ball hit
    int lives = 0;  // lives banked by the word

private:
    void OnProcess(const ECPayload& o);
    void OnScore(const ECPayload& o);
    void OnHit(const ECPayload& o);
    void OnBuff(const ECPayload& o);
    void OnNewLife(const ECPayload& o);
    // A tool stopped the ball: counts the shown tool nearest to it.
    void CountToolHit();

    bool inRun_ = false;
    EnumClass::E_Game_Processs last_ = EnumClass::e_Before_Start;
    int32_t score_ = 0;
};
