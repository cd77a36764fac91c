#include "platform/engine/PlayerPrefs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"

namespace eng {
namespace {

constexpr std::string_view KindInt = "int";
constexpr std::string_view KindFloat = "float";
constexpr std::string_view KindString = "string";

// The columns a usable table has, in order: name, declared type, not-null, primary key.
struct ColumnShape {
    std::string_view name;
    std::string_view type;
    int notNull;
    int pk;
};
constexpr ColumnShape ExpectedColumns[] = {
    {"key", "TEXT", 0, 1},
    {"kind", "TEXT", 1, 0},
    {"value", "", 0, 0},
};

// The save is one large text: large pages store it in few, large writes (a few dozen frames of the
// log rather than hundreds), and the log is folded into the file once it holds about this much.
constexpr int PageSize = 65536;
constexpr int64_t CheckpointBytes = 16 << 20;

struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::filesystem::path folder;   // the save folder the open file lives in
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    bool memoryOnly = false;   // the file could not be opened: values last for the run only
    int64_t refused = 0;       // writes refused in a row; only the first is logged
};

Store& TheStore() {
    static Store store;
    return store;
}

// Why an open failed: a file that is not a readable store is moved aside; anything else
// (no permission, a full disk, a lock held elsewhere) leaves the file alone.
enum class OpenResult { Ok, Unreadable, Failed };

struct OpenOutcome {
    OpenResult result = OpenResult::Ok;
    std::string reason;
};

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenOutcome FromCode(sqlite3* db, int rc, std::string_view what) {
    std::string reason = std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return {IsCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed, std::move(reason)};
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view ColumnText(sqlite3_stmt* st, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    if (text == nullptr) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(st, col))};
}

// Runs a statement that yields rows of one text column; collects them.
int QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) rows.emplace_back(ColumnText(st, 0));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql) {
    std::vector<std::string> rows;
    if (QueryTexts(db, sql, rows) != SQLITE_OK || rows.empty()) return 0;
    return std::atoi(rows.front().c_str());
}

// A store made with smaller pages is rebuilt once with large ones. VACUUM changes the page size only
// under a rollback journal, and is itself atomic; when it cannot run now the store stays as it is.
void UseLargePages(sqlite3* db) {
    if (QueryInt(db, "PRAGMA page_size") >= PageSize) return;
    const std::string sql = "PRAGMA journal_mode=DELETE; PRAGMA page_size=" + std::to_string(PageSize) + "; VACUUM";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Log::Warning(std::string("PlayerPrefs: could not rebuild the store with larger pages: ") + sqlite3_errmsg(db));
}

// Checks the table, creating it in an empty database.
OpenOutcome CheckTable(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid",
                                -1, &st, nullptr);
    if (rc != SQLITE_OK) return FromCode(db, rc, "reading the table shape");
    size_t count = 0;
    bool matches = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (count < std::size(ExpectedColumns)) {
            const ColumnShape& want = ExpectedColumns[count];
            matches = matches && ColumnText(st, 0) == want.name && EqualsNoCase(ColumnText(st, 1), want.type) &&
                      sqlite3_column_int(st, 2) == want.notNull && sqlite3_column_int(st, 3) == want.pk;
        }
        ++count;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return FromCode(db, rc, "reading the table shape");
    if (count == 0) {
        // Takes effect only in a database with no table yet, before the log exists.
        sqlite3_exec(db, ("PRAGMA page_size=" + std::to_string(PageSize)).c_str(), nullptr, nullptr, nullptr);
        rc = sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", nullptr,
                          nullptr, nullptr);
        if (rc != SQLITE_OK) return FromCode(db, rc, "creating the table");
        return {};
    }
    if (!matches || count != std::size(ExpectedColumns))
        return {OpenResult::Unreadable, "the table prefs has another shape"};
    return {};
}

OpenOutcome Configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    // A store found unreadable is moved aside as it is: closing must not fold its log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The whole check: a quick one misses a table and index that disagree, and such a store answers
    // lookups by key with rows that are not the ones stored.
    std::vector<std::string> rows;
    int rc = QueryTexts(db, "PRAGMA integrity_check", rows);
    if (rc != SQLITE_OK) return FromCode(db, rc, "checking the file");
    if (rows.size() != 1 || rows.front() != "ok")
        return {OpenResult::Unreadable,
                "integrity_check: " + (rows.empty() ? std::string("no answer") : rows.front())};

    // The shape is checked before the switch to WAL, which would rewrite the header of a file we may move aside.
    OpenOutcome table = CheckTable(db);
    if (table.result != OpenResult::Ok) return table;
    UseLargePages(db);

    rows.clear();
    rc = QueryTexts(db, "PRAGMA journal_mode=WAL", rows);
    if (rc != SQLITE_OK) return FromCode(db, rc, "switching to WAL");
    if (rows.empty() || !EqualsNoCase(rows.front(), "wal"))
        Log::Warning("PlayerPrefs: the save folder does not allow a write-ahead log; using a rollback journal");
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FromCode(db, rc, "setting synchronous");
    // A large value keeps its pages in memory until its commit: spilling them midway writes them twice.
    const int64_t frames = std::max<int64_t>(1, CheckpointBytes / std::max(1, QueryInt(db, "PRAGMA page_size")));
    const std::string tuning = "PRAGMA cache_spill=OFF; PRAGMA wal_autocheckpoint=" + std::to_string(frames) +
                               "; PRAGMA journal_size_limit=" + std::to_string(CheckpointBytes);
    rc = sqlite3_exec(db, tuning.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FromCode(db, rc, "setting the write policy");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

// A non-empty file without the SQLite header is refused before SQLite opens it: SQLite would
// otherwise rebuild a -shm lying beside it, and the moved-aside copy would no longer be as found.
bool HasForeignHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char header[16] = {};
    in.read(header, sizeof header);
    const std::streamsize got = in.gcount();
    if (got == 0) return false;   // absent or empty: SQLite starts a new database there
    static constexpr char Magic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    return got < static_cast<std::streamsize>(sizeof header) || std::memcmp(header, Magic, sizeof header) != 0;
}

OpenOutcome OpenFile(const std::filesystem::path& file, sqlite3*& out) {
    out = nullptr;
    if (HasForeignHeader(file)) return {OpenResult::Unreadable, "not a SQLite database"};
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        OpenOutcome failed = FromCode(db, rc, "opening");
        sqlite3_close_v2(db);
        return failed;
    }
    OpenOutcome outcome = Configure(db);
    if (outcome.result != OpenResult::Ok) {
        sqlite3_close_v2(db);
        return outcome;
    }
    out = db;
    return {};
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}

constexpr const char* Siblings[] = {"-wal", "-shm"};

// Renames the file and its journal siblings to "prefs.db.corrupt-<utc>[-n]"; the moved name, or nothing.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    for (int n = 1;; ++n) {
        bool taken = Exists(target);
        for (const char* s : Siblings) taken = taken || Exists(target + s);
        if (!taken) break;
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* s : Siblings) {
        const std::filesystem::path sibling = file.string() + s;
        if (!Exists(sibling)) continue;
        // A log left beside a fresh file would be replayed into it, so failing here fails the move.
        std::filesystem::rename(sibling, target + s, ec);
        if (ec) {
            error = "moving " + sibling.filename().string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return std::filesystem::path(target);
}

sqlite3* OpenInMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        CheckTable(db).result != OpenResult::Ok) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

sqlite3* OpenStore(const std::filesystem::path& folder, bool& memoryOnly) {
    memoryOnly = false;
    const std::filesystem::path file = folder / PlayerPrefs::FileName;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    OpenOutcome outcome;
    sqlite3* db = nullptr;
    if (ec) {
        outcome = {OpenResult::Failed, "creating the folder: " + ec.message()};
    } else {
        outcome = OpenFile(file, db);
        if (outcome.result == OpenResult::Unreadable) {
            std::string error;
            if (auto moved = MoveAside(file, error)) {
                Log::Error("PlayerPrefs: " + file.string() + " could not be read (" + outcome.reason +
                           "); moved it aside to " + moved->string() + " and started a fresh store");
                outcome = OpenFile(file, db);
            } else {
                outcome = {OpenResult::Failed, outcome.reason + "; could not move it aside: " + error};
            }
        }
    }
    if (outcome.result == OpenResult::Ok) return db;
    Log::Error("PlayerPrefs: could not open " + file.string() + " (" + outcome.reason +
               "); preferences are kept in memory only until the store is closed");
    memoryOnly = true;
    return OpenInMemory();
}

void CloseLocked(Store& s) {
    for (sqlite3_stmt** st : {&s.upsert, &s.select, &s.has, &s.remove, &s.removeAll}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.folder.clear();
    s.memoryOnly = false;
    s.refused = 0;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt*& st) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK) return true;
    Log::Error(std::string("PlayerPrefs: could not prepare a statement: ") + sqlite3_errmsg(db));
    return false;
}

// Opens on first use, and again when the save folder has changed since.
bool EnsureOpen(Store& s) {
    const std::filesystem::path folder = Application::PersistentDataPath();
    if (s.db != nullptr && folder == s.folder) return true;
    if (s.db != nullptr) CloseLocked(s);
    s.db = OpenStore(folder, s.memoryOnly);
    if (s.db == nullptr) return false;
    s.folder = folder;
    const bool ok =
        Prepare(s.db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", s.upsert) &&
        Prepare(s.db, "SELECT kind, value FROM prefs WHERE key = ?1", s.select) &&
        Prepare(s.db, "SELECT 1 FROM prefs WHERE key = ?1", s.has) &&
        Prepare(s.db, "DELETE FROM prefs WHERE key = ?1", s.remove) && Prepare(s.db, "DELETE FROM prefs", s.removeAll);
    if (!ok) CloseLocked(s);
    return ok;
}

void BindKey(sqlite3_stmt* st, std::string_view key) {
    sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Steps a write to completion; in autocommit mode the statement is its own transaction,
// committed (and synced, synchronous=FULL) before sqlite3_step returns. True when it reached the file.
// Of refusals in a row only the first is logged, so a caller retrying on a full disk does not flood.
bool RunWrite(Store& s, sqlite3_stmt* st, std::string_view what, std::string_view key) {
    const int rc = sqlite3_step(st);
    const bool done = rc == SQLITE_DONE;
    if (!done && s.refused++ == 0)
        Log::Error("PlayerPrefs: could not " + std::string(what) + " \"" + std::string(key) +
                   "\": " + sqlite3_errmsg(s.db) + "; further refused writes are not logged until one succeeds");
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (done && s.refused > 0 && !s.memoryOnly) {
        Log::Info("PlayerPrefs: writes reach the file again after " + std::to_string(s.refused) + " refused");
        s.refused = 0;
    }
    return done && !s.memoryOnly;
}

template <class BindValue>
bool Set(std::string_view key, std::string_view kind, BindValue bindValue) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return false;
    BindKey(s.upsert, key);
    sqlite3_bind_text64(s.upsert, 2, kind.data(), kind.size(), SQLITE_STATIC, SQLITE_UTF8);
    bindValue(s.upsert);
    return RunWrite(s, s.upsert, "store", key);
}

// Reads the row of `key` when its kind is `kind`; `read` turns the value column into the answer.
template <class T, class Read>
T Get(std::string_view key, std::string_view kind, T def, Read read) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return def;
    BindKey(s.select, key);
    T out = def;
    const int rc = sqlite3_step(s.select);
    if (rc == SQLITE_ROW) {
        if (ColumnText(s.select, 0) == kind) {
            if (auto value = read(s.select)) out = *value;
        }
    } else if (rc != SQLITE_DONE) {
        Log::Error("PlayerPrefs: could not read \"" + std::string(key) + "\": " + sqlite3_errmsg(s.db));
    }
    sqlite3_reset(s.select);
    sqlite3_clear_bindings(s.select);
    return out;
}

}  // namespace

bool PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    return Set(key, KindInt, [value](sqlite3_stmt* st) { sqlite3_bind_int64(st, 3, value); });
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    // SQLite keeps no NaN (it binds as NULL); a NULL float reads back as NaN.
    return Set(key, KindFloat, [value](sqlite3_stmt* st) {
        if (std::isnan(value))
            sqlite3_bind_null(st, 3);
        else
            sqlite3_bind_double(st, 3, static_cast<double>(value));
    });
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    // Not copied: the text outlives the write, whose bindings are cleared before Set returns.
    return Set(key, KindString, [value](sqlite3_stmt* st) {
        sqlite3_bind_text64(st, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    });
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t def) {
    return Get<int32_t>(key, KindInt, def, [](sqlite3_stmt* st) -> std::optional<int32_t> {
        if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) return std::nullopt;
        const int64_t v = sqlite3_column_int64(st, 1);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(v);
    });
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
    return Get<float>(key, KindFloat, def, [](sqlite3_stmt* st) -> std::optional<float> {
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(st, 1));
            case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
            default: return std::nullopt;
        }
    });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return Get<std::string>(key, KindString, std::string(def), [](sqlite3_stmt* st) -> std::optional<std::string> {
        const int type = sqlite3_column_type(st, 1);
        if (type == SQLITE_BLOB) {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(st, 1));
            return std::string(data != nullptr ? data : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
        }
        if (type != SQLITE_TEXT) return std::nullopt;
        return std::string(ColumnText(st, 1));
    });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return false;
    BindKey(s.has, key);
    const int rc = sqlite3_step(s.has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("PlayerPrefs: could not read \"" + std::string(key) + "\": " + sqlite3_errmsg(s.db));
    sqlite3_reset(s.has);
    sqlite3_clear_bindings(s.has);
    return rc == SQLITE_ROW;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return false;
    BindKey(s.remove, key);
    return RunWrite(s, s.remove, "delete", key);
}

bool PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return false;
    return RunWrite(s, s.removeAll, "delete", "every key");
}

bool PlayerPrefs::Save() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s) || s.memoryOnly) return false;
    // Passive: never waits for readers in other processes; what it cannot fold now stays safe in the log.
    const int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY) return true;
    Log::Warning(std::string("PlayerPrefs: could not fold the write-ahead log: ") + sqlite3_errmsg(s.db));
    return false;
}

void PlayerPrefs::Close() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (s.db != nullptr) CloseLocked(s);
}

}  // namespace eng
