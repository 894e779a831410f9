// The store's values: what survives a reopen, what a Get of the wrong type answers, deleting,
// and where the file lives.
#include "engine/prefs/PreferenceStore.h"

#include <sys/stat.h>

#include <cstdlib>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "PrefsTestSupport.h"

namespace engine {
namespace {

using prefs_test::Read;
using prefs_test::Same;
using prefs_test::Show;
using prefs_test::Store;
using prefs_test::TempFolder;
using prefs_test::Value;

// The rows are written through one store, which closes at the end of its inner scope, and read
// through a second one opened on the same file, so the second store has only the file to go by.
TEST(PreferenceStore, ValuesOfEveryKindSurviveCloseAndReopen) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        std::string key;
        Value value;
    } rows[] = {
        {"best_score", 40},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"volume", 0.7f},
        {"smallest float", std::numeric_limits<float>::denorm_min()},
        {"minus zero", -0.0f},
        {"infinity", -inf},
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"name", std::string("玩家一号")},
        {"empty text", std::string()},
        {"text with a NUL", std::string("a\0b", 3)},
        {"", 7},
        {"钻石", 12},
    };
    TempFolder folder;
    const auto file = folder / "preferences.db";
    // Capturing starts before the first open, so the counts at the end cover writing, closing and
    // reopening together.
    LogCapture log;
    {
        PreferenceStore store = PreferenceStore::Open(file);
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& row : rows) Store(store, row.key, row.value);
    }
    PreferenceStore reopened = PreferenceStore::Open(file);
    for (const auto& row : rows) {
        SCOPED_TRACE("key \"" + row.key + "\"");
        // Read gets the row's own value as its default, so a lost key would still compare equal
        // below; this check is what catches it.
        EXPECT_TRUE(reopened.HasKey(row.key));
        const Value read = Read(reopened, row.key, row.value);
        EXPECT_TRUE(Same(read, row.value)) << "read " << Show(read) << ", stored " << Show(row.value);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Each row is read as int, float and text, from a reopened file and from a store in memory, and
// both must answer alike.
TEST(PreferenceStore, GetUnderAnotherTypeReturnsTheDefault) {
    const struct {
        const char* name;
        std::optional<Value> earlier;  // set first, then replaced by stored
        Value stored;
    } rows[] = {
        {"int", {}, 5},
        {"float", {}, 1.5f},
        {"text that reads as an int", {}, std::string("12")},
        {"text that reads as a float", {}, std::string("1.5")},
        {"int replaced by text", Value(3), std::string("x")},
        {"text replaced by float", Value(std::string("x")), 2.5f},
        {"float replaced by int", Value(2.5f), 9},
    };
    // One default for each kind, none equal to a value in the rows, so a returned default can't be
    // mistaken for a stored value.
    const Value defaults[] = {-1, -1.25f, std::string("default")};

    TempFolder folder;
    const auto file = folder / "preferences.db";
    {
        PreferenceStore store = PreferenceStore::Open(file);
        for (const auto& row : rows) {
            // Both writes use the same key, so the second has to replace the kind as well as the
            // value.
            if (row.earlier) Store(store, row.name, *row.earlier);
            Store(store, row.name, row.stored);
        }
    }
    PreferenceStore reopened = PreferenceStore::Open(file);
    PreferenceStore memory = PreferenceStore::InMemory();
    for (const auto& row : rows) {
        if (row.earlier) Store(memory, row.name, *row.earlier);
        Store(memory, row.name, row.stored);
    }
    // Pointers let both stores share the loop without copies, and the address tells which one to
    // name in the trace.
    for (const PreferenceStore* store : {&reopened, &memory}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (store == &memory ? " (in memory)" : " (reopened)"));
            EXPECT_TRUE(store->HasKey(row.name));
            for (const Value& def : defaults) {
                // The stored value is expected only when the default has the same kind. For the
                // stored text "12", the default -1 must come back as -1, not 12, while the default
                // "default" must give "12".
                const Value expected = def.index() == row.stored.index() ? row.stored : def;
                const Value read = Read(*store, row.name, def);
                EXPECT_TRUE(Same(read, expected)) << "read " << Show(read) << ", expected " << Show(expected);
            }
        }
    }
}

// Three opens in turn: the first deletes one key, the second checks that and deletes everything,
// the third checks that the wipe lasted.
TEST(PreferenceStore, DeletedKeysStayDeletedAfterReopen) {
    TempFolder folder;
    const auto file = folder / "preferences.db";
    {
        PreferenceStore store = PreferenceStore::Open(file);
        store.SetInt("a", 1);
        store.SetFloat("b", 2);
        store.SetString("c", "3");
        store.DeleteKey("b");
        // Deleting an absent key must do no harm: "a" and "c" are still expected after the reopen.
        store.DeleteKey("never set");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetFloat("b", -1), -1);
    }
    {
        PreferenceStore store = PreferenceStore::Open(file);
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetString("c"), "3");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("c"));
        // A value set after the wipe must outlive it, which shows that the order of the two is
        // kept on disk.
        store.SetInt("after", 4);
    }
    PreferenceStore store = PreferenceStore::Open(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 4);
}

// Answers the permission bits along with setuid, setgid and sticky; the mask drops the file type
// that st_mode also carries. A failed stat is recorded as a failure but doesn't end the test.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(PreferenceStore, CreatesMissingFoldersAndFilesPrivate) {
    TempFolder folder;
    const auto file = folder / "data" / "facet" / "preferences.db";
    // Under mask 022, a folder requested as 0777 would come out as 0755 and a file requested as
    // 0666 as 0644, so the private modes expected below can't come from the mask. The mask belongs
    // to the whole process, so it is put back right after the open.
    const mode_t oldMask = ::umask(022);
    // This store stays open to the end of the test, because SQLite normally removes the -wal file
    // when the last connection closes.
    PreferenceStore store = PreferenceStore::Open(file);
    ::umask(oldMask);
    store.SetInt("best_score", 1);

    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.file(), file);
    EXPECT_EQ(ModeOf(folder / "data"), 0700u);
    EXPECT_EQ(ModeOf(folder / "data" / "facet"), 0700u);
    EXPECT_EQ(ModeOf(file), 0600u);
    // The journal holds the same values as the file until the store closes.
    EXPECT_EQ(ModeOf(folder / "data" / "facet" / "preferences.db-wal"), 0600u);
}

TEST(PreferenceStore, DefaultFolderFollowsTheXdgDataHome) {
    const struct {
        const char* name;
        const char* dataHome;  // null: unset
        const char* expected;
    } rows[] = {
        {"XDG_DATA_HOME set", "/data/home", "/data/home/facet"},
        {"XDG_DATA_HOME unset", nullptr, "/home/player/.local/share/facet"},
        {"XDG_DATA_HOME empty", "", "/home/player/.local/share/facet"},
        {"XDG_DATA_HOME relative (ignored)", "data", "/home/player/.local/share/facet"},
    };
    // Copies the value, since a later setenv may invalidate the pointer getenv gave. An empty
    // optional means unset, which differs from set but empty.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto savedHome = saved("HOME"), savedData = saved("XDG_DATA_HOME");
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    };

    ::setenv("HOME", "/home/player", 1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A null row removes the variable while "" sets it to empty; both must lead to the folder
        // under HOME.
        restore("XDG_DATA_HOME", row.dataHome ? std::optional<std::string>(row.dataHome) : std::nullopt);
        EXPECT_EQ(PreferenceStore::DefaultFolder(), std::filesystem::path(row.expected));
    }
    // The checks in the loop are EXPECTs, so a failing row still gets here and later tests in this
    // process see the old environment.
    restore("HOME", savedHome);
    restore("XDG_DATA_HOME", savedData);
}

}  // namespace
}  // namespace engine
