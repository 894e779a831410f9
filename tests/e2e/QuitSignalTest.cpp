// SIGINT and SIGTERM stop the game promptly and cleanly: a headless run still prints its
// summary, a recording is still written (and replays to the same summary), and the game then
// dies of the signal it was sent, as a shell expects of a program stopped with Ctrl-C.
#include <signal.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "support/RunFacet.h"

namespace {

using namespace std::chrono_literals;

nlohmann::json LastLine(const std::string& out) {
    auto end = out.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    auto start = out.rfind('\n', end);
    return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1), nullptr, false);
}

// Time to exit is measured, not tested to the millisecond: the bound only catches a game
// that waits for something (a sleep, a thread) instead of leaving.
constexpr auto kExitBound = 1000ms;

TEST(QuitSignal, StopsTheGameWithItsSummaryAndRecording) {
    const struct {
        int signalNumber;
        bool headless;
    } rows[] = {{SIGINT, true}, {SIGTERM, true}, {SIGINT, false}, {SIGTERM, false}};
    for (const auto& row : rows) {
        const std::string name = std::string(row.signalNumber == SIGINT ? "SIGINT" : "SIGTERM") +
                                 (row.headless ? " headless" : " windowed");
        SCOPED_TRACE(name);
        auto dir = support::TempFolder("signal");
        const auto record = dir / "run.json";
        support::RunningFacet game(std::string(row.headless ? "--headless " : "--window-size 270x480 ") +
                                       "--autoplay --seed 21 --record " + record.string() + " --data-dir " +
                                       (dir / "data").string(),
                                   dir / "err.txt");
        ASSERT_TRUE(game.started());
        // In its loop: the autoplayer has started a run.
        ASSERT_TRUE(game.WaitForLine("CLICK START GAME!!!", 60s)) << support::Slurp(dir / "err.txt");

        const auto sent = std::chrono::steady_clock::now();
        game.Signal(row.signalNumber);
        ASSERT_TRUE(game.Wait(kExitBound)) << "still running after " << kExitBound.count() << " ms";
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
        RecordProperty(std::string("exit_ms_") + (row.signalNumber == SIGINT ? "sigint" : "sigterm") + (row.headless ? "_headless" : "_windowed"), static_cast<int>(took.count()));

        const std::string err = support::Slurp(dir / "err.txt");
        EXPECT_EQ(game.killedBy(), row.signalNumber) << err;
        EXPECT_NE(err.find(row.signalNumber == SIGINT ? "SIGINT: quitting" : "SIGTERM: quitting"), std::string::npos)
            << err;
        ASSERT_TRUE(std::filesystem::exists(record)) << err;
        if (!row.headless) continue;

        const nlohmann::json summary = LastLine(game.out());
        ASSERT_TRUE(summary.is_object()) << game.out();
        EXPECT_GT(summary["frames"].get<long>(), 0);
        EXPECT_EQ(summary["seed"], 21);
        // The recording holds every frame that ran: replayed, it tells the same run.
        auto replay = support::RunFacet("--headless --replay " + record.string() + " --data-dir " +
                                            (dir / "replay").string(),
                                        dir / "replay.txt");
        ASSERT_EQ(replay.status, 0) << support::Slurp(dir / "replay.txt");
        EXPECT_EQ(LastLine(replay.out), summary);
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
