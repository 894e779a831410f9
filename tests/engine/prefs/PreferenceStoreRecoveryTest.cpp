// The store under trouble: files that are not ours, folders that can't be written, writes that
// fail, and a game killed in the middle of saving.
#include "engine/prefs/PreferenceStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "PrefsTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::TempFolder;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("preferences.db.bad-")) out.push_back(entry.path());
    return out;
}

TEST(PreferenceStoreRecovery, FileThatIsNotOursIsMovedAsideAndDefaultsUsed) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool movedAside;
    } rows[] = {
        {"text file", [](const fs::path& f) { WriteFile(f, "best_score=40\nname=player\n"); }, true},
        {"SQLite file of another program",
         [](const fs::path& f) { Sql(f, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1);"); }, true},
        {"table and layout version like ours but not marked as ours",
         [](const fs::path& f) {
             Sql(f, "PRAGMA user_version = 1; CREATE TABLE preferences (key TEXT, kind INT, value);");
         },
         true},
        {"marked as ours but without the preferences table",
         [](const fs::path& f) { Sql(f, "PRAGMA application_id = 1180787557; CREATE TABLE other (x);"); }, true},
        {"our file with damaged pages",
         [](const fs::path& f) {
             {
                 PreferenceStore store = PreferenceStore::Open(f);
                 for (int i = 0; i < 200; ++i) store.SetString("key " + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = Contents(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             bytes.replace(4096, 2 * 4096, 2 * 4096, '\x5a');
             WriteFile(f, bytes);
         },
         true},
        {"our file with a damaged free list (no value reads it)",
         [](const fs::path& f) {
             {
                 PreferenceStore store = PreferenceStore::Open(f);
                 for (int i = 0; i < 200; ++i) store.SetString("key " + std::to_string(i), std::string(100, 'v'));
                 store.DeleteAll();
             }
             std::string bytes = Contents(f);
             // The header holds the first free-list page number, big-endian, at offset 32.
             std::uint32_t trunk = 0;
             for (int i = 0; i < 4; ++i) trunk = trunk << 8 | static_cast<unsigned char>(bytes[32 + i]);
             ASSERT_GT(trunk, 1u);
             bytes.replace((trunk - 1) * 4096, 8, 8, '\xff');
             WriteFile(f, bytes);
         },
         true},
        // A quick check passes it; a store that took it would write a second row for a key it
        // holds and read the old one back at the next open.
        {"our file with its keys out of order",
         [](const fs::path& f) { WriteFile(f, Contents(FACET_PREFS_CORPUS "/ours-keys-out-of-order.db")); }, true},
        {"empty file left by a game killed while creating it", [](const fs::path& f) { WriteFile(f, ""); }, false},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const fs::path file = folder / "preferences.db";
        row.make(file);
        const std::string original = Contents(file);

        LogCapture log;
        {
            PreferenceStore store = PreferenceStore::Open(file);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("best_score"));
            EXPECT_FALSE(store.HasKey("key 0"));
            store.SetInt("best_score", 3);
        }
        const std::vector<fs::path> aside = MovedAside(folder.path());
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        if (row.movedAside) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(Contents(aside[0]), original);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(errors.empty());
        }

        // The fresh file is ours: it reopens quietly with what was set in it.
        log.Clear();
        EXPECT_EQ(PreferenceStore::Open(file).GetInt("best_score"), 3);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST(PreferenceStoreRecovery, UnwritableFolderGivesOneErrorAndAStoreInMemory) {
    const struct {
        const char* name;
        std::function<fs::path(const fs::path& folder)> make;  // answers the file to open
        bool meaningfulForRoot;
    } rows[] = {
        {"folder is a regular file",
         [](const fs::path& f) {
             WriteFile(f / "facet", "");
             return f / "facet" / "preferences.db";
         },
         true},
        {"file is a folder",
         [](const fs::path& f) {
             fs::create_directory(f / "preferences.db");
             return f / "preferences.db";
         },
         true},
        {"folder without write permission",
         [](const fs::path& f) {
             fs::create_directory(f / "locked");
             fs::permissions(f / "locked", fs::perms::owner_read | fs::perms::owner_exec);
             return f / "locked" / "preferences.db";
         },
         false},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.meaningfulForRoot && ::geteuid() == 0) continue;  // root writes anywhere
        TempFolder folder;
        const fs::path file = row.make(folder.path());

        LogCapture log;
        PreferenceStore store = PreferenceStore::Open(file);
        EXPECT_FALSE(store.IsPersistent());
        store.SetInt("best_score", 12);
        store.SetString("name", "player");
        EXPECT_EQ(store.GetInt("best_score"), 12);
        EXPECT_EQ(store.GetString("name"), "player");
        store.Save();

        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        fs::permissions(folder.path(), fs::perms::owner_all);
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::permissions(entry.path(), fs::perms::owner_all);
    }
}

TEST(PreferenceStoreRecovery, FailedWritesLogOnceStayInMemoryAndAreWrittenLater) {
    TempFolder folder;
    const fs::path file = folder / "preferences.db";
    LogCapture log;
    PreferenceStore store = PreferenceStore::Open(file);
    store.SetInt("kept", 1);

    // Another copy of the game holding the write lock for longer than a Set waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("best_score", 40);
    store.SetFloat("volume", 0.5f);
    store.DeleteKey("kept");
    EXPECT_EQ(store.GetInt("best_score"), 40);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(store.HasKey("kept"));
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.Save();
    PreferenceStore reopened = PreferenceStore::Open(file);
    EXPECT_EQ(reopened.GetInt("best_score"), 40);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(reopened.HasKey("kept"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A child process sets "k" and then "echo" to first, first + 1, ... and reports through a
// pipe each value whose Sets returned; it is killed with SIGKILL once it has reported
// `reports` values. Answers the last value reported.
std::int32_t SetUntilKilled(const fs::path& file, std::int32_t first, int reports) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "pipe";
        return first;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        PreferenceStore store = PreferenceStore::Open(file);
        for (std::int32_t i = first;; ++i) {
            store.SetInt("k", i);
            store.SetInt("echo", i);
            if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(pipeEnds[1]);
    EXPECT_GT(child, 0) << "fork";

    std::int32_t last = first - 1, value = 0;
    int received = 0;
    // Writes of this size to a pipe are atomic, so each read gets a whole value.
    while (::read(pipeEnds[0], &value, sizeof value) == sizeof value) {
        last = value;
        if (++received == reports && child > 0) ::kill(child, SIGKILL);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (child > 0) {
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;
    }
    return last;
}

TEST(PreferenceStoreRecovery, GameKilledWhileSavingKeepsEveryValueItWasToldWasSet) {
    TempFolder folder;
    const fs::path file = folder / "preferences.db";
    std::int32_t next = 1;
    // Killed right after opening, then with a long journal behind it, each time reopened.
    for (const int reports : {1, 50, 400}) {
        SCOPED_TRACE("killed after " + std::to_string(reports) + " reports");
        const std::int32_t lastReported = SetUntilKilled(file, next, reports);
        ASSERT_GE(lastReported, next + reports - 1);

        LogCapture log;
        PreferenceStore store = PreferenceStore::Open(file);
        ASSERT_TRUE(store.IsPersistent());
        const std::int32_t k = store.GetInt("k", -1);
        // The kill may land after a Set returned but before its report.
        EXPECT_GE(k, lastReported);
        EXPECT_LE(k, lastReported + 1);
        // Each Set is its own transaction, applied in order: "echo" is never ahead of "k".
        const std::int32_t echo = store.GetInt("echo", -1);
        EXPECT_TRUE(echo == k || echo == k - 1) << "k " << k << ", echo " << echo;
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_TRUE(MovedAside(folder.path()).empty());
        next = k + 1;
    }
}

}  // namespace
}  // namespace engine
