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
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Application.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::PlayerPrefs", [] { eng::PlayerPrefs::Close(); });

}  // namespace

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

// Pages that suit what the store holds. SQLite's own 4 KiB while that is a few hundred kilobytes:
// a commit writes the pages it changed, and a small change is one or two of them. 64 KiB once it
// holds more: a large text goes out in a few large pages for a fraction of the cost of many small
// ones (the save benchmark's large saves show it). Between the two marks a store keeps the pages it
// has, so one that grows and shrinks around a mark is not rebuilt back and forth.
constexpr int SmallPages = 4096;
constexpr int LargePages = 65536;
constexpr int64_t LargePagesFrom = 512 << 10;
constexpr int64_t SmallPagesBelow = 256 << 10;
// The log is folded into the file once it holds about this much.
constexpr int64_t CheckpointBytes = 16 << 20;

int PagesFor(int64_t held, int current) {
    if (held >= LargePagesFrom) return LargePages;
    if (held < SmallPagesBelow) return SmallPages;
    return current == LargePages ? LargePages : SmallPages;
}

// A stored row as the reads see it: the kind whose read takes it, and its value in that kind.
struct Cached {
    enum class Kind : uint8_t { Int, Float, String, None };   // None: the key is there, no read takes it
    Kind kind = Kind::None;
    int32_t i = 0;
    float f = 0.f;
    std::string s;
};

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using Values = std::unordered_map<std::string, Cached, KeyHash, std::equal_to<>>;

struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::filesystem::path folder;   // the save folder the open file lives in
    uint64_t folderVersion = 0;     // Application's version of it, 0 when it must be compared
    Values values;                  // every row of the file, as last committed
    int64_t held = 0;               // the bytes of their keys and values
    int pageSize = 0;               // the file's
    bool grown = false;             // moved to large pages this session, or tried to
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    bool memoryOnly = false;   // the file could not be opened: values last for the run only
    int64_t refused = 0;       // writes refused in a row; only the first is logged
    uint64_t revision = 1;     // moves with every change of `values`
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

// Rebuilds the store with pages of `pages` bytes when it has others (an earlier build made every
// store's 64 KiB). VACUUM changes the page size only under a rollback journal, and is itself atomic;
// when it cannot run now the store keeps working with the pages it has. The caller turns the log
// back on.
void UsePages(sqlite3* db, int pages) {
    if (QueryInt(db, "PRAGMA page_size") == pages) return;
    const std::string sql = "PRAGMA journal_mode=DELETE; PRAGMA page_size=" + std::to_string(pages) + "; VACUUM";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Log::Warning(std::string("PlayerPrefs: could not rebuild the store with its page size: ") + sqlite3_errmsg(db));
}

int64_t HeldBytes(std::string_view key, const Cached& value) {
    return static_cast<int64_t>(key.size() + (value.kind == Cached::Kind::String ? value.s.size() : sizeof(int64_t)));
}

int64_t HeldBytes(const Values& values) {
    int64_t held = 0;
    for (const auto& [key, value] : values) held += HeldBytes(key, value);
    return held;
}

// The row's value as the reads of its kind take it.
Cached FromRow(std::string_view kind, sqlite3_stmt* st, int col) {
    Cached out;
    const int type = sqlite3_column_type(st, col);
    if (kind == KindInt) {
        const int64_t v = sqlite3_column_int64(st, col);
        if (type == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
            out.kind = Cached::Kind::Int;
            out.i = static_cast<int32_t>(v);
        }
    } else if (kind == KindFloat) {
        // SQLite keeps no NaN (it binds as NULL); a NULL float reads back as NaN.
        if (type == SQLITE_FLOAT || type == SQLITE_NULL) {
            out.kind = Cached::Kind::Float;
            out.f = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                        : static_cast<float>(sqlite3_column_double(st, col));
        }
    } else if (kind == KindString) {
        if (type == SQLITE_BLOB) {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(st, col));
            out.kind = Cached::Kind::String;
            out.s.assign(data != nullptr ? data : "", static_cast<size_t>(sqlite3_column_bytes(st, col)));
        } else if (type == SQLITE_TEXT) {
            out.kind = Cached::Kind::String;
            out.s = ColumnText(st, col);
        }
    }
    return out;
}

// Every row of the file, for the reads to answer from.
OpenOutcome LoadValues(sqlite3* db, Values& values) {
    values.clear();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return FromCode(db, rc, "reading the values");
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Keys are exact bytes, NULs included.
        const auto* key = static_cast<const char*>(sqlite3_column_blob(st, 0));
        std::string name(key != nullptr ? key : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        values.insert_or_assign(std::move(name), FromRow(ColumnText(st, 1), st, 2));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        values.clear();
        return FromCode(db, rc, "reading the values");
    }
    return {};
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
        sqlite3_exec(db, ("PRAGMA page_size=" + std::to_string(SmallPages)).c_str(), nullptr, nullptr, nullptr);
        rc = sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", nullptr,
                          nullptr, nullptr);
        if (rc != SQLITE_OK) return FromCode(db, rc, "creating the table");
        return {};
    }
    if (!matches || count != std::size(ExpectedColumns))
        return {OpenResult::Unreadable, "the table prefs has another shape"};
    return {};
}

// The write-ahead log, synced commits, and when the log is folded into the file.
OpenOutcome UseLog(sqlite3* db) {
    std::vector<std::string> rows;
    int rc = QueryTexts(db, "PRAGMA journal_mode=WAL", rows);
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
    return {};
}

OpenOutcome Configure(sqlite3* db, Values& values) {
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
    OpenOutcome outcome = CheckTable(db);
    if (outcome.result == OpenResult::Ok) outcome = LoadValues(db, values);
    if (outcome.result != OpenResult::Ok) return outcome;
    UsePages(db, PagesFor(HeldBytes(values), QueryInt(db, "PRAGMA page_size")));
    outcome = UseLog(db);
    if (outcome.result != OpenResult::Ok) return outcome;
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

OpenOutcome OpenFile(const std::filesystem::path& file, sqlite3*& out, Values& values) {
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
    OpenOutcome outcome = Configure(db, values);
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

sqlite3* OpenStore(const std::filesystem::path& folder, bool& memoryOnly, Values& values) {
    memoryOnly = false;
    values.clear();
    const std::filesystem::path file = folder / PlayerPrefs::FileName;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    OpenOutcome outcome;
    sqlite3* db = nullptr;
    if (ec) {
        outcome = {OpenResult::Failed, "creating the folder: " + ec.message()};
    } else {
        outcome = OpenFile(file, db, values);
        if (outcome.result == OpenResult::Unreadable) {
            std::string error;
            if (auto moved = MoveAside(file, error)) {
                Log::Error("PlayerPrefs: " + file.string() + " could not be read (" + outcome.reason +
                           "); moved it aside to " + moved->string() + " and started a fresh store");
                outcome = OpenFile(file, db, values);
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
    for (sqlite3_stmt** st : {&s.upsert, &s.remove, &s.removeAll}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.folder.clear();
    s.folderVersion = 0;
    s.values.clear();
    s.held = 0;
    s.pageSize = 0;
    s.grown = false;
    s.memoryOnly = false;
    s.refused = 0;
    ++s.revision;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt*& st) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK) return true;
    Log::Error(std::string("PlayerPrefs: could not prepare a statement: ") + sqlite3_errmsg(db));
    return false;
}

// Opens on first use, and again when the save folder has changed since.
bool EnsureOpen(Store& s) {
    const uint64_t version = Application::PersistentDataPathVersion();
    if (s.db != nullptr && version != 0 && version == s.folderVersion) return true;
    const std::filesystem::path folder = Application::PersistentDataPath();
    if (s.db != nullptr && folder == s.folder) {
        s.folderVersion = version;
        return true;
    }
    if (s.db != nullptr) CloseLocked(s);
    s.db = OpenStore(folder, s.memoryOnly, s.values);
    ++s.revision;
    if (s.db == nullptr) return false;
    s.folder = folder;
    s.folderVersion = version;
    s.held = HeldBytes(s.values);
    s.pageSize = QueryInt(s.db, "PRAGMA page_size");
    const bool ok =
        // An existing row is changed in place: replacing it would delete and insert it again, and
        // so rewrite the key's index page too on every commit.
        Prepare(s.db,
                "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                s.upsert) &&
        Prepare(s.db, "DELETE FROM prefs WHERE key = ?1", s.remove) && Prepare(s.db, "DELETE FROM prefs", s.removeAll);
    if (!ok) CloseLocked(s);
    return ok;
}

void BindKey(sqlite3_stmt* st, std::string_view key) {
    sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Steps a write to completion; in autocommit mode the statement is its own transaction,
// committed (and synced, synchronous=FULL) before sqlite3_step returns. True when SQLite took it
// (in a store kept in memory only, that is not the file).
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
    return done;
}

// A store that has grown past the small pages' mark moves to large ones at once, after the write
// that took it there (which is committed already); one that shrinks keeps its pages until it is
// opened again.
void GrowPages(Store& s) {
    s.grown = true;   // once: a rebuild that cannot run now is not tried again on every write
    UsePages(s.db, LargePages);
    if (OpenOutcome log = UseLog(s.db); log.result != OpenResult::Ok) Log::Warning("PlayerPrefs: " + log.reason);
    s.pageSize = QueryInt(s.db, "PRAGMA page_size");
}

// Writes the row, then, once it is committed, the copy the reads answer from. True when it
// reached the file.
template <class BindValue>
bool Set(std::string_view key, std::string_view kind, Cached value, BindValue bindValue) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return false;
    BindKey(s.upsert, key);
    sqlite3_bind_text64(s.upsert, 2, kind.data(), kind.size(), SQLITE_STATIC, SQLITE_UTF8);
    bindValue(s.upsert);
    if (!RunWrite(s, s.upsert, "store", key)) return false;
    s.held += HeldBytes(key, value);
    if (auto it = s.values.find(key); it != s.values.end()) {
        s.held -= HeldBytes(key, it->second);
        it->second = std::move(value);
    } else {
        s.values.emplace(std::string(key), std::move(value));
    }
    ++s.revision;
    if (s.memoryOnly) return false;
    if (!s.grown && s.pageSize != LargePages && PagesFor(s.held, s.pageSize) == LargePages) GrowPages(s);
    return true;
}

// The value of `key` when its kind is `kind`, else `def`: from memory, never from the file.
template <class T, class Read>
T Get(std::string_view key, Cached::Kind kind, T def, Read read) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return def;
    const auto it = s.values.find(key);
    if (it == s.values.end() || it->second.kind != kind) return def;
    return read(it->second);
}

}  // namespace

bool PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    return Set(key, KindInt, Cached{Cached::Kind::Int, value, 0.f, {}},
               [value](sqlite3_stmt* st) { sqlite3_bind_int64(st, 3, value); });
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    // SQLite keeps no NaN (it binds as NULL); a NULL float reads back as NaN.
    return Set(key, KindFloat, Cached{Cached::Kind::Float, 0, value, {}}, [value](sqlite3_stmt* st) {
        if (std::isnan(value))
            sqlite3_bind_null(st, 3);
        else
            sqlite3_bind_double(st, 3, static_cast<double>(value));
    });
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    // Not copied: the text outlives the write, whose bindings are cleared before Set returns.
    return Set(key, KindString, Cached{Cached::Kind::String, 0, 0.f, std::string(value)}, [value](sqlite3_stmt* st) {
        sqlite3_bind_text64(st, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    });
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t def) {
    return Get<int32_t>(key, Cached::Kind::Int, def, [](const Cached& c) { return c.i; });
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
    return Get<float>(key, Cached::Kind::Float, def, [](const Cached& c) { return c.f; });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return Get<std::string>(key, Cached::Kind::String, std::string(def), [](const Cached& c) { return c.s; });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return EnsureOpen(s) && s.values.contains(key);
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return false;
    BindKey(s.remove, key);
    if (!RunWrite(s, s.remove, "delete", key)) return false;
    if (auto it = s.values.find(key); it != s.values.end()) {
        s.held -= HeldBytes(key, it->second);
        s.values.erase(it);
        ++s.revision;
    }
    return !s.memoryOnly;
}

bool PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return false;
    if (!RunWrite(s, s.removeAll, "delete", "every key")) return false;
    s.values.clear();
    s.held = 0;
    ++s.revision;
    return !s.memoryOnly;
}

uint64_t PlayerPrefs::Revision() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s);
    return s.revision;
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
