/*
 * Runs the real program headless as a child process and judges it by its exit status, its stderr
 * file and the JSON summary that ends its stdout. One test checks that a long autoplayed session
 * adds up; the other compares the summaries of a seeded run, its repeat and its replay.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/RunFacet.h"

namespace {

// Empty output gives null and malformed JSON a discarded value instead of an exception, so callers
// can test is_object().
nlohmann::json LastLine(const std::string& out) {
    auto end = out.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    auto start = out.rfind('\n', end);
    // The length overshoots, but substr stops at the end of the text and the parser skips trailing
    // newlines: for "log\n{}\n", end is 5 and start 3, so "{}\n" is parsed.
    return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1), nullptr, false);
}


}  // namespace

// Twelve thousand frames are over three minutes of play: the autoplayer starts, scores,
// fails and restarts, and nothing is logged as an error.
TEST(HeadlessRun, AutoplayPlaysWholeRunsAndSummarises) {
    auto dir = support::TempFolder("autoplay");
    auto r = support::RunFacet("--headless --autoplay --seed 11 --frames 12000 --data-dir " + dir.string(),
                               dir / "err.txt");
    ASSERT_EQ(r.status, 0) << support::Slurp(dir / "err.txt");
    nlohmann::json s = LastLine(r.out);
    ASSERT_TRUE(s.is_object()) << r.out;
    EXPECT_EQ(s["frames"], 12000);
    EXPECT_EQ(s["seed"], 11);
    EXPECT_GE(s["runs"].get<int>(), 2);
    EXPECT_GE(s["restarts"].get<int>(), 1);
    EXPECT_EQ(s["scores"].size(), s["runs"].get<size_t>());
    int hits = 0;
    for (auto& [k, v] : s["hits"].items()) hits += v.get<int>();
    EXPECT_GT(hits, 20);
    int best = 0;
    for (auto& v : s["scores"]) best = std::max(best, v.get<int>());
    EXPECT_EQ(s["best_score"], best);  // a fresh data folder: the best is this session's
    EXPECT_EQ(s["errors"], 0) << support::Slurp(dir / "err.txt");
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, SameSeedSameRunAndAReplayReproducesIt) {
    auto dir = support::TempFolder("replay");
    auto rec = dir / "run.json";
    // Each run gets its own data folder, so a best score saved by one cannot change the next one's
    // summary.
    auto args = [&](const std::string& data) {
        std::filesystem::create_directories(dir / data);
        return " --data-dir " + (dir / data).string();
    };
    auto first = support::RunFacet("--headless --autoplay --seed 4 --frames 5000 --record " + rec.string() + args("a"),
                                   dir / "a.txt");
    ASSERT_EQ(first.status, 0) << support::Slurp(dir / "a.txt");
    auto again = support::RunFacet("--headless --autoplay --seed 4 --frames 5000" + args("b"), dir / "b.txt");
    auto replay = support::RunFacet("--headless --replay " + rec.string() + args("c"), dir / "c.txt");
    ASSERT_EQ(replay.status, 0) << support::Slurp(dir / "c.txt");
    nlohmann::json a = LastLine(first.out), b = LastLine(again.out), c = LastLine(replay.out);
    EXPECT_EQ(a, b);
    // The replay was given neither seed nor frame count, so both must come from the recording.
    EXPECT_EQ(a, c);
    EXPECT_GE(a["runs"].get<int>(), 1);

    // A broken recording is refused with one line.
    std::ofstream(dir / "bad.json") << "{\"version\": 1, \"frames\": 3}";
    // The file is well-formed JSON, so a syntax check alone would not refuse it.
    auto bad = support::RunFacet("--headless --replay " + (dir / "bad.json").string() + args("d"), dir / "d.txt");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(support::Slurp(dir / "d.txt").find("not a recording"), std::string::npos);
    std::filesystem::remove_all(dir);
}
