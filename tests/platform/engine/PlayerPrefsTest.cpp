/*
 * Exercises a key-value store kept in an SQLite file: typed round trips, durability, refused
 * writes, page sizes, the copy in memory, damaged files and threads. The store is static, so the
 * fixture closes it around each change to a test's own folder and captures the log. Close followed
 * by a read stands for a new session, because the next call opens the file again. RawDb looks at
 * the same file through its own connection, while InChild runs a body in another process. The
 * parameterized suites run one test body over a table of cases.
 */
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "tests/testmain/TestKit.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::InChild;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Every byte value, many times over: not valid UTF-8, with NULs and quotes in it.
std::string AllBytes(size_t size) {
    std::string s(size, '\0');
    // Each full run of 256 bytes holds every value once, because 7 and 256 share no factor, and i
    // / 256 shifts the next run by one. Index 0 gives 0, index 1 gives 7, and index 256 gives 1,
    // since 256 * 7 is 0 modulo 256.
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7 + i / 256) % 256);
    return s;
}

// A plain connection of the test's own, to see what is on disk.
class RawDb {
public:
    // The create flag lets a test build a store by hand before PlayerPrefs first opens it.
    explicit RawDb(const fs::path& file) { sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr); }
    ~RawDb() { sqlite3_close_v2(db); }
    // ASSERT_EQ returns from the function it stands in, so this must return void. A failure ends
    // Exec only; the calling test carries on.
    void Exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }
    // The first column of each row, as text ("<null>" for NULL).
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        // SQL that does not compile gives one "<error>" row, so it cannot be mistaken for a query
        // without rows.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return {"<error>"};
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The text is fetched before its byte count, so the count belongs to the text form of
            // the value. Building the string from pointer and length keeps NUL bytes inside a
            // value.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out.push_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, 0))) : "<null>");
        }
        // sqlite3_close_v2 keeps a connection alive until its last statement is finalized, so a
        // statement left here would hold the file open.
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db = nullptr;
};

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Noted before anything changes, so TearDown can put it back. The store is closed before
        // the path moves, so no connection from an earlier test is carried in.
        previous = Application::PersistentDataPath();
        PlayerPrefs::Close();
        Application::SetPersistentDataPath(dir.path());
        // Started last, so the counts leave out anything logged while the previous store closed.
        logs = LogCapture::Start();
    }
    void TearDown() override {
        logs->Stop();
        // The store has to let go of its file while the temporary folder member is still alive,
        // which it is until TearDown has returned.
        PlayerPrefs::Close();
        Application::SetPersistentDataPath(previous);
    }
    fs::path DbFile() const { return dir.path() / "prefs.db"; }
    // A name sorts before any longer name that starts with it, so a moved main file comes ahead of
    // its -shm and -wal companions. Tests rely on this when they take the first entry as the base
    // name.
    std::vector<fs::path> CorruptFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("prefs.db.corrupt-")) out.push_back(e.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    TempDir dir{"bm-prefs"};
    fs::path previous;
    std::shared_ptr<LogCapture> logs;
};

// ---- typed values ----

using Value = std::variant<int32_t, float, std::string>;

// The name becomes part of the gtest case name, so it must be unique in its table and use only
// characters gtest accepts there.
struct RoundTripCase {
    const char* name;
    Value value;
};

// gtest prints a parameter with this when a case fails, instead of dumping its bytes. It is found
// through the type's namespace, so it has to stay beside the struct.
std::ostream& operator<<(std::ostream& os, const RoundTripCase& c) { return os << c.name; }

// The variant holds one kind at a time, so one get_if answers non-null and one setter runs.
void Store(const std::string& key, const Value& v) {
    if (auto i = std::get_if<int32_t>(&v)) PlayerPrefs::SetInt(key, *i);
    if (auto f = std::get_if<float>(&v)) PlayerPrefs::SetFloat(key, *f);
    if (auto s = std::get_if<std::string>(&v)) PlayerPrefs::SetString(key, *s);
}

// Reads the value back as the kind it was stored as and compares bit for bit.
void ExpectStored(const std::string& key, const Value& v) {
    if (auto i = std::get_if<int32_t>(&v)) {
        // The default always differs from the expected value, because the xor flips some of its
        // bits: for 0 it is 23130. A read that fell back to the default would therefore fail.
        EXPECT_EQ(PlayerPrefs::GetInt(key, *i ^ 0x5a5a), *i) << key;
    }
    if (auto f = std::get_if<float>(&v)) {
        const float got = PlayerPrefs::GetFloat(key, 12345.f);
        // NaN is unequal even to itself, so it is checked for being NaN and its bits are not
        // compared.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got)) << key;
        } else {
            // Comparing bits tells -0.f from 0.f, which == takes as equal.
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(*f)) << key << " read " << got;
        }
    }
    if (auto s = std::get_if<std::string>(&v)) {
        // A string that reads back as "<default>" means the key was missing or held another kind.
        EXPECT_EQ(PlayerPrefs::GetString(key, "<default>"), *s) << key;
    }
}

class PlayerPrefsRoundTrip : public PlayerPrefsTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(PlayerPrefsRoundTrip, ReadsBackExactlyInThisAndTheNextSession) {
    const RoundTripCase& c = GetParam();
    Store("value", c.value);
    ExpectStored("value", c.value);
    // The first check may be answered from memory. After Close the same check depends on what the
    // file holds.
    PlayerPrefs::Close();
    ExpectStored("value", c.value);
    EXPECT_EQ(logs->Count(LogLevel::Error), 0);
}

// The table takes the edges of each type. SQLite turns a bound NaN into NULL, and PlayerPrefsRows
// shows that a float row holding NULL reads as NaN. The string with a NUL in it is built with its
// length, 12 (6 + 1 + 5), because the literal alone would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerPrefsRoundTrip,
    ::testing::Values(RoundTripCase{"IntZero", int32_t{0}}, RoundTripCase{"IntNegative", int32_t{-2468}},
                      RoundTripCase{"IntMax", std::numeric_limits<int32_t>::max()},
                      RoundTripCase{"IntMin", std::numeric_limits<int32_t>::min()},
                      RoundTripCase{"FloatTenth", 0.1f}, RoundTripCase{"FloatThird", 1.f / 3.f},
                      RoundTripCase{"FloatOne", 1.f},   // an integral value must not come back as an int
                      RoundTripCase{"FloatNegativeZero", -0.f},
                      RoundTripCase{"FloatMax", std::numeric_limits<float>::max()},
                      RoundTripCase{"FloatLowest", std::numeric_limits<float>::lowest()},
                      RoundTripCase{"FloatSmallestNormal", std::numeric_limits<float>::min()},
                      RoundTripCase{"FloatSmallestSubnormal", std::numeric_limits<float>::denorm_min()},
                      RoundTripCase{"FloatInfinity", std::numeric_limits<float>::infinity()},
                      RoundTripCase{"FloatNegativeInfinity", -std::numeric_limits<float>::infinity()},
                      RoundTripCase{"FloatNaN", std::numeric_limits<float>::quiet_NaN()},
                      RoundTripCase{"StringEmpty", std::string()},
                      RoundTripCase{"StringQuotes", std::string(R"(it's "quoted" ''; DROP TABLE prefs; --)")},
                      RoundTripCase{"StringUnicode", std::string("Tuftling \xE2\x98\x83 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x90\x89")},
                      RoundTripCase{"StringEmbeddedNul", std::string("before\0after", 12)},
                      RoundTripCase{"StringJson", std::string(R"({"version":"1.0","DataList":[]})")},
                      RoundTripCase{"StringAnyBytes", AllBytes(4096)}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, OneMegabyteTextRoundTrips) {
    const std::string big = AllBytes(1 << 20);
    PlayerPrefs::SetString("CollectionN", big);
    // Compared inside EXPECT_TRUE, so a failure does not print two strings of a megabyte each.
    EXPECT_TRUE(PlayerPrefs::GetString("CollectionN") == big);
    PlayerPrefs::Close();
    EXPECT_TRUE(PlayerPrefs::GetString("CollectionN") == big);
}

TEST_F(PlayerPrefsTest, KeysAreExactBytes) {
    PlayerPrefs::SetInt("Key", 1);
    PlayerPrefs::SetInt("key", 2);
    PlayerPrefs::SetInt("key'); --", 3);
    PlayerPrefs::SetInt(std::string("k\0a", 3), 4);
    // The length 3 keeps the NUL in the key. This key and the one before it differ only after the
    // NUL, so a store that cut keys there would merge them, and HasKey("k") below would find the
    // result.
    PlayerPrefs::SetInt(std::string("k\0b", 3), 5);
    PlayerPrefs::SetInt("", 6);
    EXPECT_EQ(PlayerPrefs::GetInt("Key"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("key"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("key'); --"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(std::string("k\0a", 3)), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(std::string("k\0b", 3)), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(""), 6);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

// ---- kinds ----

TEST_F(PlayerPrefsTest, ReadingAnotherKindGivesTheDefault) {
    PlayerPrefs::SetInt("int", 42);
    PlayerPrefs::SetFloat("float", 2.5f);
    // The text looks like a number, so GetInt answering -1 for it shows that a read does not
    // convert between kinds.
    PlayerPrefs::SetString("string", "7");
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "def"), "def");
    EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("float", "def"), "def");
    EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("string", -1.f), -1.f);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "def"), "def");
    // The defaults of the calls without one.
    EXPECT_EQ(PlayerPrefs::GetInt("string"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("string"), 0.f);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "");
}

TEST_F(PlayerPrefsTest, WritingAnotherKindReplacesTheSlot) {
    PlayerPrefs::SetInt("slot", 5);
    PlayerPrefs::SetString("slot", "five");
    EXPECT_EQ(PlayerPrefs::GetInt("slot", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("slot"), "five");
    PlayerPrefs::SetFloat("slot", 5.5f);
    EXPECT_EQ(PlayerPrefs::GetString("slot", "gone"), "gone");
    EXPECT_EQ(PlayerPrefs::GetFloat("slot"), 5.5f);
    // A single row of kind float shows that each write replaced the row before it, rather than
    // adding one row per kind.
    EXPECT_EQ(RawDb(DbFile()).Column("SELECT kind FROM prefs WHERE key = 'slot'"), std::vector<std::string>{"float"});
}

TEST_F(PlayerPrefsTest, RewritingAKeyCommitsOnlyThePageItsRowIsOn) {
    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::SetString("name", "Moss");
    const fs::path log = DbFile().string() + "-wal";
    // Measured once both rows exist, so the frames that inserted them are left out and the
    // difference covers the two rewrites alone. This needs the log not to be folded in between, so
    // the store must stay open until the size is read again.
    const auto before = fs::file_size(log);
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 2));
    EXPECT_TRUE(PlayerPrefs::SetFloat("coins", 2.5f));   // another kind is a rewrite of the row too
    // Two commits of one frame each: a page and its frame header; the key's index is left alone.
    EXPECT_EQ(fs::file_size(log) - before, 2u * (4096 + 24));
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetFloat("coins"), 2.5f);
    // Two rows for two keys: the rewrites of "coins" added none.
    EXPECT_EQ(RawDb(DbFile()).Column("SELECT count(*) FROM prefs"), std::vector<std::string>{"2"});
}

TEST_F(PlayerPrefsTest, HasKeyIgnoresKindAndDeletesRemove) {
    PlayerPrefs::SetInt("a", 1);
    // A zero value must still count as a stored key, which a check of the value rather than of the
    // row would miss.
    PlayerPrefs::SetFloat("b", 0.f);
    PlayerPrefs::SetString("c", "");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));
    EXPECT_FALSE(PlayerPrefs::HasKey("d"));

    PlayerPrefs::DeleteKey("b");
    // Deleting a key that is not there must leave the others as they are.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetFloat("b", 9.f), 9.f);
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    // The checks above may be answered from memory; after Close the same question shows that the
    // file was emptied too.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("after", 1);   // the store is usable after DeleteAll
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

// ---- durability ----

TEST_F(PlayerPrefsTest, FileHoldsEveryWriteWhenTheCallReturns) {
    PlayerPrefs::SetInt("coins", 120);
    PlayerPrefs::SetString("name", "Moss");
    {
        // Read behind the store's back while it is still open.
        RawDb raw(DbFile());
        // sqlite_master keeps the text of the CREATE statement, so this pins the wording as well
        // as the columns. Even a change of spacing in the store's statement makes it fail.
        EXPECT_EQ(raw.Column("SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
                  std::vector<std::string>{"CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"});
        // WAL mode is recorded in the database file, so a second connection reports the mode the
        // store chose.
        EXPECT_EQ(raw.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
        EXPECT_EQ(raw.Column("SELECT kind || ':' || value FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"int:120", "string:Moss"}));
    }
    PlayerPrefs::DeleteKey("coins");
    // Each temporary RawDb is a new connection, so it sees just what has been committed by then.
    EXPECT_EQ(RawDb(DbFile()).Column("SELECT key FROM prefs"), std::vector<std::string>{"name"});
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(RawDb(DbFile()).Column("SELECT key FROM prefs").empty());
}

TEST_F(PlayerPrefsTest, AnotherProcessSeesEveryValue) {
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetFloat("music", 0.75f);
    PlayerPrefs::SetString("device", "abc-123");
    PlayerPrefs::SetInt("dropped", 1);
    PlayerPrefs::DeleteKey("dropped");
    PlayerPrefs::Close();   // a connection must not be carried across fork

    // The child reports through its exit status, since a gtest failure recorded in its own memory
    // would not reach the parent. It also writes a key, so values are checked in both directions.
    const int status = InChild([] {
        const bool ok = PlayerPrefs::GetInt("level") == 3 && PlayerPrefs::GetFloat("music") == 0.75f &&
                        PlayerPrefs::GetString("device") == "abc-123" && !PlayerPrefs::HasKey("dropped");
        PlayerPrefs::SetInt("fromChild", 9);
        PlayerPrefs::Close();
        return ok ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("fromChild"), 9);
}

TEST_F(PlayerPrefsTest, KilledProcessLosesNothingItWasToldToStore) {
    PlayerPrefs::SetInt("old", 1);
    PlayerPrefs::SetString("erased", "x");
    PlayerPrefs::Close();
    // Much larger than a page of 4096 bytes, so this value spreads over about 49 of them and the
    // kill follows a commit of many pages.
    const std::string save = AllBytes(200000);

    const int status = InChild([&save] {
        PlayerPrefs::SetInt("coins", 500);
        PlayerPrefs::SetFloat("sfx", 0.3f);
        PlayerPrefs::SetString("CollectionN", save);
        PlayerPrefs::SetInt("old", 2);
        PlayerPrefs::DeleteKey("erased");
        std::raise(SIGKILL);   // no close, no checkpoint, no exit handlers
        // Reached only if the signal did not end the process; the parent would then fail on
        // WIFSIGNALED.
        return 3;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // This first read opens the store over the log the killed child left behind, so all the values
    // below went through SQLite's recovery.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500);
    EXPECT_EQ(PlayerPrefs::GetFloat("sfx"), 0.3f);
    EXPECT_TRUE(PlayerPrefs::GetString("CollectionN") == save);
    EXPECT_EQ(PlayerPrefs::GetInt("old"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("erased"));
    // A leftover log is normal after a kill and must not be taken for damage.
    EXPECT_TRUE(CorruptFiles().empty());
    EXPECT_EQ(logs->Count(LogLevel::Error), 0);
}

TEST_F(PlayerPrefsTest, AValueWrittenJustBeforeAKillIsThereAfterIt) {
    PlayerPrefs::SetString("CollectionN", "before");
    PlayerPrefs::Close();
    const int status = InChild([] {
        // Read first, so the copy in memory holds the old value when the new one is written.
        if (PlayerPrefs::GetString("CollectionN") != "before") return 1;
        // The parent prints the exit code when the child was not killed, so 1 means the old value
        // was not read, 2 that the write was refused, and 3 that the signal had no effect.
        if (!PlayerPrefs::SetString("CollectionN", "after the last write")) return 2;
        std::raise(SIGKILL);
        return 3;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(PlayerPrefs::GetString("CollectionN"), "after the last write");
    // Asked of the file directly, so the answer cannot come from the store's copy in memory.
    EXPECT_EQ(RawDb(DbFile()).Column("SELECT value FROM prefs WHERE key = 'CollectionN'"),
              std::vector<std::string>{"after the last write"});
    EXPECT_EQ(logs->Count(LogLevel::Error), 0);
}

TEST_F(PlayerPrefsTest, SaveFoldsTheLogIntoTheFile) {
    PlayerPrefs::SetString("k", "v");
    PlayerPrefs::Save();
    // After the fold the main file alone holds the value.
    const fs::path copy = dir.path() / "copy.db";
    // Only the main file is copied, without its -wal, so a value still waiting in the log would be
    // missing from the copy.
    fs::copy_file(DbFile(), copy);
    EXPECT_EQ(RawDb(copy).Column("SELECT value FROM prefs"), std::vector<std::string>{"v"});
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
}

TEST_F(PlayerPrefsTest, MissingSaveFolderIsCreated) {
    // Two levels are missing, so creating just the last folder would not be enough.
    const fs::path nested = dir.path() / "deep" / "er";
    Application::SetPersistentDataPath(nested);
    PlayerPrefs::SetInt("x", 1);
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.db"));
}

TEST_F(PlayerPrefsTest, ChangedSaveFolderIsFollowed) {
    PlayerPrefs::SetInt("x", 1);
    TempDir other{"bm-prefs"};
    Application::SetPersistentDataPath(other.path());
    // No Close comes before this call: the store has to notice by itself that the folder changed,
    // and must not answer from the values of the old one.
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    PlayerPrefs::SetInt("x", 2);
    Application::SetPersistentDataPath(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    PlayerPrefs::Close();
    Application::SetPersistentDataPath(other.path());
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 2);
    // Closed and pointed back before the second folder goes out of scope at the end of the body,
    // so TearDown finds the store on the fixture's own folder.
    PlayerPrefs::Close();
    Application::SetPersistentDataPath(dir.path());
}

TEST_F(PlayerPrefsTest, UnusableSaveFolderKeepsValuesForTheRunAndSaysSo) {
    const fs::path notAFolder = dir.path() / "occupied";
    // With a regular file at this path no folder can be made there, so the store has nowhere to
    // put its database.
    WriteFile(notAFolder, "a file where the save folder should be");
    Application::SetPersistentDataPath(notAFolder);
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
    // One error covers both the write and the read; it is not repeated with each call.
    EXPECT_EQ(logs->Count(LogLevel::Error, "in memory only"), 1);
    EXPECT_EQ(ReadFile(notAFolder), "a file where the save folder should be");
}

TEST_F(PlayerPrefsTest, StoreThatCannotBeOpenedIsNotMovedAside) {
    // A folder in the file's place is not a damaged store: it is left where it is.
    fs::create_directories(DbFile() / "inside");
    // SQLite cannot open a folder as a database, so this store lives in memory. The failure to
    // open must be told apart from a file that opens but is damaged, which would be moved aside.
    PlayerPrefs::SetString("k", "v");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
    EXPECT_TRUE(CorruptFiles().empty());
    EXPECT_TRUE(fs::is_directory(DbFile() / "inside"));
    EXPECT_EQ(logs->Count(LogLevel::Error, "in memory only"), 1);
}

// ---- refused writes ----

TEST_F(PlayerPrefsTest, WritesOnAFullDiskAnswerFalseKeepWhatWasStoredAndLogOnceUntilOneSucceeds) {
    // Stored while there is still room; these are the values the refused calls below must leave
    // alone.
    ASSERT_TRUE(PlayerPrefs::SetString("save", "old"));
    ASSERT_TRUE(PlayerPrefs::SetInt("coins", 1));
    {
        // Writes are refused while this object is in scope and go through again after the block.
        test::FullDisk full;
        EXPECT_FALSE(PlayerPrefs::SetString("save", AllBytes(300000)));
        EXPECT_FALSE(PlayerPrefs::SetInt("coins", 2));
        EXPECT_FALSE(PlayerPrefs::SetFloat("music", 0.5f));
        EXPECT_FALSE(PlayerPrefs::DeleteKey("coins"));
        EXPECT_FALSE(PlayerPrefs::DeleteAll());
        // Reads are answered from memory, so a refused write or delete must leave that copy
        // unchanged too. If it did not, the run would show values that the next session does not
        // have.
        EXPECT_EQ(PlayerPrefs::GetString("save"), "old");
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("music"));
    }
    EXPECT_EQ(logs->Count(LogLevel::Error, "could not store \"save\""), 1);
    // Five calls were refused, but only the first, for "save", is logged. The log speaks again
    // once a write succeeds.
    EXPECT_EQ(logs->Count(LogLevel::Error), 1);

    EXPECT_TRUE(PlayerPrefs::SetString("save", "new"));
    // The five are the three setters, DeleteKey and DeleteAll, so refused deletes count as well.
    EXPECT_EQ(logs->Count(LogLevel::Log, "writes reach the file again after 5 refused"), 1);
    // Reopened to check that the file agrees: the last good write is there, and the refused change
    // and deletes of "coins" left no trace.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetString("save"), "new");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
    EXPECT_TRUE(CorruptFiles().empty());
}

TEST_F(PlayerPrefsTest, AWriteWhileAnotherConnectionHoldsTheWriteLockAnswersFalse) {
    ASSERT_TRUE(PlayerPrefs::SetString("save", "old"));
    {
        RawDb other(DbFile());
        // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. In WAL mode
        // others can still read, so only the store's write is held up.
        other.Exec("BEGIN IMMEDIATE");
        EXPECT_FALSE(PlayerPrefs::SetString("save", "new"));   // after the store's busy wait
        EXPECT_EQ(PlayerPrefs::GetString("save"), "old");
    }   // closing the other connection rolls its transaction back
    EXPECT_EQ(logs->Count(LogLevel::Error, "could not store \"save\""), 1);
    EXPECT_TRUE(PlayerPrefs::SetString("save", "new"));
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetString("save"), "new");
}

// Readers keep what they made of a value until the revision moves: it must move with every change
// a read could see, and only then.
TEST_F(PlayerPrefsTest, TheRevisionMovesWithEveryChangeAReadCanSeeAndOnlyThen) {
    uint64_t last = PlayerPrefs::Revision();
    // Compares with the revision seen by the previous call and then remembers the new one, so each
    // check covers just the steps since the last check. A step that is not followed by a call is
    // counted in the next one.
    const auto moved = [&last] {
        const uint64_t now = PlayerPrefs::Revision();
        const bool changed = now != last;
        last = now;
        return changed;
    };
    ASSERT_TRUE(PlayerPrefs::SetString("save", "old"));
    EXPECT_TRUE(moved()) << "a write";
    EXPECT_EQ(PlayerPrefs::GetString("save"), "old");
    EXPECT_TRUE(PlayerPrefs::HasKey("save"));
    EXPECT_FALSE(moved()) << "reads";
    // The delete answers true, since the key is absent as asked, yet no read could see a
    // difference.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("absent"));
    EXPECT_FALSE(moved()) << "deleting a key that is not there";
    {
        RawDb other(DbFile());
        other.Exec("BEGIN IMMEDIATE");
        EXPECT_FALSE(PlayerPrefs::SetString("save", "new"));
        EXPECT_FALSE(moved()) << "a refused write";
    }
    ASSERT_TRUE(PlayerPrefs::SetInt("save", 3));
    EXPECT_TRUE(moved()) << "a write of another kind";
    ASSERT_TRUE(PlayerPrefs::DeleteKey("save"));
    EXPECT_TRUE(moved()) << "a delete";
    ASSERT_TRUE(PlayerPrefs::SetInt("n", 1));
    // The answer is dropped on purpose: the call takes in the SetInt above, so the next check sees
    // DeleteAll alone.
    moved();
    ASSERT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_TRUE(moved()) << "deleting every key";
    PlayerPrefs::Close();
    // The rows are the same as before, but a closed file may be changed by others, so readers must
    // not keep what they made of it.
    EXPECT_TRUE(moved()) << "the file closed and opened again";
    TempDir other{"bm-prefs"};
    Application::SetPersistentDataPath(other.path());
    EXPECT_TRUE(moved()) << "another save folder";
    // Asking again with nothing in between must not move it, or readers would never be able to
    // keep a value.
    EXPECT_FALSE(moved());
    PlayerPrefs::Close();
    Application::SetPersistentDataPath(dir.path());
}

TEST_F(PlayerPrefsTest, AStoreKeptInMemoryAnswersThatNothingReachedTheFile) {
    fs::create_directories(DbFile() / "inside");
    // False means here that the value is not on disk, not that it was dropped. A store that did
    // open differs: there a refused write leaves the old value in memory.
    EXPECT_FALSE(PlayerPrefs::SetInt("coins", 3));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);   // still there for the run
    EXPECT_FALSE(PlayerPrefs::DeleteKey("coins"));
    EXPECT_FALSE(PlayerPrefs::Save());
}

// ---- page size ----

struct PageCase {
    const char* name;
    int pageSize;         // of the store as an earlier build (or another tool) left it
    int savedBytes;       // the size of the save it holds
    const char* opened;   // its page size once the store has opened it
};

std::ostream& operator<<(std::ostream& os, const PageCase& c) { return os << c.name; }

class PlayerPrefsPages : public PlayerPrefsTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PlayerPrefsPages, AStoreMadeWithOtherPagesKeepsItsValuesAndGetsThePagesItsSizeSuits) {
    const PageCase& c = GetParam();
    // Letters only, so the text can be pasted between SQL quotes below without escaping.
    const std::string save(static_cast<size_t>(c.savedBytes), 's');
    {
        RawDb raw(DbFile());
        // The page size has to be set before the first table is written and before WAL mode is
        // turned on, because SQLite does not change it for a database in WAL mode.
        raw.Exec("PRAGMA page_size=" + std::to_string(c.pageSize));
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        raw.Exec("PRAGMA journal_mode=WAL");
        raw.Exec("INSERT INTO prefs VALUES('coins', 'int', 12), ('name', 'string', 'Moss'), "
                 "('CollectionN', 'string', '" + save + "')");
        ASSERT_EQ(raw.Column("PRAGMA page_size"), std::vector<std::string>{std::to_string(c.pageSize)});
    }
    // The first call opens the store, and any change of page size happens within it, so the reads
    // that follow see rows that were carried over.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Moss");
    EXPECT_TRUE(PlayerPrefs::GetString("CollectionN") == save);
    // A write after the change shows that the store still accepts them, and the reopening below
    // shows that this one was kept.
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 13));
    {
        RawDb raw(DbFile());
        EXPECT_EQ(raw.Column("PRAGMA page_size"), std::vector<std::string>{c.opened});
        EXPECT_EQ(raw.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
        EXPECT_EQ(raw.Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 13);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Moss");
    EXPECT_TRUE(PlayerPrefs::GetString("CollectionN") == save);
    EXPECT_EQ(logs->Count(LogLevel::Error), 0);
    // Changing the pages is ordinary work and must not be logged as a warning.
    EXPECT_EQ(logs->Count(LogLevel::Warning), 0);
}

// The 300000-byte save keeps pages of 65536 when it has them, but from 1024 it goes to 4096 and
// not to 65536. Large pages are thus taken up at a size above 300000 bytes and given up at one
// below it, and a save in between is not rebuilt back and forth. The ends are clear: 7000 bytes
// gives 4096 and 600000 gives 65536.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerPrefsPages,
    ::testing::Values(PageCase{"SmallSaveInTheLargePagesOfAnEarlierBuild", 65536, 7000, "4096"},
                      PageCase{"SmallSaveInTinyPages", 1024, 7000, "4096"},
                      PageCase{"LargeSaveInSmallPages", 4096, 600000, "65536"},
                      PageCase{"MiddlingSaveKeepsLargePages", 65536, 300000, "65536"},
                      PageCase{"MiddlingSaveInTinyPages", 1024, 300000, "4096"}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, ANewStoreUsesSqlitesDefaultPagesAndMovesToLargeOnesOnlyOnceItHoldsAFewHundredKilobytes) {
    // A new connection for each question, so the answer comes from the file as it is now and not
    // from an earlier view of it.
    auto pages = [this] { return RawDb(DbFile()).Column("PRAGMA page_size"); };
    EXPECT_TRUE(PlayerPrefs::SetInt("x", 1));
    EXPECT_EQ(pages(), std::vector<std::string>{"4096"});
    EXPECT_TRUE(PlayerPrefs::SetString("CollectionN", AllBytes(400000)));
    EXPECT_EQ(pages(), std::vector<std::string>{"4096"});
    EXPECT_TRUE(PlayerPrefs::SetString("CollectionN", AllBytes(700000)));   // the write that passes the mark
    EXPECT_EQ(pages(), std::vector<std::string>{"65536"});
    // The cast makes length() count bytes. On text it would count characters and stop at the first
    // NUL, which this value contains.
    EXPECT_TRUE(RawDb(DbFile()).Column("SELECT length(CAST(value AS BLOB)) FROM prefs WHERE key = 'CollectionN'") ==
                std::vector<std::string>{"700000"});
    // Growing happens at the write that passes the mark, but a smaller value does not shrink the
    // pages at once; that waits for the next open.
    EXPECT_TRUE(PlayerPrefs::SetString("CollectionN", "small again"));
    EXPECT_EQ(pages(), std::vector<std::string>{"65536"});   // until the store opens again
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetString("CollectionN"), "small again");
    EXPECT_EQ(pages(), std::vector<std::string>{"4096"});
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    EXPECT_EQ(logs->Count(LogLevel::Warning), 0);
}

// ---- the copy in memory ----

// Counts the statements every connection opened from now on runs, the store's among them.
class StatementCounter {
public:
    StatementCounter() {
        // The count is shared by the whole process, so each counter starts it again from zero.
        Count() = 0;
        // SQLite takes an entry point as a plain void (*)() and calls it with the arguments Trace
        // declares, so the cast is part of how this function is used.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Trace));
    }
    // Stops the tracing of connections opened later. One that is already open keeps its callback
    // after the counter is gone, which works because the callback touches only a static count.
    ~StatementCounter() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Trace)); }
    static int64_t& Count() {
        static int64_t n = 0;
        return n;
    }

private:
    static int OnStatement(unsigned, void*, void*, void*) {
        ++Count();
        return 0;
    }
    // Runs inside the opening of each new connection, so the statements of the store's own setup
    // are counted too. It must answer SQLITE_OK, because an error here would make the open fail.
    static int Trace(sqlite3* db, const char**, const sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &OnStatement, nullptr);
        return SQLITE_OK;
    }
};

TEST_F(PlayerPrefsTest, ReadsRunNoStatementWhileEveryWriteRunsOne) {
    PlayerPrefs::SetInt("coins", 5);
    PlayerPrefs::SetString("CollectionN", AllBytes(50000));
    // Tracing is attached when a connection opens, so the store has to be closed before the
    // counter is made; a connection already open would not be counted.
    PlayerPrefs::Close();
    StatementCounter counter;
    ASSERT_EQ(PlayerPrefs::GetInt("coins"), 5);   // the open reads the file once
    // Taken after the open, whose own statements are not the subject here.
    const int64_t afterOpen = StatementCounter::Count();
    // Mixes hits, a read of the wrong kind and a missing key, because an absent key too must be
    // answered without asking the file.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
        EXPECT_EQ(PlayerPrefs::GetFloat("coins", -1.f), -1.f);
        EXPECT_TRUE(PlayerPrefs::HasKey("CollectionN"));
        EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
        EXPECT_EQ(PlayerPrefs::GetString("CollectionN").size(), 50000u);
    }
    EXPECT_EQ(StatementCounter::Count(), afterOpen);
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 6));
    EXPECT_TRUE(PlayerPrefs::DeleteKey("CollectionN"));
    // One statement for the write and one for the delete. A BEGIN and COMMIT around either would
    // be traced as statements of their own and raise the count.
    EXPECT_EQ(StatementCounter::Count(), afterOpen + 2);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 6);
    EXPECT_FALSE(PlayerPrefs::HasKey("CollectionN"));
}

// Rows another build (or a hand) left: the reads from memory answer as the file's rows read.
struct RowCase {
    const char* name;
    const char* insert;   // the row's kind and value, as SQL
    // An empty optional means that a read of this kind must give the caller's default.
    std::optional<int32_t> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
};

std::ostream& operator<<(std::ostream& os, const RowCase& c) { return os << c.name; }

class PlayerPrefsRows : public PlayerPrefsTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PlayerPrefsRows, ReadBackAsTheirKindAndValueSay) {
    const RowCase& c = GetParam();
    {
        // The block closes this connection before the store opens the file.
        RawDb raw(DbFile());
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        raw.Exec(std::string("INSERT INTO prefs VALUES('k', ") + c.insert + ")");
    }
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
    // No row in the table holds -7, so getting it back means the default was used.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -7), c.asInt.value_or(-7));
    const float f = PlayerPrefs::GetFloat("k", -7.f);
    // EXPECT_EQ would fail on NaN even when the read is right.
    if (c.asFloat && std::isnan(*c.asFloat)) EXPECT_TRUE(std::isnan(f));
    else EXPECT_EQ(f, c.asFloat.value_or(-7.f));
    EXPECT_EQ(PlayerPrefs::GetString("k", "def"), c.asString.value_or("def"));
    EXPECT_EQ(logs->Count(LogLevel::Error), 0);
}

// A read succeeds only if the kind and the type SQLite holds both fit. The value column has no
// declared type, so SQLite keeps '42' as text and 3 as an integer, and neither is converted.
// 4294967296 is 2 to the power of 32, which would wrap to 0 in an int32_t; the default is expected
// instead. Text held as bytes still reads as a string.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerPrefsRows,
    ::testing::Values(RowCase{"Int", "'int', 42", 42, std::nullopt, std::nullopt},
                      RowCase{"IntOutOfRange", "'int', 4294967296", std::nullopt, std::nullopt, std::nullopt},
                      RowCase{"IntHeldAsText", "'int', '42'", std::nullopt, std::nullopt, std::nullopt},
                      RowCase{"Float", "'float', 2.5", std::nullopt, 2.5f, std::nullopt},
                      RowCase{"FloatNull", "'float', NULL", std::nullopt, std::numeric_limits<float>::quiet_NaN(), std::nullopt},
                      RowCase{"FloatHeldAsInteger", "'float', 3", std::nullopt, std::nullopt, std::nullopt},
                      RowCase{"String", "'string', 'Moss'", std::nullopt, std::nullopt, std::string("Moss")},
                      RowCase{"StringHeldAsBytes", "'string', x'4d6f007373'", std::nullopt, std::nullopt, std::string("Mo\0ss", 5)},
                      RowCase{"StringHeldAsNumber", "'string', 12", std::nullopt, std::nullopt, std::nullopt},
                      RowCase{"UnknownKind", "'bool', 1", std::nullopt, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// ---- unreadable stores ----

struct CorruptCase {
    const char* name;
    // Puts an unreadable store at the given path; it runs before PlayerPrefs opens the file.
    void (*make)(const fs::path& file);
};

std::ostream& operator<<(std::ostream& os, const CorruptCase& c) { return os << c.name; }

// An SQLite file starts with a fixed header, which this text lacks.
void MakeGarbage(const fs::path& file) { WriteFile(file, "this is not a database, only a text that happens to sit here\n"); }

// A sound database whose table has no kind column, so only a look at the table's shape can reject
// it.
void MakeWrongShape(const fs::path& file) {
    RawDb raw(file);
    raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
    raw.Exec("INSERT INTO prefs VALUES('coins', '12')");
}

void MakeDamagedPages(const fs::path& file) {
    {
        RawDb raw(file);
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        // 2000 rows with values padded to 200 digits make about 400000 bytes, enough to reach well
        // past the range overwritten below.
        raw.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                 "INSERT INTO prefs SELECT 'key' || i, 'string', printf('%0200d', i) FROM n");
    }
    // Scribble over the middle of the file, leaving the header intact.
    std::string bytes = ReadFile(file);
    // Keeps the loop below inside the string, whose last written index is 24575.
    ASSERT_GT(bytes.size(), 40000u);
    // With SQLite's default pages of 4096 bytes this covers four whole pages, from the third to
    // the sixth. The first page, which holds the header and the table definitions, stays readable.
    for (size_t i = 8192; i < 24576; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    WriteFile(file, bytes);
}

// The index of the keys names a key the table does not hold: every page is well formed, so only the
// whole check sees it, and a lookup by that key would find a row stored under another.
void MakeIndexDisagree(const fs::path& file) {
    {
        RawDb raw(file);
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        raw.Exec("INSERT INTO prefs VALUES('coins', 'int', 12), ('gems', 'int', 3)");
    }
    ASSERT_TRUE(test::BreakKeyIndex(file, "coins"));
    RawDb raw(file);
    // Both checks run here to prove that the damage is of the intended kind: quick_check does not
    // match index entries with table rows, while integrity_check does.
    ASSERT_EQ(raw.Column("PRAGMA quick_check"), std::vector<std::string>{"ok"});
    ASSERT_NE(raw.Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

// "prefs.db.corrupt-" and a UTC stamp such as 20261230T051500Z.
bool IsCorruptName(const std::string& name) {
    const std::string prefix = "prefs.db.corrupt-";
    // substr throws when its start lies past the end, so the start is capped at the name's length.
    // A name that is too short gives an empty stamp, which the size test below turns down.
    const std::string stamp = name.substr(std::min(name.size(), prefix.size()));
    // The size is tested before the stamp is indexed, so positions 8 and 15 exist. In
    // 20261230T051500Z the date fills 0 to 7, T is at 8, the time fills 9 to 14 and Z is at 15.
    if (!name.starts_with(prefix) || stamp.size() != 16 || stamp[8] != 'T' || stamp[15] != 'Z') return false;
    // The form is checked, not whether the digits make a real date.
    for (size_t i = 0; i < 15; ++i)
        if (i != 8 && (stamp[i] < '0' || stamp[i] > '9')) return false;
    return true;
}

class PlayerPrefsCorrupt : public PlayerPrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PlayerPrefsCorrupt, IsMovedAsideLoggedAndReplacedByAFreshStore) {
    GetParam().make(DbFile());
    // Read before the store touches the file, so the moved copy can be compared with what was
    // there at first.
    const std::string original = ReadFile(DbFile());
    ASSERT_FALSE(original.empty());

    // This first call opens the store and so sets off the move. The answer is the default even for
    // the cases whose file holds a row for "coins".
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);

    const auto moved = CorruptFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(IsCorruptName(moved[0].filename().string())) << moved[0];
    EXPECT_TRUE(ReadFile(moved[0]) == original) << "the moved file differs from the one found";
    // The message has to name the moved file, so that a reader of the log can find it.
    EXPECT_EQ(logs->Count(LogLevel::Error, moved[0].string()), 1);
    EXPECT_EQ(logs->Count(LogLevel::Error), 1);

    PlayerPrefs::SetInt("coins", 5);
    // A second session must accept the fresh store: there is still one moved file and one error.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_EQ(CorruptFiles().size(), 1u);
    EXPECT_EQ(logs->Count(LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerPrefsCorrupt,
                         ::testing::Values(CorruptCase{"NotASqliteFile", MakeGarbage},
                                           CorruptCase{"WrongTableShape", MakeWrongShape},
                                           CorruptCase{"DamagedPages", MakeDamagedPages},
                                           CorruptCase{"TableAndIndexDisagree", MakeIndexDisagree}),
                         [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, JournalFilesMoveWithTheUnreadableStore) {
    MakeGarbage(DbFile());
    // SQLite looks for the log and its index beside the database under these fixed names. Left
    // behind, they would be taken for part of the fresh store.
    WriteFile(dir.path() / "prefs.db-wal", "garbage log");
    WriteFile(dir.path() / "prefs.db-shm", "garbage index");
    const std::string original = ReadFile(DbFile());

    PlayerPrefs::SetString("fresh", "yes");

    std::vector<fs::path> moved = CorruptFiles();
    ASSERT_EQ(moved.size(), 3u);
    const std::string base = moved[0].string();   // sorted: the main file first
    // The suffix follows the whole new name, stamp included, so SQLite would still find both files
    // beside the moved database.
    EXPECT_EQ(moved[1].string(), base + "-shm");
    EXPECT_EQ(moved[2].string(), base + "-wal");
    EXPECT_TRUE(ReadFile(base) == original);
    EXPECT_TRUE(ReadFile(base + "-wal") == "garbage log");
    EXPECT_TRUE(ReadFile(base + "-shm") == "garbage index");
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetString("fresh"), "yes");
}

TEST_F(PlayerPrefsTest, UnreadableStoreKeepsItsUnfoldedLog) {
    // A store of another shape whose last writes are still only in its -wal file.
    {
        const fs::path side = dir.path() / "side.db";
        RawDb raw(side);
        raw.Exec("PRAGMA journal_mode=WAL");
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
        raw.Exec("INSERT INTO prefs VALUES('coins', '12')");
        // Copied while the connection is still open, because closing the last one folds the log
        // into the main file and removes it. The rows would then no longer be only in the -wal
        // copy.
        fs::copy_file(side, DbFile());
        fs::copy_file(dir.path() / "side.db-wal", dir.path() / "prefs.db-wal");
    }
    fs::remove(dir.path() / "side.db");
    const std::string mainBytes = ReadFile(DbFile());
    const std::string walBytes = ReadFile(dir.path() / "prefs.db-wal");
    ASSERT_FALSE(walBytes.empty());

    // The table has no kind column, so the store rejects the file and starts a fresh one without
    // "coins".
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));

    const auto moved = CorruptFiles();
    // At least two, since a -shm file may have been moved along with the pair.
    ASSERT_GE(moved.size(), 2u);
    const std::string base = moved[0].string();
    // Opening a database for writing can fold its log, so this shows that the store inspected the
    // file without changing it.
    EXPECT_TRUE(ReadFile(base) == mainBytes) << "the main file was changed before it was moved";
    EXPECT_TRUE(ReadFile(base + "-wal") == walBytes) << "the log was folded or changed before it was moved";
    // The moved pair still holds what the old store had.
    EXPECT_EQ(RawDb(base).Column("SELECT value FROM prefs WHERE key = 'coins'"), std::vector<std::string>{"12"});
}

TEST_F(PlayerPrefsTest, EveryUnreadableCopyIsKept) {
    // Twice within the same second the second copy gets a counter, never overwriting the first.
    for (const char* text : {"first broken file", "second broken file", "third broken file"}) {
        // Overwrites the fresh store that the pass before left in place, so every pass finds a
        // broken file.
        WriteFile(DbFile(), text);
        // The answer does not matter; the call is there to make the store open the file and move
        // it aside.
        PlayerPrefs::HasKey("x");
        // Without this the next pass would go on with the open store and never look at the new
        // file.
        PlayerPrefs::Close();
    }
    const auto moved = CorruptFiles();
    ASSERT_EQ(moved.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& f : moved) contents.push_back(ReadFile(f));
    // Sorted by content, so the check does not depend on how names with a counter sort against
    // those without.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file", "third broken file"}));
    EXPECT_EQ(logs->Count(LogLevel::Error, "prefs.db.corrupt-"), 3);
}

// ---- threads ----

TEST_F(PlayerPrefsTest, TwoWriterThreadsLoseNothing) {
    // Being constexpr, it can be read inside the lambdas below without a capture.
    constexpr int PerThread = 150;
    auto writer = [](char tag) {
        for (int i = 0; i < PerThread; ++i) {
            const std::string key = std::string(1, tag) + std::to_string(i);
            PlayerPrefs::SetInt(key, i);
            PlayerPrefs::SetString(key + "s", key);
            // Both writers use this one key, while their other keys differ by the tag, so the
            // store is tested with writes to the same row and to separate rows.
            PlayerPrefs::SetInt("shared", i);
        }
    };
    // The answers depend on timing and are dropped; this thread makes reads overlap the writes.
    std::thread reader([] {
        for (int i = 0; i < PerThread; ++i) PlayerPrefs::HasKey("a" + std::to_string(i));
    });
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    reader.join();

    // Makes the checks below read what reached the file, after all three threads have ended.
    PlayerPrefs::Close();
    for (char tag : {'a', 'b'}) {
        for (int i = 0; i < PerThread; ++i) {
            const std::string key = std::string(1, tag) + std::to_string(i);
            ASSERT_EQ(PlayerPrefs::GetInt(key, -1), i) << key;
            ASSERT_EQ(PlayerPrefs::GetString(key + "s"), key);
        }
    }
    // Each writer stores 149 last, so that is the final value whichever of them finishes second.
    EXPECT_EQ(PlayerPrefs::GetInt("shared"), PerThread - 1);
    // Two writers with two keys of their own for each of 150 rounds make 600 rows, and "shared"
    // makes 601.
    EXPECT_EQ(RawDb(DbFile()).Column("SELECT count(*) FROM prefs"),
              std::vector<std::string>{std::to_string(4 * PerThread + 1)});
    EXPECT_EQ(logs->Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace eng
