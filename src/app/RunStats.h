#pragma once
// Watches the game's messages and keeps what the headless run summary reports: runs and
// their scores, hits by kind, failures, rebirths (and what paid for each), restarts and
// buffs, all from the bus. Listens for the whole program; attach once after the game scene
// is loaded.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/base/Log.h"

// Whether a log line is one of the errors the summary counts: every error-level line but the
// game's own texts that its design writes at error level, which are tagged as no errors.
[[nodiscard]] bool CountsAsRunError(const engine::LogLine& line);

class RunStats {
public:
    void Attach();
    void Detach();
    // The summary keys this class knows (frames, seed and errors are added by the app).
    nlohmann::json Summary(int32_t bestScore) const;

    int runs = 0;
    std::vector<int32_t> scores;
    int critical = 0, longHits = 0, normal = 0, continuous = 0;
    int failures = 0, rebirths = 0, restarts = 0;
    int rebirthsByLife = 0, rebirthsByVideo = 0;  // together, rebirths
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
    // A life from the word tool waits for the next failure, which it then pays for: that
    // failure's rebirth is by life. Any other rebirth was paid for by a video. A restart
    // loses a life not spent.
    bool lifeBanked_ = false;
    bool lifePaysRebirth_ = false;
};
