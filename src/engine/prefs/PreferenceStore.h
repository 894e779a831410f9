#pragma once
// PreferenceStore: the game's saved settings and scores: 32-bit integers, floats and texts
// under text keys, kept in one SQLite file. Reads come from a map loaded at open; every Set
// and Delete is written through in its own transaction before it returns, so a killed game
// keeps every value it was told was set.
//
// Nothing here throws. A file that cannot be read as ours is moved aside and the store starts
// with defaults; a folder or file that cannot be written gives a store that lives in memory
// only, so the game still runs, with every value an existing file holds (read without writing
// anything, however full or read-only its disk). Each such failure logs one error line.
//
// Owns its SQLite connection and statements. Main thread only. Two stores open on the same
// file do not see each other's writes; one process after another is fine.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
    static constexpr std::string_view kDefaultFileName = "preferences.db";

    // The store kept in file, creating its folder (0700) and the file (0600) when missing.
    static PreferenceStore Open(const std::filesystem::path& file);
    // A store that keeps nothing after it is destroyed.
    static PreferenceStore InMemory();
    // $XDG_DATA_HOME/facet, else ~/.local/share/facet; empty when no home folder is known.
    static std::filesystem::path DefaultFolder();

    PreferenceStore(PreferenceStore&&) noexcept = default;
    // Replacing a store gives its failed writes a last try, as destroying it does.
    PreferenceStore& operator=(PreferenceStore&& other) noexcept;
    ~PreferenceStore();

    // A Get of a key stored under another type returns the default.
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // A Set replaces the key's value whatever its type was.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes are already on disk when Set returns; this only retries writes that failed (as
    // does every later write and the destructor).
    void Save();

    // False for a store that lives in memory only.
    [[nodiscard]] bool IsPersistent() const { return db_ != nullptr; }
    // The file behind the store; empty when it lives in memory.
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
    struct Opened;

    PreferenceStore() = default;
    static Opened TryOpen(const std::filesystem::path& file);

    void Set(std::string_view key, Value value);
    // Queues key's row and writes everything queued.
    void WriteThrough(std::string_view key);
    // Brings the file in line with the map for every queued row; logs the first failure.
    void Flush();
    bool RunWrite(std::string& error);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys whose row on disk may differ from the map because a write failed.
    std::set<std::string, std::less<>> unsaved_;
    bool unsavedDeleteAll_ = false;
    bool writeFailureLogged_ = false;
    // Declared before the statements so they are finalized first.
    std::unique_ptr<sqlite3, CloseDb> db_;
    Statement begin_, commit_, rollback_, upsert_, delete_, deleteAll_;
};

}  // namespace engine
