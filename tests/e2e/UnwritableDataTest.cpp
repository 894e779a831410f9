// A data folder whose preference store exists but cannot be written, for real: the game runs
// in a mount namespace of its own (unshare -rm, which works for root and, where user
// namespaces are allowed, for everyone) where the folder or the file is mounted read-only,
// or lives on a tiny file system that is full. Root ignores permission bits, and CI runs as
// root, so chmod would prove nothing there.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/RunFacet.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json LastLine(const std::string& out) {
    auto end = out.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    auto start = out.rfind('\n', end);
    return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1), nullptr, false);
}

TEST(UnwritableData, TheStoredBestScoreShowsAndOneLineSaysNothingIsSaved) {
    if (support::RunShell("unshare -rm true 2>/dev/null").status != 0)
        GTEST_SKIP() << "no mount namespaces here (unshare -rm fails)";
    const struct {
        const char* name;
        const char* mounts;  // shell commands run in the namespace; D is the data folder
    } rows[] = {
        {"read-only folder", "mount --bind $D $D && mount -o remount,bind,ro $D $D"},
        {"read-only file",
         "mount --bind $D/preferences.db $D/preferences.db && mount -o remount,bind,ro $D/preferences.db "
         "$D/preferences.db"},
        {"full disk",
         "cp -a $D/. $D.keep && mount -t tmpfs -o size=256k tmpfs $D && cp -a $D.keep/. $D && "
         "(dd if=/dev/zero of=$D/fill bs=4k 2>/dev/null || true)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path dir = support::TempFolder("unwritable");
        const fs::path data = dir / "data";
        fs::create_directories(data);
        {
            engine::LogCapture quiet;
            engine::PreferenceStore::Open(data / "preferences.db").SetInt("BestScore", 4321);
        }
        // Long enough for the autoplayer to play and fail: a score message reaches the store.
        const std::string game = support::FacetCommand("--headless --autoplay --seed 3 --frames 2400 --data-dir " +
                                                           data.string(),
                                                       dir / "err.txt", "");
        const auto r = support::RunShell("D=" + data.string() + " unshare -rm sh -c '" + row.mounts + " && exec " +
                                         game + "'");
        const std::string err = support::Slurp(dir / "err.txt");
        ASSERT_EQ(r.status, 0) << err;
        const nlohmann::json summary = LastLine(r.out);
        ASSERT_TRUE(summary.is_object()) << r.out << err;
        EXPECT_GE(summary["runs"].get<int>(), 1);
        EXPECT_EQ(summary["best_score"], 4321) << err;

        int lines = 0;
        for (size_t at = err.find("preferences:"); at != std::string::npos; at = err.find("preferences:", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1) << err;
        EXPECT_NE(err.find("changes will not be saved"), std::string::npos) << err;

        engine::LogCapture quiet;
        EXPECT_EQ(engine::PreferenceStore::Open(data / "preferences.db").GetInt("BestScore"), 4321);
        fs::remove_all(dir);
    }
}

}  // namespace
