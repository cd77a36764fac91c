/*
 * Drives the save store through its public calls and compares the exact text it leaves in the
 * preferences. A write changes a list in memory, marks it dirty and starts a three-second timer;
 * the timer's expiry, an explicit save or a backup turns the list into text and stores it, and a
 * refused store leaves the list dirty for another try. Tests move the clock by hand with
 * AdvanceMs, so the timing checks are exact to the millisecond. Restart stands for a new run of
 * the game: state in memory goes, stored text stays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "framework/save/SaveManagerInitializator.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bm::test {
namespace {

using eng::LogLevel;
using eng::PlayerPrefs;

// Builds one list element in the exact form the store writes: the value first, then IdVariable,
// without spaces. `value` is inserted as it is, so text with quotes or control characters must be
// passed already escaped.
std::string Entry(const std::string& value, const std::string& id) {
    return "{\"value\":\"" + value + "\",\"IdVariable\":\"" + id + "\"}";
}

// ---- start-up ------------------------------------------------------------------------------

using SaveStartUp = SaveTest;

TEST_F(SaveStartUp, FirstStartStoresEmptyListAtOnceAndIsClean) {
    ASSERT_FALSE(PlayerPrefs::HasKey("CollectionN"));
    SaveManager::Initialize();
    EXPECT_TRUE(SaveManager::Initialized());
    EXPECT_TRUE(SaveManager::CollectionPlayerPrefExist());
    EXPECT_EQ(Stored(), "[]");
    EXPECT_FALSE(SaveController::IsDirty());
    EXPECT_FALSE(SaveController::TimerRunning());
    // The store of the empty list counts as a write-back, which is why later tests take the count
    // after start-up as their baseline.
    EXPECT_EQ(SaveManager::WriteBackCount(), 1u);
}

TEST_F(SaveStartUp, AnyUseStartsTheStoreAndRaisesDeserializeOnce) {
    // Nothing has called Initialize yet, so this read must start the store itself. With no stored
    // entry it answers 7, the default of Days in the test definitions.
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 7);
    EXPECT_TRUE(SaveManager::Initialized());
    int raised = 0;
    SaveManager::OnDeserializeSave().Add([&] { ++raised; });
    SaveManager::Initialize();   // started already: nothing happens again
    EXPECT_EQ(raised, 0);
    // Unlike Initialize, an explicit Deserialize reads the save again on a running store, so the
    // listener hears it.
    SaveManager::Deserialize();
    EXPECT_EQ(raised, 1);
}

TEST_F(SaveStartUp, UnreadableSaveIsKeptBeforeAnythingOverwritesItAndTheGameStarts) {
    // The text stops in the middle of an array, as a half-written save would.
    PlayerPrefs::SetString("CollectionN", "{\"oops\": [1, 2");
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 7);
    EXPECT_EQ(PlayerPrefs::GetString(SaveManager::CorruptCollectionKey), "{\"oops\": [1, 2");
    EXPECT_EQ(log->Count(LogLevel::Error, "is not a readable list; its text is kept under \"CollectionN.corrupt\""), 1);
    // The empty list replaces the broken text during start-up, so the copy checked above has to be
    // made before that store.
    EXPECT_EQ(Stored(), "[]");
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 9);
    SaveManager::Serialize();
    EXPECT_EQ(Stored(), "[" + Entry("9", ids::Days) + "]");

    // A second broken save later does not replace the first kept copy.
    Restart();
    // The text is planted after Restart and before the first use, so the next start-up is what
    // reads it.
    PlayerPrefs::SetString("CollectionN", "not json at all");
    SaveManager::Initialize();
    // The first copy keeps its key and the later one gets a numbered key, so neither broken text
    // is lost.
    EXPECT_EQ(PlayerPrefs::GetString("CollectionN.corrupt"), "{\"oops\": [1, 2");
    EXPECT_EQ(PlayerPrefs::GetString("CollectionN.corrupt.2"), "not json at all");
}

TEST_F(SaveStartUp, ListWithUnreadableEntriesKeepsTheReadableOnesAndTheWholeText) {
    // Four elements, of which one is readable. The bare 5 is no object, the next has no
    // IdVariable, and the last holds a number where a text value is expected, which makes the
    // three entries the log reports.
    const std::string text = "[" + Entry("4", ids::Days) + ",5,{\"value\":\"x\"},{\"value\":3,\"IdVariable\":\"" +
                             ids::Name + "\"}]";
    PlayerPrefs::SetString("CollectionN", text);
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 4);
    EXPECT_EQ(PlayerPrefs::GetString("CollectionN.corrupt"), text);
    EXPECT_EQ(log->Count(LogLevel::Error, "has 3 unreadable entries"), 1);
    // The list of readable entries is stored during start-up, without a save being asked for. The
    // dropped ones survive only in the kept copy.
    EXPECT_EQ(Stored(), "[" + Entry("4", ids::Days) + "]");
}

TEST_F(SaveStartUp, EmptyOrNullTextIsAnEmptySave) {
    for (const char* text : {"", "null", "  "}) {
        // A store started in the previous pass would ignore Initialize, so each text needs a fresh
        // run. DeleteAll then removes what the previous pass stored.
        Restart();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("CollectionN", text);
        SaveManager::Initialize();
        EXPECT_EQ(Controller()->UserValuesCount(), 0u) << text;
        // Blank and null texts count as an empty save at start-up, so no copy is kept.
        // RestoreBackup treats the same texts as unreadable.
        EXPECT_FALSE(PlayerPrefs::HasKey("CollectionN.corrupt")) << text;
    }
}

TEST_F(SaveStartUp, MissingDefinitionsKeepTheStoredListIntact) {
    const std::filesystem::path empty = dir.path() / "no-data";
    std::filesystem::create_directories(empty);
    // The new root must be set before the first use of the store, since start-up is what loads the
    // definitions.
    eng::Resources::SetDataRoot(empty);
    const std::string text = "[" + Entry("4", ids::Days) + "]";
    PlayerPrefs::SetString("CollectionN", text);
    // No definition means no default to fall back on, and the stored 4 is not given either, so the
    // caller's own 99 comes back.
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days), 99), 99);
    EXPECT_GE(log->Count(LogLevel::Error, "SaveManager/CollectionsNew"), 1);
    SaveManager::Serialize();
    // Entries are kept by GUID even when no definition matches them, so the save is still whole
    // once the definitions are there again.
    EXPECT_EQ(Stored(), text);
}

TEST_F(SaveStartUp, TwoEntriesOfOneGuidKeepBothAndReadTheFirst) {
    // `upper` holds the canonical text that ToString gives, the form the store writes; `shouted`
    // is the same GUID in capitals.
    const std::string upper = eng::Guid::Parse(ids::Days)->ToString();
    std::string shouted = ids::Days;
    // The cast to unsigned char is required: `std::toupper` is undefined for negative values other
    // than EOF, and a plain char may be negative.
    for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    PlayerPrefs::SetString("CollectionN", "[" + Entry("1", ids::Days) + "," + Entry("2", shouted) + "]");
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "two entries"), 1);
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 5);
    SaveManager::Serialize();
    // The write goes to the first entry, turning 1 into 5. The second keeps its 2, though its GUID
    // is rewritten in canonical form.
    EXPECT_EQ(Stored(), "[" + Entry("5", upper) + "," + Entry("2", upper) + "]");
}

TEST_F(SaveStartUp, TheInitializatorStartsTheStoreAtCreationAndRemovesItsObjectOnItsFirstFrame) {
    eng::Engine engine;
    eng::GameObject* object = eng::GameObject::Create("SaveManagerInitializator");
    const eng::Ref<eng::GameObject> ref(object);
    EXPECT_FALSE(SaveManager::Initialized());
    // The store must be running when AddComponent returns, since other objects may use it within
    // the same frame.
    object->AddComponent<SaveManagerInitializator>();
    EXPECT_TRUE(SaveManager::Initialized());
    EXPECT_EQ(Stored(), "[]");
    engine.Step();
    EXPECT_FALSE(ref);
    // A second one finds the store started and only removes itself.
    int reads = 0;
    // Registered after the first start, so the listener counts only reads caused by the second
    // component.
    SaveManager::OnDeserializeSave().Add([&] { ++reads; });
    eng::GameObject* second = eng::GameObject::Create("Again");
    const eng::Ref<eng::GameObject> secondRef(second);
    second->AddComponent<SaveManagerInitializator>();
    engine.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(reads, 0);
}

// ---- debounced write-back ---------------------------------------------------------------------

using SaveDebounce = SaveTest;

TEST_F(SaveDebounce, TwoWritesOneSecondApartGiveOneWriteBackThreeSecondsAfterTheSecond) {
    SaveManager::Initialize();
    // Initialize has already stored the empty list, so the count is taken here and compared by
    // difference.
    const uint64_t before = SaveManager::WriteBackCount();
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 1);
    AdvanceMs(1000);
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 2);
    EXPECT_TRUE(SaveController::IsDirty());
    // The second write at 1000 ms restarts the wait, moving the store from 3000 to 4000 ms. This
    // step reaches 3999 ms, where nothing may be stored yet, and the single millisecond after it
    // reaches the due time.
    AdvanceMs(2999);
    EXPECT_EQ(SaveManager::WriteBackCount(), before);
    EXPECT_EQ(Stored(), "[]");
    AdvanceMs(1);
    EXPECT_EQ(SaveManager::WriteBackCount(), before + 1);
    EXPECT_EQ(Stored(), "[" + Entry("2", ids::Days) + "]");
    EXPECT_FALSE(SaveController::IsDirty());
    EXPECT_FALSE(SaveController::TimerRunning());
    // A further minute without writes shows that the timer fires once per run of writes and does
    // not keep storing a clean list.
    AdvanceMs(60'000);
    EXPECT_EQ(SaveManager::WriteBackCount(), before + 1);
}

TEST_F(SaveDebounce, WritesEveryTwoSecondsWaitForAnExplicitSave) {
    SaveManager::Initialize();
    const uint64_t before = SaveManager::WriteBackCount();
    // Each write restarts the three-second wait and the next one follows after two, so thirty
    // seconds pass without a store. The wait has no upper limit, so steady writing depends on an
    // explicit save.
    for (int i = 0; i < 15; ++i) {
        SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), i);
        AdvanceMs(2000);
    }
    EXPECT_EQ(SaveManager::WriteBackCount(), before);
    EXPECT_TRUE(SaveController::IsDirty());
    // What the root object does on pause, quit or focus loss while dirty.
    SaveManager::Serialize();
    EXPECT_EQ(SaveManager::WriteBackCount(), before + 1);
    EXPECT_EQ(Stored(), "[" + Entry("14", ids::Days) + "]");
    EXPECT_FALSE(SaveController::IsDirty());
    AdvanceMs(5000);   // the pending timer was stopped
    EXPECT_EQ(SaveManager::WriteBackCount(), before + 1);
}

TEST_F(SaveDebounce, WritingAnEqualValueStillDirtiesAndRestartsTheTimer) {
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 2);
    AdvanceMs(3000);
    // The first write also starts the store, which writes the empty list, so the baseline is taken
    // only after both stores are done.
    const uint64_t afterFirst = SaveManager::WriteBackCount();
    ASSERT_FALSE(SaveController::IsDirty());
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 2);
    EXPECT_TRUE(SaveController::IsDirty());
    EXPECT_TRUE(SaveController::TimerRunning());
    AdvanceMs(2000);
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 2);
    // The equal write at 2000 ms moves the due time to 5000 ms. This step ends at 4999 ms, still
    // one millisecond short.
    AdvanceMs(2999);
    EXPECT_EQ(SaveManager::WriteBackCount(), afterFirst);
    AdvanceMs(1);
    EXPECT_EQ(SaveManager::WriteBackCount(), afterFirst + 1);
}

TEST_F(SaveDebounce, DirtyClearsOnlyForTheStateThatWasSerialised) {
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 1);
    uint64_t generation = 0;
    // SerializeList also hands out the generation of the list the text was made from, so that
    // finishing the write-back can tell whether the list has moved on.
    const std::string text = Controller()->SerializeList(&generation);
    // A write lands between serialising the list and finishing the write-back.
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 2);
    // The write of 2 advanced the generation, so finishing with the older one must not clear the
    // flag. If it did, 2 would stay in memory only and be lost at the end of the run.
    EXPECT_FALSE(SaveController::FinishWriteBack(generation));
    EXPECT_TRUE(SaveController::IsDirty());
    EXPECT_TRUE(SaveController::TimerRunning());
    AdvanceMs(3000);
    EXPECT_EQ(Stored(), "[" + Entry("2", ids::Days) + "]");
    EXPECT_FALSE(SaveController::IsDirty());
    (void)text;
}

// ---- write-backs the store refuses --------------------------------------------------------------

using SaveRefused = SaveTest;

TEST_F(SaveRefused, ATimedWriteBackOnAFullDiskKeepsTheSaveDirtyAndIsRetriedUntilStored) {
    SaveManager::Initialize();
    const uint64_t before = SaveManager::WriteBackCount();
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 5);
    {
        // Stores are refused for as long as `full` lives; leaving the block makes room again.
        eng::test::FullDisk full;
        AdvanceMs(3000);
        EXPECT_TRUE(SaveController::IsDirty());
        EXPECT_TRUE(SaveController::TimerRunning());
        // A refused timed store starts the timer again, otherwise nothing would happen here until
        // the next write.
        AdvanceMs(3000);   // tried again, refused again
        EXPECT_TRUE(SaveController::IsDirty());
        EXPECT_FALSE(SaveManager::Serialize());
        // Reading still works on a full disk and shows the list from start-up: a refused store
        // must leave the old text whole.
        EXPECT_EQ(Stored(), "[]");
    }
    // Only write-backs that reached the store are counted.
    EXPECT_EQ(SaveManager::WriteBackCount(), before);
    EXPECT_EQ(log->Count(LogLevel::Error, "The save could not be stored"), 1);   // once for the whole run

    // The refused explicit save also left the timer running, so the store succeeds within three
    // seconds without a new write.
    AdvanceMs(3000);
    EXPECT_FALSE(SaveController::IsDirty());
    EXPECT_FALSE(SaveController::TimerRunning());
    EXPECT_EQ(Stored(), "[" + Entry("5", ids::Days) + "]");
    // The three are two timer expiries and one explicit save. The message closes the run of
    // refusals that the single error opened.
    EXPECT_EQ(log->Count(LogLevel::Log, "The save is stored again after 3 refused write-backs"), 1);
    EXPECT_TRUE(SaveManager::Serialize());

    // Reading after a restart proves the value came from the stored text and not from memory.
    Restart();
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 5);
}

// The write-back the device makes when the game leaves the foreground or ends.
struct LeavingCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*leave)(eng::Engine& engine);
};

// GoogleTest prints a parameter with this operator in failure messages; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const LeavingCase& c) { return os << c.name; }

class SaveRefusedWhenLeaving : public SaveTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(SaveRefusedWhenLeaving, KeepsTheSaveDirtyAndALaterWriteBackStoresIt) {
    eng::Engine engine;
    // Stores only when something is unsaved, so leaving with a clean list costs no write. The same
    // handler serves pause, focus loss and quit.
    const auto writeBackIfDirty = [] {
        if (SaveManager::Initialized() && SaveController::IsDirty()) SaveManager::Serialize();
    };
    engine.Paused().Add([writeBackIfDirty](bool paused) { if (paused) writeBackIfDirty(); });
    engine.Focused().Add([writeBackIfDirty](bool focused) { if (!focused) writeBackIfDirty(); });
    engine.Quitting().Add(writeBackIfDirty);

    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 5);
    // One second into the wait, so the leaving event comes before the timer would have stored
    // anything and is the first attempt.
    AdvanceMs(1000);
    {
        eng::test::FullDisk full;
        GetParam().leave(engine);
        EXPECT_TRUE(SaveController::IsDirty());
        // The refused save must leave a timer behind, or a game that comes back to the foreground
        // would hold the value in memory only.
        EXPECT_TRUE(SaveController::TimerRunning());
    }
    EXPECT_EQ(Stored(), "[]");
    AdvanceMs(3000);   // the retry
    EXPECT_FALSE(SaveController::IsDirty());
    EXPECT_EQ(Stored(), "[" + Entry("5", ids::Days) + "]");

    Restart();
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 5);
}

// The last argument turns each case name into the test's suffix. GoogleTest requires those to be
// unique and made of letters, digits and underscores, so "FocusLoss" has no space.
INSTANTIATE_TEST_SUITE_P(Table, SaveRefusedWhenLeaving,
                         ::testing::Values(LeavingCase{"Pause", [](eng::Engine& e) { e.Pause(true); }},
                                           LeavingCase{"FocusLoss", [](eng::Engine& e) { e.Focus(false); }},
                                           LeavingCase{"Quit", [](eng::Engine& e) { e.Quit(); }}),
                         [](const ::testing::TestParamInfo<LeavingCase>& info) { return std::string(info.param.name); });

TEST_F(SaveRefused, APauseAfterTheDiskHasRoomAgainStoresWhatTheFirstOneCouldNot) {
    eng::Engine engine;
    // The handler ignores the call with false, so resuming stores nothing and the list is still
    // dirty after it.
    engine.Paused().Add([](bool paused) {
        if (paused && SaveController::IsDirty()) SaveManager::Serialize();
    });
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 6);
    {
        eng::test::FullDisk full;
        engine.Pause(true);
    }
    engine.Pause(false);
    EXPECT_TRUE(SaveController::IsDirty());
    // The clock has not moved in this test, so this store comes from the second pause and not from
    // the timer.
    engine.Pause(true);
    EXPECT_FALSE(SaveController::IsDirty());
    Restart();
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 6);
}

TEST_F(SaveRefused, AnUnreadableSaveIsNeverWrittenOverBeforeItIsKeptAside) {
    PlayerPrefs::SetString("CollectionN", "{broken");
    {
        eng::test::FullDisk full;
        // This write is also the first use of the store, so the broken text is read while the disk
        // is full and the copy cannot be made.
        SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 9);
        AdvanceMs(3000);
    }
    // As long as the copy is missing, the broken text under the main key is the only one there is,
    // so the list with 9 has to wait.
    EXPECT_EQ(PlayerPrefs::GetString("CollectionN"), "{broken");
    EXPECT_FALSE(PlayerPrefs::HasKey("CollectionN.corrupt"));
    // One message covers both the failed start-up copy and the timer's failed retry.
    EXPECT_EQ(log->Count(LogLevel::Error, "could not be kept aside yet"), 1);
    EXPECT_TRUE(SaveController::IsDirty());

    // With room again, the retry first makes the copy and then stores the list. The reverse order
    // would overwrite the broken text before it was kept.
    AdvanceMs(3000);
    EXPECT_EQ(PlayerPrefs::GetString("CollectionN.corrupt"), "{broken");
    EXPECT_EQ(Stored(), "[" + Entry("9", ids::Days) + "]");
    Restart();
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 9);
}

TEST_F(SaveRefused, FirstStartOnAFullDiskStoresTheEmptyListOnceThereIsRoom) {
    ASSERT_FALSE(PlayerPrefs::HasKey("CollectionN"));   // the store file exists, without a save
    {
        eng::test::FullDisk full;
        SaveManager::Initialize();
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("CollectionN"));
    // Even without a write by the game, the refused first store leaves the list dirty, and the
    // retry creates the key.
    EXPECT_TRUE(SaveController::IsDirty());
    AdvanceMs(3000);
    EXPECT_EQ(Stored(), "[]");
    EXPECT_FALSE(SaveController::IsDirty());
}

TEST_F(SaveRefused, ARestoreTheStoreRefusesChangesNothingAndABackupStillHoldsTheLatestWrite) {
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 5);
    SaveManager::Serialize();
    // From here the stored text holds 5 and the memory holds 6, so the checks below can tell which
    // of the two was used.
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 6);
    int raised = 0;
    SaveManager::OnDeserializeSave().Add([&] { ++raised; });
    SaveManager::OnSaveRestoreBackUp().Add([&] { ++raised; });
    {
        eng::test::FullDisk full;
        // The backup is made from the list in memory, so it holds 6 although the store behind it
        // is refused and the list stays dirty.
        EXPECT_EQ(SaveManager::MakeBackup(), "[" + Entry("6", ids::Days) + "]");
        EXPECT_TRUE(SaveController::IsDirty());
        // The new text has to be stored before the list in memory is replaced. That is why a
        // refusal leaves 6 readable and raises neither event.
        EXPECT_FALSE(SaveManager::RestoreBackup("[" + Entry("11", ids::Days) + "]"));
    }
    EXPECT_EQ(log->Count(LogLevel::Error, "The backup could not be stored; the current save is kept"), 1);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 6);
    EXPECT_EQ(Stored(), "[" + Entry("5", ids::Days) + "]");
    // The retry stores the 6 that was pending before the restore, with no trace of the refused 11.
    AdvanceMs(3000);
    EXPECT_EQ(Stored(), "[" + Entry("6", ids::Days) + "]");
}

// A store whose table and index disagree could answer a key with another key's row.
TEST_F(SaveRefused, AStoreWhoseIndexDisagreesWithItsTableIsMovedAsideAndTheGameStartsFresh) {
    PlayerPrefs::SetString("CollectionN", "[" + Entry("5", ids::Days) + "]");
    // The store must be closed before its file is altered from outside, and closing also makes the
    // next use open the file afresh, which is when the damage is found.
    PlayerPrefs::Close();   // folds the log into the file
    ASSERT_TRUE(eng::test::BreakKeyIndex(dir.path() / "prefs.db", "CollectionN"));

    // The default 7 and not the stored 5: a row read through a damaged index cannot be relied on,
    // so the whole store is set aside.
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 7);
    EXPECT_EQ(Stored(), "[]");
    EXPECT_EQ(log->Count(LogLevel::Error, "integrity_check"), 1);
    std::vector<std::string> moved;   // the file, with its log files beside it
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (const std::string name = e.path().filename().string(); name.starts_with("prefs.db.corrupt-"))
            moved.push_back(name);
    // A name sorts before longer names that begin with it, so after sorting the database file is
    // first and its log files follow. Each must begin with the first name, which shows they were
    // moved together under one suffix.
    std::sort(moved.begin(), moved.end());
    ASSERT_FALSE(moved.empty());
    for (const std::string& name : moved) EXPECT_TRUE(name.starts_with(moved[0])) << name;
}

// ---- the stored text and its round trip ---------------------------------------------------------

struct Quest {
    std::string id;
    int32_t count = 0;
    // Lets the round trip compare the record that was read with the one written, field by field.
    bool operator==(const Quest&) const = default;
};
// Gives the record its JSON form; the fields are written in the order listed here, `id` before
// `count`.
ENG_RECORD(Quest, id, count);

// One value written through the typed call, with its expected text in the list. `write` and
// `readsBack` are separate functions because a restart lies between them, so the second cannot
// lean on anything still in memory.
struct RoundTripCase {
    const char* what;
    std::function<void()> write;
    const char* id;
    std::string text;                 // the value text expected in the stored list
    std::function<bool()> readsBack;  // after a restart of the game
};

std::vector<RoundTripCase> RoundTripCases() {
    // A leap day with a fraction of 1234567 ticks fills all seven digits, so a form that kept only
    // milliseconds or microseconds would fail the comparison of ticks.
    const eng::DateTime date = eng::DateTime(2024, 2, 29, 23, 59, 58).AddTicks(1234567);
    // The quote in the id is escaped twice: once in the record's own JSON, and again when that
    // JSON becomes a text value in the list. This gives the three backslashes in the expected
    // text.
    const Quest quest{"q\"1", 3};
    // Floats are written with seven significant digits, so 12345678 becomes 1.234568E+07 and reads
    // back as 12345680. That case expects the rounded number, not the one written.
    return {
        {"int", [] { SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), -42); }, ids::Days, "-42",
         [] { return SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)) == -42; }},
        {"small float", [] { SaveManager::SetPersistentVariable<float>(G(ids::Volume), 1e-5f); }, ids::Volume, "1E-05",
         [] { return SaveManager::GetPersistentVariable<float>(G(ids::Volume)) == 1e-5f; }},
        {"large float", [] { SaveManager::SetPersistentVariable<float>(G(ids::Music), 12345678.f); }, ids::Music,
         "1.234568E+07", [] { return SaveManager::GetPersistentVariable<float>(G(ids::Music)) == 12345680.f; }},
        {"double", [] { SaveManager::SetPersistentVariable<double>(G(ids::Ratio), 0.1); }, ids::Ratio, "0.1",
         [] { return SaveManager::GetPersistentVariable<double>(G(ids::Ratio)) == 0.1; }},
        {"bool", [] { SaveManager::SetPersistentVariable<bool>(G(ids::Flag), true); }, ids::Flag, "True",
         [] { return SaveManager::GetPersistentVariable<bool>(G(ids::Flag)); }},
        {"date", [date] { SaveManager::SetPersistentVariable<eng::DateTime>(G(ids::Date), date); }, ids::Date,
         "2024-02-29 23:59:58.1234567",
         [date] { return SaveManager::GetPersistentVariable<eng::DateTime>(G(ids::Date)).Ticks() == date.Ticks(); }},
        {"text", [] { SaveManager::SetPersistentVariable(G(ids::Name), "say \"hi\"\n\tó"); }, ids::Name,
         "say \\\"hi\\\"\\n\\tó", [] { return SaveManager::GetPersistentVariable<std::string>(G(ids::Name)) == "say \"hi\"\n\tó"; }},
        {"record", [quest] { SaveManager::SetPersistentVariable(G(ids::Quest), quest); }, ids::Quest,
         "{\\\"id\\\":\\\"q\\\\\\\"1\\\",\\\"count\\\":3}",
         [quest] { return SaveManager::GetPersistentVariable<Quest>(G(ids::Quest)) == quest; }},
    };
}

using SaveRoundTrip = SaveTest;

TEST_F(SaveRoundTrip, EveryTypeCodeSurvivesARestartInTheStoredForm) {
    const std::vector<RoundTripCase> cases = RoundTripCases();
    // The save starts empty and new entries are appended, so the order of these writes is the
    // order of the expected list below.
    for (const RoundTripCase& c : cases) c.write();
    AdvanceMs(3000);
    std::string expected = "[";
    for (size_t i = 0; i < cases.size(); ++i) expected += (i ? "," : "") + Entry(cases[i].text, cases[i].id);
    expected += "]";
    EXPECT_EQ(Stored(), expected);

    Restart();
    for (const RoundTripCase& c : cases) EXPECT_TRUE(c.readsBack()) << c.what;
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(SaveRoundTrip, ForeignEntriesNullValuesAndAnyLetterCaseSurviveUnchanged) {
    std::string days = ids::Days;
    for (char& c : days) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The text differs from the store's own form on purpose: key names in other letter cases, an
    // extra key, a missing value, a GUID in capitals, one in braces, and line breaks.
    PlayerPrefs::SetString("CollectionN",
                           "[ {\"VALUE\": \"9\", \"idvariable\": \"" + days + "\", \"extra\": 1},\n"
                           "  {\"value\": null, \"IdVariable\": \"" + std::string(ids::Name) + "\"},\n"
                           "  {\"IdVariable\": \"{" + std::string(ids::Unknown) + "}\"},\n"
                           "  {\"value\": \"kept\", \"IDVARIABLE\": \"" + std::string(ids::Orphan) + "\"} ]");
    // Set by the call to tell whether the answer is a default. The stored 9 leaves it false, while
    // the null value of Name gives the default "Nobody" and sets it.
    bool def = false;
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days), &def), 9);
    EXPECT_FALSE(def);
    EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>(G(ids::Name), &def), "Nobody");
    EXPECT_TRUE(def);
    SaveManager::Serialize();
    // All four entries stay in their order and come out in the store's own form: canonical key
    // names and GUIDs, a missing value written as null, and the extra key gone.
    EXPECT_EQ(Stored(), "[" + Entry("9", ids::Days) + ",{\"value\":null,\"IdVariable\":\"" + ids::Name +
                            "\"},{\"value\":null,\"IdVariable\":\"" + ids::Unknown + "\"}," + Entry("kept", ids::Orphan) +
                            "]");
}

// The exact text each value is written as. Runs of plain text long enough to be copied in blocks
// put the bytes that need a look at and across the block edges.
struct ValueTextCase {
    const char* what;
    std::string value;
    std::string written;   // between the quotes of "value"
};
// Prints the case by name, since some values hold control characters or bytes that are not valid
// UTF-8.
void PrintTo(const ValueTextCase& c, std::ostream* os) { *os << c.what; }

// Works on a controller of its own without SaveTest, because only the making of the text is tested
// and nothing is stored.
class SaveListText : public ::testing::TestWithParam<ValueTextCase> {};

TEST_P(SaveListText, WritesEachValueWithTheEscapesOfToday) {
    const ValueTextCase& c = GetParam();
    SaveController controller;
    // The second entry has no value, so each case also checks the comma between entries and that
    // null is written without quotes.
    controller.ReplaceList({UserVariableBase(ids::Days, c.value), UserVariableBase(ids::Name, std::nullopt)});
    EXPECT_EQ(controller.SerializeList(nullptr), "[{\"value\":\"" + c.written + "\",\"IdVariable\":\"" + ids::Days +
                                                    "\"},{\"value\":null,\"IdVariable\":\"" + ids::Name + "\"}]");
    // The dirty flag and the timer are static and outlive the local controller, so the run state
    // is reset here for the tests that follow.
    SaveController::ResetRunState();
}

// Prefixes that put the next byte just before or just after a 16-byte edge. After `k15`, the two
// bytes of an accented letter fall at offsets 15 and 16, one on each side; after `k16`, a newline
// opens the second block.
const std::string k15(15, 'a'), k16(16, 'b'), k40(40, 'c');

// The expected text for `count` broken bytes: each is replaced by one U+FFFD, which takes three
// bytes in UTF-8.
std::string Replacements(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "\xEF\xBF\xBD";   // U+FFFD
    return out;
}

// Broken UTF-8 is replaced byte by byte, not sequence by sequence: the surrogate ED A0 80 gives
// three replacements, and E2 82 cut short by a letter gives two. Some literals are split, as in
// "\x80" "b", because a hex escape would otherwise take the following letter as another digit. The
// value with a zero byte passes its length of 4, since a plain C string would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveListText,
    ::testing::Values(
        ValueTextCase{"Empty", "", ""}, ValueTextCase{"Plain", "Bramble the 3rd / 100%", "Bramble the 3rd / 100%"},
        ValueTextCase{"QuoteAndBackslash", "a\"b\\c", "a\\\"b\\\\c"},
        ValueTextCase{"ShortEscapes", "\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
        ValueTextCase{"OtherControls", std::string("\x01\x1f\0z", 4), "\\u0001\\u001f\\u0000z"},
        ValueTextCase{"DeleteIsKept", "a\x7f" "b", "a\x7f" "b"},
        ValueTextCase{"ValidUtf8IsKept", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        ValueTextCase{"LoneContinuation", "a\x80" "b", "a" + Replacements(1) + "b"},
        ValueTextCase{"TruncatedAtTheEnd", "ab\xC3", "ab" + Replacements(1)},
        ValueTextCase{"Overlong", "\xC0\xAF\xE0\x80\x80", Replacements(5)},
        ValueTextCase{"Surrogate", "\xED\xA0\x80", Replacements(3)},
        ValueTextCase{"BeyondUnicode", "\xF4\x90\x80\x80\xF5", Replacements(5)},
        ValueTextCase{"QuoteAfterFifteen", k15 + "\"" + k16, k15 + "\\\"" + k16},
        ValueTextCase{"ControlAtSixteen", k16 + "\n" + k15, k16 + "\\n" + k15},
        ValueTextCase{"AccentAcrossABlockEdge", k15 + "\xC3\xA9" + k16, k15 + "\xC3\xA9" + k16},
        ValueTextCase{"EmojiAcrossABlockEdge", k15 + "\xF0\x9F\x98\x80" + k15, k15 + "\xF0\x9F\x98\x80" + k15},
        ValueTextCase{"BrokenAfterABlock", k16 + "\xE2\x82" + k15, k16 + Replacements(2) + k15},
        ValueTextCase{"EscapesEveryFewBytes", "{\"id\":\"" + k40 + "\",\"n\":[\"x\",\"y\"]}",
                      "{\\\"id\\\":\\\"" + k40 + "\\\",\\\"n\\\":[\\\"x\\\",\\\"y\\\"]}"},
        ValueTextCase{"LongPlainRun", k40 + k40 + k16, k40 + k40 + k16}),
    [](const ::testing::TestParamInfo<ValueTextCase>& info) { return std::string(info.param.what); });

// ---- backup and restore -------------------------------------------------------------------------

using SaveBackup = SaveTest;

TEST_F(SaveBackup, MakeBackupRightAfterAWriteHoldsThatWrite) {
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 5);
    // Start-up stored the empty list and the timer has not fired, so 5 exists only in memory when
    // the backup is asked for.
    ASSERT_EQ(Stored(), "[]");
    const std::string backup = SaveManager::MakeBackup();
    EXPECT_EQ(backup, "[" + Entry("5", ids::Days) + "]");
    // Making a backup of a dirty list also stores it, so the save and the backup are the same
    // text.
    EXPECT_EQ(Stored(), backup);
    EXPECT_FALSE(SaveController::IsDirty());
    EXPECT_EQ(SaveManager::MakeBackup(), backup);   // clean: the stored text as it is
}

TEST_F(SaveBackup, RestoreReplacesTheSaveRaisesDeserializeThenRestoreAndNoChangeEvents) {
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 5);
    SaveManager::SetPersistentVariable<bool>(G(ids::Flag), true);
    SaveManager::SetPersistentVariable<double>(G(ids::Ratio), 2.5);
    std::vector<std::string> order;
    int changes = 0;
    SaveManager::OnDeserializeSave().Add([&] { order.push_back("deserialize"); });
    SaveManager::OnSaveRestoreBackUp().Add([&] { order.push_back("restore"); });
    // Restoring replaces values without going through a write, so listeners on single variables
    // stay silent and `changes` remains 0. Code that shows such a value has to listen to the
    // restore events instead.
    for (const char* id : {ids::Days, ids::Name, ids::Flag, ids::Ratio})
        SaveManager::GetPersistentVariableBase(G(id))->ChangeVariableEvent.Add([&] { ++changes; });
    // Drops what the set-up logged, so the error counts below belong to the restore alone.
    log->Clear();

    const std::string backup = "[" + Entry("11", ids::Days) + "," + Entry("Restored", ids::Name) + "]";
    EXPECT_TRUE(SaveManager::RestoreBackup(backup));

    const std::vector<UserVariableBase> values = Controller()->GetUserValues();
    // The backup replaces the list and is not merged into it: Flag and Ratio were set before but
    // are absent from the backup, so they are gone and read as their defaults.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 11);
    EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>(G(ids::Name)), "Restored");
    EXPECT_FALSE(SaveManager::GetPersistentVariable<bool>(G(ids::Flag)));
    // A successful restore logs one line at error level. The second count shows that this line is
    // the only one.
    EXPECT_EQ(log->Count(LogLevel::Error, "Restore"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    // The list is already replaced when the first event is raised, and the restore event comes
    // last.
    EXPECT_EQ(order, (std::vector<std::string>{"deserialize", "restore"}));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Stored(), backup);
}

// A restore is stricter than start-up: a single unreadable entry refuses the whole text, while
// start-up keeps the readable part. The player still has a good save here, so there is no reason
// to accept a partial one.
TEST_F(SaveBackup, UnreadableBackupLeavesTheCurrentSaveIntactAndSaysSo) {
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 5);
    SaveManager::Serialize();
    const std::string before = Stored();
    int restored = 0;
    SaveManager::OnSaveRestoreBackUp().Add([&] { ++restored; });
    // An empty snapshot file or a cloud copy that came back empty is no list either.
    for (const char* bad : {"not json", "{\"value\":\"1\"}", "[1,2]", "[{\"value\":\"x\"}]",
                            "[{\"value\":\"1\",\"IdVariable\":\"nope\"}]", "", "   ", "null", " null "}) {
        // Cleared for each text, so the expected count of 1 is one message per refused backup.
        log->Clear();
        EXPECT_FALSE(SaveManager::RestoreBackup(bad)) << bad;
        EXPECT_EQ(Stored(), before) << bad;
        EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 5) << bad;
        EXPECT_EQ(log->Count(LogLevel::Error, "not a readable save; the current save is kept"), 1) << bad;
    }
    EXPECT_EQ(restored, 0);

    // The backup of an empty save is a list, and restores as one.
    EXPECT_TRUE(SaveManager::RestoreBackup("[]"));
    EXPECT_EQ(Stored(), "[]");
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 7);
    // Only the accepted restore raised the event; the refused ones above left the count at 0.
    EXPECT_EQ(restored, 1);
}

// ---- restart and run-time globals --------------------------------------------------------------

using SaveLifecycle = SaveTest;

TEST_F(SaveLifecycle, RestartAfterTheCloudResetStoresTheEmptyList) {
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 5);
    SaveManager::Serialize();
    // The stored text is gone while the list in memory still holds 5. The restart must read the
    // store again and not write the old list back.
    PlayerPrefs::DeleteAll();
    SaveManager::RestartCollection();
    EXPECT_EQ(Stored(), "[]");
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 7);
    // Definitions do not belong to the save, so the variable still exists and answers with its
    // default.
    EXPECT_TRUE(SaveManager::ExistPersistentVariable("User:Days"));
}

TEST_F(SaveLifecycle, GlobalValuesAnswerByNameAndTypeAndAreNeverSaved) {
    const eng::DateTime shown(2024, 1, 2, 3, 4, 5);
    SaveManager::SetGlobalVar("count", 3);
    // A string literal is stored so that it can be read as std::string, which is the type asked
    // for below.
    SaveManager::SetGlobalVar("label", "ad shown");
    SaveManager::SetGlobalVar("shown", shown);
    SaveManager::SetGlobalVar("flag", true);

    EXPECT_EQ(SaveManager::GetGlobalVar<int>("count"), 3);
    EXPECT_EQ(SaveManager::GetGlobalVar<std::string>("label"), "ad shown");
    EXPECT_EQ(SaveManager::GetGlobalVar<eng::DateTime>("shown"), shown);
    EXPECT_EQ(SaveManager::GetGlobalVar<int>("absent", 9), 9);
    // The stored text is not converted to a number; asking with the wrong type gives the caller's
    // default of 4 and one error.
    EXPECT_EQ(SaveManager::GetGlobalVar<int>("label", 4), 4);   // another type: the default, logged
    EXPECT_EQ(log->Count(LogLevel::Error, "label"), 1);
    // The text forms match those of saved values: seven fractional digits for a date and a capital
    // "True" for a bool. An absent name gives an empty optional, so it differs from an empty text.
    EXPECT_EQ(SaveManager::GetStringGlobalVar("count"), "3");
    EXPECT_EQ(SaveManager::GetStringGlobalVar("shown"), "2024-01-02 03:04:05.0000000");
    EXPECT_EQ(SaveManager::GetStringGlobalVar("flag"), "True");
    EXPECT_EQ(SaveManager::GetStringGlobalVar("absent"), std::nullopt);
    EXPECT_EQ(SaveManager::GetGlobalType("count"), std::type_index(typeid(int)));
    EXPECT_EQ(SaveManager::GetGlobalType("absent"), std::nullopt);
    EXPECT_TRUE(SaveManager::ExistVar("count"));
    EXPECT_FALSE(SaveManager::ExistVar("Count"));   // names are compared exactly
    // Setting an existing name replaces its value.
    SaveManager::SetGlobalVar("count", 4);
    EXPECT_EQ(SaveManager::GetGlobalVar<int>("count"), 4);

    SaveManager::Serialize();
    // Four globals are set and the stored list is still empty, since they live outside the list
    // that is saved.
    EXPECT_EQ(Stored(), "[]");
    Restart();
    EXPECT_FALSE(SaveManager::ExistVar("count"));
}

}  // namespace
}  // namespace bm::test
