/*
 * Checks the snapshot part of CheatsManager: making, chaining, restoring, evicting and removing
 * saved game states. Each test calls Start, which opens the tools and initialises the manager,
 * then works through its static calls and reads the outcome back from the store list, the data
 * files on disk, PlayerPrefs and the captured log. Entries link to each other by file name through
 * prevFile and nextFile, and a change to one entry can rewrite its neighbours. Copies fetched
 * earlier therefore go stale, and the tests look entries up again before they check links.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DevtoolsTestSupport.h"
#include "devtools/CheatsManager.h"
#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::CheatsManager;
using bm::SnapShot;
using bm::SnapShotType;
using eng::PlayerPrefs;

// A cheat service whose snapshot tools are open (the QA access cheat redeemed before start-up).
class SnapshotStore : public devtest::DevWorld {
protected:
    // The manager keeps its state in statics that outlive a test, so they are reset here and again
    // in TearDown. The base world comes up first and goes down last, because the scene
    // registration and the manager work inside it.
    void SetUp() override {
        DevWorld::SetUp();
        CheatsManager::ResetForTests();
        eng::SceneManager::RegisterScene("Boot", 0, [this](eng::Scene&) { ++bootLoads; });
        shown.Start();
    }
    void TearDown() override {
        shown.Stop();
        CheatsManager::ResetForTests();
        DevWorld::TearDown();
    }
    CheatsManager* Start(bool access = true) {
        // The access entry has to be in PlayerPrefs before Init runs. Start(false) leaves it out
        // and gives a manager with closed tools.
        if (access) PlayerPrefs::SetString(CheatsManager::CheatUsesKey, R"({"ñwarblequip":1})");
        cheats = eng::GameObject::Create("Cheats")->AddComponent<CheatsManager>();
        cheats->Init();
        return cheats;
    }
    static std::vector<SnapShot> All() { return CheatsManager::GetAllSnapShots(); }
    // Returns a fresh copy from the store. A missing entry marks the test failed but does not stop
    // it, and the caller goes on with a default SnapShot whose fields are empty.
    static SnapShot Entry(const std::string& file) {
        for (const SnapShot& s : All())
            if (s.file == file) return s;
        ADD_FAILURE() << "no entry " << file;
        return {};
    }
    // For checks that expect absence, where Entry would itself fail the test.
    static bool HasEntry(const std::string& file) {
        for (const SnapShot& s : All())
            if (s.file == file) return true;
        return false;
    }
    // The data of a snapshot lies in its own text file, apart from the store entry, so a removal
    // has to be checked in both places.
    bool DataFile(const std::string& file) const { return std::filesystem::exists(folder.path() / "SnapShots" / (file + ".txt")); }
    // Builds an entry with a chosen name and predecessor, so a test can lay out any shape of links
    // without making real snapshots.
    static SnapShot External(const std::string& file, const std::string& prev, bool important = false) {
        SnapShot s;
        s.file = file;
        s.prevFile = prev;
        s.important = important;
        return s;
    }
    // The ASSERT macros return from this helper alone; the calling test continues after a failure.
    // The tools must be open, or there is no store to add to.
    void Add(const SnapShot& s) {
        ASSERT_NE(CheatsManager::Store(), nullptr);
        ASSERT_TRUE(CheatsManager::Store()->AddExternalSnapshot("{}", s).has_value());
    }

    CheatsManager* cheats = nullptr;
    devtest::UiAndLog shown;
    // These references bind to members of shown, which is why shown is declared before them.
    const std::shared_ptr<eng::HeadlessNativeUi>& ui = shown.ui;
    const std::shared_ptr<eng::LogCapture>& log = shown.log;
    int bootLoads = 0;
};

TEST_F(SnapshotStore, SnapshotsOfABranchFormAChainFromARoot) {
    Start();
    // The result is an optional, dereferenced unchecked: this relies on open tools and a writable
    // disk.
    const SnapShot first = *CheatsManager::MakeSnapshot(SnapShotType::demand);
    EXPECT_TRUE(first.prevFile.empty());
    EXPECT_EQ(first.name, "Snapshot-0-0");
    EXPECT_EQ(first.branch, 0);
    EXPECT_EQ(first.idServer, -1);
    EXPECT_TRUE(DataFile(first.file));
    // The clock stands still here: the second one, made in the same tick, still gets a file of its own.
    const SnapShot second = *CheatsManager::MakeSnapshot(SnapShotType::demand);
    EXPECT_NE(second.file, first.file);
    EXPECT_EQ(second.prevFile, first.file);
    EXPECT_EQ(second.name, "Snapshot-0-1");
    // The local copy of the first snapshot predates the second, so its forward link has to be read
    // from the store.
    EXPECT_EQ(Entry(first.file).nextFile, second.file);
    EXPECT_EQ(log->Count("Snapshot demand"), 2);

    // The store outlives a restart.
    CheatsManager::ResetForTests();
    Start();
    ASSERT_EQ(All().size(), 2u);
    EXPECT_EQ(Entry(first.file).nextFile, second.file);
}

TEST_F(SnapshotStore, TheTimerFollowsItsPeriod) {
    // Set before Start, since a non-zero period would already make a snapshot at start-up.
    CheatsManager::SetTimeToSnapshot(0);
    Start();
    engine->StepFor(100);
    EXPECT_EQ(All().size(), 0u);
    // Off, it looks again every 30 s.
    CheatsManager::SetTimeToSnapshot(60);
    int waited = 0;
    // Steps one second at a time to measure the delay. The bound of 31 is the 30 s interval plus
    // one step, and the cap of 40 ends the loop if no snapshot ever comes.
    while (All().empty() && waited < 40) {
        engine->StepFor(1);
        ++waited;
    }
    EXPECT_LE(waited, 31);
    EXPECT_EQ(All().size(), 1u);
    // 58 s stays inside the 60 s period, and 3 more make 61 and pass it.
    engine->StepFor(58);
    EXPECT_EQ(All().size(), 1u);
    engine->StepFor(3);
    EXPECT_EQ(All().size(), 2u);
    // Suspended while the snapshot section shows.
    CheatsManager::disableSnapShotsTimer = true;
    // 130 s would hold two full periods, so an unchanged count shows that the timer is really
    // held.
    engine->StepFor(130);
    EXPECT_EQ(All().size(), 2u);
    EXPECT_EQ(All().front().type, SnapShotType::time);
}

TEST_F(SnapshotStore, ANonZeroPeriodSnapshotsAtStartUp) {
    CheatsManager::SetTimeToSnapshot(60);
    Start();
    // No frame has been stepped yet, so the entry comes from Start itself.
    EXPECT_EQ(All().size(), 1u);
}

TEST_F(SnapshotStore, RestoringASnapshotWithASuccessorForksABranchAndThePresentEndsIt) {
    Start();
    bm::SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "Old");
    const SnapShot old = *CheatsManager::MakeSnapshot(SnapShotType::demand);
    bm::SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "Newer");
    // This gives the first snapshot a successor, which is what makes its restore fork a branch.
    // The name "Newer" is the state the restore has to preserve as the present.
    CheatsManager::MakeSnapshot(SnapShotType::demand);

    // The entry is looked up again because the local copy was taken before the successor existed
    // and has no forward link.
    cheats->RestoreSnapshot(Entry(old.file));
    EXPECT_EQ(PlayerName(), "Old");
    EXPECT_EQ(PlayerPrefs::GetInt(CheatsManager::BranchIdKey), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(CheatsManager::CurrentBranchIdKey), 1);
    // While a restore is in effect, this key names the file holding the state that was left
    // behind.
    const std::string presentFile = PlayerPrefs::GetString(CheatsManager::SnapShotOriginalKey);
    const SnapShot present = Entry(presentFile);
    EXPECT_EQ(present.name, "Present");
    EXPECT_EQ(present.type, SnapShotType::trigger);

    // Play on the new branch hangs off the restored snapshot.
    const SnapShot onBranch = *CheatsManager::MakeSnapshot(SnapShotType::demand);
    EXPECT_EQ(onBranch.branch, 1);
    EXPECT_EQ(onBranch.prevFile, old.file);
    // rfind with position 0 matches at the start alone, so this is a prefix test.
    EXPECT_EQ(onBranch.name.rfind("Snapshot-1-", 0), 0u);

    // Going back to the present ends the restore: the saved state returns, the bookkeeping keys
    // are cleared, and the temporary entry goes together with its file.
    cheats->RestoreSnapshot(present);
    EXPECT_EQ(PlayerName(), "Newer");
    for (const char* key : {bm::NTimeManager::SnapShotDateTimeKey, bm::NTimeManager::SnapShotRealTimeKey,
                            CheatsManager::SnapShotOriginalKey, CheatsManager::SnapShotRestoresKey})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(HasEntry(presentFile));
    EXPECT_FALSE(DataFile(presentFile));
}

TEST_F(SnapshotStore, AFullStoreEvictsTheOldestUnprotectedRootAndRelinksAllItsChildren) {
    Start();
    CheatsManager::SetMaxSnapShots(4);
    Add(External("root", ""));
    Add(External("kept", "", true));
    Add(External("childA", "root"));
    Add(External("childB", "root"));
    Add(External("other", ""));
    // Five entries were added, but the protected one is not counted, so the store is exactly at
    // its limit of 4.
    EXPECT_EQ(CheatsManager::GetSnapshotsCount(), 4);
    // One entry too many: "root" is the oldest unprotected entry without a predecessor and gives
    // way. Its two children become roots, and childA, childB, other and late make 4 again.
    Add(External("late", "other"));
    EXPECT_FALSE(HasEntry("root"));
    EXPECT_FALSE(DataFile("root"));
    EXPECT_TRUE(Entry("childA").prevFile.empty());
    EXPECT_TRUE(Entry("childB").prevFile.empty());
    EXPECT_TRUE(HasEntry("kept"));   // protected: never evicted, never counted
    EXPECT_EQ(CheatsManager::GetSnapshotsCount(), 4);
}

TEST_F(SnapshotStore, WithoutAnEvictableRootTheLimitIsExceededWithAnError) {
    Start();
    CheatsManager::SetMaxSnapShots(1);
    // The predecessor "gone" is not in the store, yet the link is not empty, so this entry does
    // not count as a root. The next one hangs off it, which leaves nothing to evict at a limit of
    // 1.
    Add(External("child", "gone"));
    Add(External("another", "child"));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Nothing to delete!!(SNAPSHOTS exceed the indicated size: 1)"), 1);
    EXPECT_EQ(CheatsManager::GetSnapshotsCount(), 2);
}

TEST_F(SnapshotStore, ARemovalLeavesNoLinkToTheRemovedEntry) {
    Start();
    const SnapShot a = *CheatsManager::MakeSnapshot(SnapShotType::demand);
    const SnapShot b = *CheatsManager::MakeSnapshot(SnapShotType::demand);
    const SnapShot c = *CheatsManager::MakeSnapshot(SnapShotType::demand);
    // Removing the middle of a-b-c has to join a and c in both directions.
    CheatsManager::RemoveSnapshot(Entry(b.file));
    EXPECT_EQ(Entry(a.file).nextFile, c.file);
    EXPECT_EQ(Entry(c.file).prevFile, a.file);
    EXPECT_FALSE(DataFile(b.file));
    // The last one has no children; its predecessor must not name it still.
    CheatsManager::RemoveSnapshot(Entry(c.file));
    EXPECT_TRUE(Entry(a.file).nextFile.empty());
}

TEST_F(SnapshotStore, AMissingDataFileRefusesTheRestoreAndDropsTheEntry) {
    Start();
    const SnapShot a = *CheatsManager::MakeSnapshot(SnapShotType::demand);
    // Deletes the data behind the store's back, so the entry still exists when the restore begins.
    std::filesystem::remove(folder.path() / "SnapShots" / (a.file + ".txt"));
    const std::string saveBefore = bm::SaveManager::MakeBackup();
    cheats->RestoreSnapshot(a.file);
    EXPECT_FALSE(HasEntry(a.file));
    EXPECT_FALSE(PlayerPrefs::HasKey(CheatsManager::SnapShotOriginalKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(bm::NTimeManager::SnapShotDateTimeKey));
    // Equal backups show that the refusal came before the current save was touched.
    EXPECT_EQ(bm::SaveManager::MakeBackup(), saveBefore);
}

TEST_F(SnapshotStore, AFullDiskMakesNoEntryWithoutItsFile) {
    Start();
    {
        // The disk counts as full while this object lives; the inner scope ends that before the
        // store is examined.
        eng::test::FullDisk full;
        EXPECT_FALSE(CheatsManager::MakeSnapshot(SnapShotType::demand).has_value());
    }
    EXPECT_EQ(All().size(), 0u);
    EXPECT_GE(log->Count(eng::LogLevel::Error, "Snapshot file could not be written"), 1);
}

TEST_F(SnapshotStore, AnUnreadableStoreIsKeptAsideAndAnEmptyOneUsed) {
    // Written before Start, so the manager meets the malformed JSON when it opens the store.
    eng::test::WriteFile(folder.path() / CheatsManager::SnapShotsStoreFile, "{broken");
    Start();
    EXPECT_EQ(All().size(), 0u);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Snapshot store could not be read"), 1);
    bool kept = false;
    // Compares the beginning of the name, so whatever follows "corrupt" does not matter.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        kept |= entry.path().filename().string().rfind("SHDB.txt.corrupt", 0) == 0;
    EXPECT_TRUE(kept);
}

TEST_F(SnapshotStore, ClosedToolsRefuseEveryStoreOperation) {
    Start(false);
    EXPECT_FALSE(CheatsManager::MakeSnapshot(SnapShotType::demand).has_value());
    EXPECT_EQ(CheatsManager::GetSnapshotsCount(), 0);
    SnapShot any;
    any.file = "Snapshot_x";
    cheats->RestoreSnapshot(any);
    ASSERT_FALSE(ui->Calls().empty());
    EXPECT_EQ(ui->Calls().back().text, CheatsManager::ClosedToolsToast);
    CheatsManager::RemoveSnapshot(any);
    // The string_view picks the overload that restores by file name, as opposed to the one taking
    // an entry.
    cheats->RestoreSnapshot(std::string_view("Snapshot_x"));
    EXPECT_EQ(log->Count("Snapshot database not initialized"), 3);
    // Refused calls must not create the store file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / CheatsManager::SnapShotsStoreFile));
}

}  // namespace
