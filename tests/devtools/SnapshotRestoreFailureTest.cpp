/*
 * Checks that a failed snapshot restore changes nothing, both from the present and from an already
 * restored snapshot. The fixture writes one good and one unreadable data file, and gives the
 * player a different name in the good one, so the name shows which save is loaded. Tests pass
 * records to RestoreSnapshot and then compare the four snapshot keys, the game time, the player
 * name and the files on disk. The later cases first need a restore of January that succeeds,
 * because it creates the keys and the kept copy of the present.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "DevtoolsTestSupport.h"
#include "devtools/CheatsManager.h"
#include "framework/clock/NTimeManager.h"
#include "framework/clock/TarnlowTime.h"
#include "framework/save/SaveManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::CheatsManager;
using bm::NTimeManager;
using bm::SaveManager;
using bm::SnapShot;
using eng::DateTime;
using eng::PlayerPrefs;

// A restore that cannot replace the save must leave the clock, the snapshot keys and the way back
// to the present as they were: the game time belongs to the save that is loaded.
class SnapshotRestoreFailure : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        // Counts loads of the first scene, which a restore that succeeds brings about.
        eng::SceneManager::RegisterScene("Boot", 0, [this](eng::Scene&) { ++bootLoads; });
        CheatsManager::ResetForTests();   // the store is one per process
        cheats = eng::GameObject::Create("Cheats")->AddComponent<CheatsManager>();
        // The snapshot tools are open: the QA access cheat was redeemed before this start-up.
        PlayerPrefs::SetString(CheatsManager::CheatUsesKey, R"({"ñwarblequip":1})");
        cheats->Init();
        SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "January");
        // The backup is taken while the player is called "January", and the name is changed to
        // "Present" afterwards. The order matters, as the two saves would otherwise look alike to
        // PlayerName.
        january = Write("Snapshot_jan", DateTime(2024, 1, 10, 12, 0, 0), SaveManager::MakeBackup());
        broken = Write("Snapshot_broken", DateTime(2024, 2, 20, 18, 0, 0), "this is no save");
        SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "Present");
    }

    // Writes the data file directly and returns a bare record that is not added to the manager's
    // store. RestoreSnapshot is given just the file name and the time to work from.
    SnapShot Write(const std::string& file, DateTime when, const std::string& text) {
        eng::test::WriteFile(Folder() / (file + ".txt"), text);
        SnapShot s;
        s.file = file;
        s.timestamp = when.Ticks();
        return s;
    }
    std::filesystem::path Folder() const { return folder.path() / "SnapShots"; }
    // An absent key gives nullopt and not an empty string, so the comparisons also catch a key
    // that was added or removed.
    static std::optional<std::string> Key(const char* key) {
        if (!PlayerPrefs::HasKey(key)) return std::nullopt;
        return PlayerPrefs::GetString(key);
    }
    static size_t SnapshotFiles(const std::filesystem::path& dir) {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) n += entry.is_regular_file() ? 1 : 0;
        return n;
    }
    void ExpectNoSnapshotKeys() const {
        for (const char* key : {NTimeManager::SnapShotDateTimeKey, NTimeManager::SnapShotRealTimeKey,
                                CheatsManager::SnapShotOriginalKey, CheatsManager::SnapShotRestoresKey})
            EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }

    CheatsManager* cheats = nullptr;
    SnapShot january;
    SnapShot broken;
    int bootLoads = 0;
};

TEST_F(SnapshotRestoreFailure, FirstRestoreOfAMissingFileLeavesTheClockAtThePresent) {
    // The same record as January's, but with no data file behind its name.
    SnapShot gone = january;
    gone.file = "Snapshot_gone";
    cheats->RestoreSnapshot(gone);
    ExpectNoSnapshotKeys();
    EXPECT_EQ(NTimeManager::CurrentTime(), bm::TarnlowTime::Now());
    EXPECT_EQ(PlayerName(), "Present");
    EXPECT_EQ(SnapshotFiles(Folder()), 2u);   // no snapshot of the present left behind
}

TEST_F(SnapshotRestoreFailure, FirstRestoreOfAnUnreadableSaveLeavesTheClockAtThePresent) {
    cheats->RestoreSnapshot(broken);
    ExpectNoSnapshotKeys();
    EXPECT_EQ(NTimeManager::CurrentTime(), bm::TarnlowTime::Now());
    EXPECT_EQ(PlayerName(), "Present");
    // The two files are january and broken; a copy of the present left over from the attempt would
    // make three.
    EXPECT_EQ(SnapshotFiles(Folder()), 2u);
    // A scene load may wait for a later frame, so a few are run before the counter is read.
    Frames(3);
    EXPECT_EQ(bootLoads, 0);
}

TEST_F(SnapshotRestoreFailure, LaterFailedRestoreKeepsTheRestoredSnapshotsClock) {
    cheats->RestoreSnapshot(january);
    ASSERT_EQ(PlayerName(), "January");
    const auto dateTime = Key(NTimeManager::SnapShotDateTimeKey);
    const auto realTime = Key(NTimeManager::SnapShotRealTimeKey);
    const auto original = Key(CheatsManager::SnapShotOriginalKey);
    const auto restores = Key(CheatsManager::SnapShotRestoresKey);
    // With an hour gone, a failed restore that rewrote the clock keys would show in the game time.
    eng::DeviceClock::Advance(eng::TimeSpan::FromHours(1));

    for (const char* file : {"Snapshot_gone", "Snapshot_broken"}) {
        // Keeps the February time of broken, so a clock that moved to the failed snapshot would
        // read 2024-02-20.
        SnapShot failing = broken;
        failing.file = file;
        cheats->RestoreSnapshot(failing);
        EXPECT_EQ(Key(NTimeManager::SnapShotDateTimeKey), dateTime) << file;
        EXPECT_EQ(Key(NTimeManager::SnapShotRealTimeKey), realTime) << file;
        EXPECT_EQ(Key(CheatsManager::SnapShotOriginalKey), original) << file;
        EXPECT_EQ(Key(CheatsManager::SnapShotRestoresKey), restores) << file;
        // January's 12:00 plus the hour advanced above. Both passes expect the same value, as the
        // device clock is not moved again.
        EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 10, 13, 0, 0)) << file;
        EXPECT_EQ(PlayerName(), "January") << file;
    }
}

TEST_F(SnapshotRestoreFailure, PresentThatCannotBeRestoredIsKeptWithTheWayBack) {
    cheats->RestoreSnapshot(january);
    SnapShot present;
    present.file = PlayerPrefs::GetString(CheatsManager::SnapShotOriginalKey);
    present.timestamp = bm::TarnlowTime::Now().Ticks();
    const std::filesystem::path presentFile = Folder() / (present.file + ".txt");
    // Damages the copy of the present that the first restore made, once its name has been read
    // from the key.
    eng::test::WriteFile(presentFile, "damaged");

    cheats->RestoreSnapshot(present);
    // Deleting the file would leave the original key pointing at nothing.
    EXPECT_TRUE(std::filesystem::exists(presentFile));
    EXPECT_EQ(Key(CheatsManager::SnapShotOriginalKey), present.file);
    EXPECT_TRUE(PlayerPrefs::HasKey(NTimeManager::SnapShotDateTimeKey));
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 10, 12, 0, 0));
    EXPECT_EQ(PlayerName(), "January");
}

}  // namespace
