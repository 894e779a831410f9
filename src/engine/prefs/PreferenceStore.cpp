#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Marks a file as ours in its header, so another program's SQLite file is never read as
// preferences, whatever its tables are called.
constexpr std::int64_t kApplicationId = 0x46616365;  // "Face"
constexpr std::int64_t kSchemaVersion = 1;
// Only another copy of the game can hold the write lock, and its transactions are tiny:
// waiting this long covers it without a visible hitch turning into a freeze.
constexpr int kBusyTimeoutMs = 250;

// Values of the kind column.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindText = 2;

// One transaction: a game killed while creating the file leaves it empty, and the next
// open starts over.
std::string CreateSchemaSql() {
    return "BEGIN IMMEDIATE;"
           "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
           "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
           "CREATE TABLE preferences ("
           "  key TEXT PRIMARY KEY NOT NULL,"
           "  kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
           "  value ANY"
           ") STRICT, WITHOUT ROWID;"
           "COMMIT;";
}

enum class Outcome { Ready, NotOurs, Unusable };

// What a failed SQLite call says about the file: damage or a foreign format means it is not
// ours; anything else (locks, permissions, I/O) leaves the file alone.
Outcome Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::NotOurs : Outcome::Unusable;
}

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
}

// Runs a statement that answers one integer or text row.
int QueryRow(sqlite3* db, const char* sql, std::int64_t* number, std::string* text) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            if (number) *number = sqlite3_column_int64(statement, 0);
            if (text) {
                const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                text->assign(chars ? chars : "");
            }
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_ERROR;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// SQLite's message, with the system's reason where it has one ("disk I/O error: No space left
// on device").
std::string DbError(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    if (const int error = sqlite3_system_errno(db); error != 0) text += ": " + ErrnoText(error);
    return text;
}

// Creates every missing folder on the way with 0700: the store may hold account state.
bool EnsureFolder(const fs::path& folder, std::string& reason) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0) continue;
        const int error = errno;
        std::error_code ec;
        if (fs::is_directory(partial, ec)) continue;
        reason = partial.string() + ": " + (error == EEXIST ? ErrnoText(ENOTDIR) : ErrnoText(error));
        return false;
    }
    return true;
}

// Creates the file with 0600 before SQLite sees it (SQLite would use 0644); its -wal and
// -shm files take the same mode from it. Read-only is enough here: an existing file that
// can't be written is still loaded, then kept in memory.
bool EnsureFile(const fs::path& file, std::string& reason) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason = ErrnoText(errno);
        return false;
    }
    ::close(fd);
    return true;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

// Renames file (with the journal SQLite may have left beside it) to <name>.bad-<time>. The
// journal must go too: left in place, it would be replayed into the fresh file.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& reason) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    aside = WithSuffix(file, std::string(".bad-") + stamp);
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++n)
        aside = WithSuffix(file, std::string(".bad-") + stamp + "-" + std::to_string(n));

    fs::rename(file, aside, ec);
    for (const char* journal : {"-wal", "-journal"}) {
        if (!ec && fs::exists(WithSuffix(file, journal), ec))
            fs::rename(WithSuffix(file, journal), WithSuffix(aside, journal), ec);
    }
    if (ec) {
        reason = ec.message();
        return false;
    }
    // The shared-memory index is rebuilt from the journal; it is worth nothing on its own.
    fs::remove(WithSuffix(file, "-shm"), ec);
    return true;
}

using StoredValue = std::variant<std::int32_t, float, std::string>;

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// The value of the current row, or nothing when its kind and what is stored disagree.
std::optional<StoredValue> RowValue(sqlite3_stmt* select) {
    const int type = sqlite3_column_type(select, 2);
    switch (sqlite3_column_int(select, 1)) {
        case kKindInt: {
            if (type != SQLITE_INTEGER) return std::nullopt;
            const std::int64_t number = sqlite3_column_int64(select, 2);
            if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return static_cast<std::int32_t>(number);
        }
        case kKindFloat:
            if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();  // SQLite keeps a NaN as NULL
            if (type != SQLITE_FLOAT) return std::nullopt;
            return static_cast<float>(sqlite3_column_double(select, 2));
        case kKindText:
            if (type != SQLITE_TEXT) return std::nullopt;
            return ColumnText(select, 2);
    }
    return std::nullopt;
}

bool SameValue(const StoredValue& a, const StoredValue& b) {
    if (a.index() != b.index()) return false;
    // Bitwise for floats, so -0 replaces 0 and a NaN is not rewritten forever.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}


using StoredValues = std::map<std::string, StoredValue, std::less<>>;

// Checks that db is ours (or empty: fresh) and reads its values; writes nothing.
Outcome LoadValues(sqlite3* db, const fs::path& file, StoredValues& values, bool& fresh, std::string& reason) {
    auto failed = [&](int rc) {
        reason = DbError(db);
        return Classify(rc);
    };
    int rc = SQLITE_OK;
    std::int64_t applicationId = 0, version = 0, objects = 0;
    if ((rc = QueryRow(db, "PRAGMA application_id", &applicationId, nullptr)) != SQLITE_OK ||
        (rc = QueryRow(db, "PRAGMA user_version", &version, nullptr)) != SQLITE_OK ||
        (rc = QueryRow(db, "SELECT count(*) FROM sqlite_schema", &objects, nullptr)) != SQLITE_OK)
        return failed(rc);
    fresh = applicationId == 0 && objects == 0;
    if (fresh) return Outcome::Ready;
    if (applicationId != kApplicationId) {
        reason = "it belongs to another program";
        return Outcome::NotOurs;
    }
    if (version != kSchemaVersion) {
        reason = "unknown layout version " + std::to_string(version);
        return Outcome::NotOurs;
    }
    std::string check;
    // The full check, not the quick one: a table whose keys are out of order passes the quick
    // check, and a store that takes it writes a second row for a key it holds and reads the old
    // one at the next open, losing the value without a word. The store is a handful of rows.
    if ((rc = QueryRow(db, "PRAGMA integrity_check", nullptr, &check)) != SQLITE_OK) return failed(rc);
    if (check != "ok") {
        reason = "damaged: " + check;
        return Outcome::NotOurs;
    }

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &select, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> selectOwner(select, sqlite3_finalize);
    if (rc != SQLITE_OK) {
        reason = DbError(db);
        return (rc & 0xff) == SQLITE_ERROR ? Outcome::NotOurs : Classify(rc);
    }
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            ++skipped;
            continue;
        }
        if (std::optional<StoredValue> value = RowValue(select)) {
            values.emplace(ColumnText(select, 0), std::move(*value));
            continue;
        }
        ++skipped;
    }
    if (rc != SQLITE_DONE) return failed(rc);
    if (skipped > 0)
        Log::Warning("preferences: ignored " + std::to_string(skipped) + " unreadable values in " + file.string());
    return Outcome::Ready;
}

// An SQLite URI for file with one query parameter; the path's own '?', '#' and '%' escaped.
std::string Uri(const fs::path& file, std::string_view parameter) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        switch (c) {
            case '?': uri += "%3f"; break;
            case '#': uri += "%23"; break;
            case '%': uri += "%25"; break;
            default: uri += c;
        }
    }
    return uri + "?" + std::string(parameter);
}

// Opens uri and reads its values; writes nothing (a read-write URI may still replay a journal
// into the file it names).
Outcome ReadUri(const std::string& uri, int flags, const fs::path& file, StoredValues& values, std::string& reason) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        reason = raw ? DbError(raw) : sqlite3_errstr(rc);
        return Classify(rc);
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    bool fresh = false;
    values.clear();
    const Outcome outcome = LoadValues(raw, file, values, fresh, reason);
    if (outcome != Outcome::Ready) values.clear();
    return outcome;
}

// Reads a store that cannot be opened for writing (a read-only folder or file system, a full
// disk), so the game still shows what it holds. SQLite reads in place when it can; a WAL file
// needs its shared-memory index beside it, and where none can be made, a file with an empty
// journal holds everything on its own (read as immutable), and one with a journal is read
// from a private copy of both, where SQLite can replay the journal.
Outcome ReadWithoutWriting(const fs::path& file, StoredValues& values, std::string& reason) {
    Outcome outcome = ReadUri(Uri(file, "mode=ro"), SQLITE_OPEN_READONLY, file, values, reason);
    if (outcome != Outcome::Unusable) return outcome;
    std::error_code ec;
    const fs::path journal = WithSuffix(file, "-wal");
    const std::uintmax_t journalSize = fs::exists(journal, ec) ? fs::file_size(journal, ec) : 0;
    if (!ec && journalSize == 0) return ReadUri(Uri(file, "immutable=1"), SQLITE_OPEN_READONLY, file, values, reason);

    std::string pattern = (fs::temp_directory_path(ec) / "facet-preferences-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
        reason += "; no private folder to read a copy in";
        return Outcome::Unusable;
    }
    const fs::path copy = fs::path(pattern) / file.filename();
    if (fs::copy_file(file, copy, ec) && fs::copy_file(journal, WithSuffix(copy, "-wal"), ec))
        outcome = ReadUri(Uri(copy, "mode=rw"), SQLITE_OPEN_READWRITE, file, values, reason);
    else
        reason += "; cannot copy it to read it (" + ec.message() + ")";
    fs::remove_all(pattern, ec);
    return outcome;
}

}  // namespace

struct PreferenceStore::Opened {
    Outcome outcome = Outcome::Ready;
    std::string reason;
    bool loaded = false;  // the values were read before the outcome was decided
    PreferenceStore store;
};

void PreferenceStore::CloseDb::operator()(sqlite3* db) const {
    // _v2 so that the order in which a moved-over store releases its members does not matter.
    sqlite3_close_v2(db);
}

void PreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// A last try for writes that failed, in case whatever blocked them has gone.
PreferenceStore::~PreferenceStore() { Flush(); }

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
    if (this == &other) return *this;
    Flush();
    file_ = std::move(other.file_);
    values_ = std::move(other.values_);
    unsaved_ = std::move(other.unsaved_);
    unsavedDeleteAll_ = std::exchange(other.unsavedDeleteAll_, false);
    writeFailureLogged_ = other.writeFailureLogged_;
    db_ = std::move(other.db_);
    begin_ = std::move(other.begin_);
    commit_ = std::move(other.commit_);
    rollback_ = std::move(other.rollback_);
    upsert_ = std::move(other.upsert_);
    delete_ = std::move(other.delete_);
    deleteAll_ = std::move(other.deleteAll_);
    return *this;
}

PreferenceStore PreferenceStore::InMemory() { return PreferenceStore(); }

fs::path PreferenceStore::DefaultFolder() {
    // The base directory specification says to ignore a relative XDG_DATA_HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return fs::path(data) / "facet";
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0]) home = env;
    if (home.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
    }
    if (home.empty()) return {};
    return fs::path(home) / ".local" / "share" / "facet";
}

PreferenceStore PreferenceStore::Open(const fs::path& file) {
    const std::string kept = "; values will not be kept after the game quits";
    std::string reason;
    if (!EnsureFolder(file.parent_path(), reason) || !EnsureFile(file, reason)) {
        Log::Error("preferences: cannot open or create " + file.string() + " (" + reason + ")" + kept);
        return InMemory();
    }

    Opened opened = TryOpen(file);
    if (opened.outcome == Outcome::NotOurs) {
        const std::string notOurs = "preferences: " + file.string() +
                                    " cannot be read as a preference file (" + opened.reason + ")";
        opened.store = InMemory();  // the connection must be closed before the file moves
        fs::path aside;
        if (!MoveAside(file, aside, reason)) {
            Log::Error(notOurs + " and could not be moved to " + aside.string() + " (" + reason + ")" + kept);
            return InMemory();
        }
        if (EnsureFile(file, reason)) {
            opened = TryOpen(file);
            reason = opened.reason;
        } else {
            opened.outcome = Outcome::Unusable;
        }
        if (opened.outcome == Outcome::Ready) {
            Log::Error(notOurs + "; moved it to " + aside.string() + " and started with defaults");
            return std::move(opened.store);
        }
        Log::Error(notOurs + "; moved it to " + aside.string() + ", but a fresh file cannot be used either (" +
                   reason + ")" + kept);
        return InMemory();
    }
    if (opened.outcome == Outcome::Unusable) {
        // Whatever can be read still shows: a store that cannot be written must not show less
        // than it holds (a best score of 0 on a read-only disk).
        PreferenceStore memory = InMemory();
        // SQLite's reason names whichever file it tried last; the folder's own says more.
        if (::access(file.parent_path().empty() ? "." : file.parent_path().c_str(), W_OK) != 0)
            opened.reason = "its folder cannot be written: " + ErrnoText(errno);
        const std::string cannotWrite = "preferences: cannot write " + file.string() + " (" + opened.reason + ")";
        if (opened.loaded) {
            memory.values_ = std::move(opened.store.values_);
        } else {
            opened.store = InMemory();
            const Outcome read = ReadWithoutWriting(file, memory.values_, reason);
            if (read == Outcome::NotOurs) {
                Log::Error(cannotWrite + ", nor read it as a preference file (" + reason + ")" + kept);
                return InMemory();
            }
            if (read == Outcome::Unusable) {
                Log::Error(cannotWrite + ", nor read it (" + reason + ")" + kept);
                return InMemory();
            }
        }
        Log::Error(cannotWrite + "; showing the values it holds, but changes will not be saved");
        return memory;
    }
    return std::move(opened.store);
}

PreferenceStore::Opened PreferenceStore::TryOpen(const fs::path& file) {
    Opened opened;
    PreferenceStore& store = opened.store;
    auto fail = [&](Outcome outcome, std::string reason) {
        opened.outcome = outcome;
        opened.reason = std::move(reason);
        return std::move(opened);
    };
    auto failed = [&](int rc) {
        return fail(Classify(rc), store.db_ ? DbError(store.db_.get()) : sqlite3_errstr(rc));
    };

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    store.db_.reset(raw);  // a failed open still hands back a handle to close
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3* db = raw;
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Nothing is written until the file is known to be ours or empty.
    bool fresh = false;
    std::string reason;
    const Outcome loaded = LoadValues(db, file, store.values_, fresh, reason);
    if (loaded != Outcome::Ready) return fail(loaded, reason);
    opened.loaded = true;

    if (sqlite3_db_readonly(db, "main") == 1) return fail(Outcome::Unusable, "the file is read-only");
    // WAL: a commit is one append to the -wal file, and a game killed mid-write leaves a
    // journal whose checksummed frames the next open replays up to the last commit. With
    // synchronous=NORMAL the commit is in the OS before Set returns (a killed process loses
    // nothing) without an fsync per Set; after a power cut the file is still intact, at
    // worst missing the latest values. A rollback journal would need FULL for the same.
    std::string mode;
    if ((rc = QueryRow(db, "PRAGMA journal_mode = WAL", nullptr, &mode)) != SQLITE_OK) return failed(rc);
    const char* sync = mode == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
    if ((rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
    if (fresh && (rc = sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
        Opened result = failed(rc);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }

    const std::pair<Statement*, const char*> statements[] = {
        {&store.begin_, "BEGIN IMMEDIATE"},
        {&store.commit_, "COMMIT"},
        {&store.rollback_, "ROLLBACK"},
        {&store.upsert_, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&store.delete_, "DELETE FROM preferences WHERE key = ?1"},
        {&store.deleteAll_, "DELETE FROM preferences"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* prepared = nullptr;
        rc = Prepare(db, sql, &prepared);
        statement->reset(prepared);
        if (rc != SQLITE_OK) return failed(rc);
    }
    store.file_ = file;
    return opened;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    const auto* value = it == values_.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    const auto* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    const auto* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    WriteThrough(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    if (!db_) return;
    // One statement removes every row, also those skipped at load; nothing else is pending.
    unsaved_.clear();
    unsavedDeleteAll_ = true;
    Flush();
}

void PreferenceStore::Save() { Flush(); }

void PreferenceStore::Set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // A game may set the same best score every frame; an unchanged value costs no write.
        if (SameValue(it->second, value) && !unsaved_.contains(key)) return;
        it->second = std::move(value);
    }
    WriteThrough(key);
}

void PreferenceStore::WriteThrough(std::string_view key) {
    if (!db_) return;
    unsaved_.emplace(key);
    Flush();
}

void PreferenceStore::Flush() {
    if (!db_ || (unsaved_.empty() && !unsavedDeleteAll_)) return;
    std::string error;
    if (RunWrite(error)) {
        unsaved_.clear();
        unsavedDeleteAll_ = false;
        return;
    }
    // Once per store: a full disk would otherwise log a line for every Set of every frame.
    if (writeFailureLogged_) return;
    writeFailureLogged_ = true;
    Log::Error("preferences: cannot write " + file_.string() + " (" + error +
               "); changes are kept in memory and written with the next one that succeeds");
}

bool PreferenceStore::RunWrite(std::string& error) {
    sqlite3* db = db_.get();
    auto step = [&](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE && error.empty()) error = DbError(db);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    };

    // Every pending row goes in one transaction, so the file moves from one state the game
    // had to another, never to a mix.
    bool ok = step(begin_.get());
    if (ok && unsavedDeleteAll_) ok = step(deleteAll_.get());
    for (auto key = unsaved_.begin(); ok && key != unsaved_.end(); ++key) {
        const auto it = values_.find(*key);
        sqlite3_stmt* statement = it == values_.end() ? delete_.get() : upsert_.get();
        sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
        if (it != values_.end()) {
            if (const auto* number = std::get_if<std::int32_t>(&it->second)) {
                sqlite3_bind_int(statement, 2, kKindInt);
                sqlite3_bind_int(statement, 3, *number);
            } else if (const auto* real = std::get_if<float>(&it->second)) {
                sqlite3_bind_int(statement, 2, kKindFloat);
                sqlite3_bind_double(statement, 3, *real);  // NaN is stored as NULL
            } else {
                const std::string& text = std::get<std::string>(it->second);
                sqlite3_bind_int(statement, 2, kKindText);
                sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
        ok = step(statement);
    }
    if (ok) ok = step(commit_.get());
    if (!ok && !sqlite3_get_autocommit(db)) step(rollback_.get());
    return ok;
}

}  // namespace engine
