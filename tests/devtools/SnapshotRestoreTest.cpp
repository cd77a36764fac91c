/*
 * Checks restores that succeed, the two refusals that leave the save alone, and the formats of the
 * file name and the stored record. The fixture backs up the save under two player names and then
 * names the player "Present", so the name tells which save is loaded. The first restore keeps a
 * copy of the present and sets four keys, a later one replaces the snapshot but not the way back,
 * and restoring the present clears the keys again. Time is moved by hand through DeviceClock,
 * which makes the expected game times exact.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DevtoolsTestSupport.h"
#include "devtools/CheatsManager.h"
#include "framework/clock/NTimeManager.h"
#include "framework/clock/TarnlowTime.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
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
using eng::TimeSpan;

// A cheat service, a first scene whose loads are counted, and two snapshots on disk made from the
// save as it stood with another name.
class SnapshotRestore : public devtest::DevWorld {
protected:
    // The order counts: the access key is stored before Init reads it, and both snapshots are made
    // before the player gets the name "Present".
    void SetUp() override {
        DevWorld::SetUp();
        eng::SceneManager::RegisterScene("Boot", 0, [this](eng::Scene&) { ++bootLoads; });
        CheatsManager::ResetForTests();   // the store is one per process
        cheats = eng::GameObject::Create("Cheats")->AddComponent<CheatsManager>();
        // The snapshot tools are open: the QA access cheat was redeemed before this start-up.
        PlayerPrefs::SetString(CheatsManager::CheatUsesKey, R"({"ñwarblequip":1})");
        cheats->Init();
        january = Keep("Snapshot_jan", DateTime(2024, 1, 10, 12, 0, 0), "January");
        february = Keep("Snapshot_feb", DateTime(2024, 2, 20, 18, 0, 0), "February");
        SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "Present");
    }

    // Renames the player in the live save, backs that save up, and leaves the new name behind.
    // That is why SetUp sets the name once more after both calls.
    SnapShot Keep(const std::string& file, DateTime when, const std::string& playerName) {
        SaveManager::SetPersistentVariable<std::string>(devtest::NameId, playerName);
        eng::test::WriteFile(folder.path() / "SnapShots" / (file + ".txt"), SaveManager::MakeBackup());
        SnapShot s;
        s.file = file;
        s.timestamp = when.Ticks();
        return s;
    }

    CheatsManager* cheats = nullptr;
    SnapShot january;
    SnapShot february;
    int bootLoads = 0;
};

TEST_F(SnapshotRestore, FirstRestoreKeepsThePresentAndMovesTheClockToTheSnapshot) {
    // Read before the restore, because the expected real-time key and the file name of the kept
    // present both derive from this moment.
    const DateTime restoredAt = bm::TarnlowTime::Now();
    cheats->RestoreSnapshot(january);

    EXPECT_EQ(PlayerPrefs::GetString(NTimeManager::SnapShotDateTimeKey), "2024-01-10 12:00:00.0000000");
    EXPECT_EQ(PlayerPrefs::GetString(NTimeManager::SnapShotRealTimeKey), restoredAt.ToString());
    EXPECT_EQ(PlayerPrefs::GetString(CheatsManager::SnapShotRestoresKey), "Snapshot_jan");
    const std::string present = PlayerPrefs::GetString(CheatsManager::SnapShotOriginalKey);
    EXPECT_EQ(present, CheatsManager::SnapshotFileName(restoredAt));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SnapShots" / (present + ".txt")));

    EXPECT_EQ(PlayerName(), "January");
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 10, 12, 0, 0));
    eng::DeviceClock::Advance(TimeSpan::FromHours(1));
    // Game time is the snapshot's time plus the time passed since the restore: 12:00 plus one hour
    // is 13:00.
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 10, 13, 0, 0));

    // Five frames leave room for a repeated load, so a count of 1 also shows that the scene is not
    // loaded again and again.
    Frames(5);
    EXPECT_EQ(bootLoads, 1);
}

TEST_F(SnapshotRestore, LaterRestoreMovesTheClockAgainAndKeepsTheWayBack) {
    cheats->RestoreSnapshot(january);
    const std::string present = PlayerPrefs::GetString(CheatsManager::SnapShotOriginalKey);
    // By now the January game time is 15:00, which the second restore has to discard.
    eng::DeviceClock::Advance(TimeSpan::FromHours(3));

    cheats->RestoreSnapshot(february);
    // The way back still leads to the save from before the first restore, not to the January state
    // that is being replaced.
    EXPECT_EQ(PlayerPrefs::GetString(CheatsManager::SnapShotOriginalKey), present);
    EXPECT_EQ(PlayerPrefs::GetString(CheatsManager::SnapShotRestoresKey), "Snapshot_feb");
    EXPECT_EQ(PlayerName(), "February");
    // Runs on from February, not from where the January game time had got to.
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 2, 20, 18, 0, 0));
}

TEST_F(SnapshotRestore, RestoringThePresentReturnsToTheBaseClock) {
    cheats->RestoreSnapshot(january);
    SnapShot present;
    present.file = PlayerPrefs::GetString(CheatsManager::SnapShotOriginalKey);
    // The record takes its time from the base clock, while NTimeManager is still running on
    // January time.
    present.timestamp = bm::TarnlowTime::Now().Ticks();

    cheats->RestoreSnapshot(present);
    for (const char* key : {NTimeManager::SnapShotDateTimeKey, NTimeManager::SnapShotRealTimeKey,
                            CheatsManager::SnapShotOriginalKey, CheatsManager::SnapShotRestoresKey})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(NTimeManager::CurrentTime(), bm::TarnlowTime::Now());
    EXPECT_EQ(PlayerName(), "Present");
    // Once the present is loaded again, its kept copy has been used up.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "SnapShots" / (present.file + ".txt")));
}

TEST_F(SnapshotRestore, MissingDataFileLeavesTheSaveAsItIs) {
    auto log = eng::LogCapture::Start();
    SnapShot gone = january;
    gone.file = "Snapshot_gone";
    cheats->RestoreSnapshot(gone);
    EXPECT_EQ(PlayerName(), "Present");
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Snapshot_gone"), 1);
    // Gives a put-off scene load the chance to happen before the counter is checked.
    Frames(3);
    EXPECT_EQ(bootLoads, 0);
    log->Stop();
}

TEST_F(SnapshotRestore, FileNameLeavingTheSnapshotFolderIsRefused) {
    SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "Outside");
    // A valid save exists at the place "../outside" leads to once ".txt" is added. The name
    // staying "Present" therefore comes from the refusal and not from a missing file.
    eng::test::WriteFile(folder.path() / "outside.txt", SaveManager::MakeBackup());
    SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "Present");
    SnapShot escaping = january;
    escaping.file = "../outside";
    EXPECT_FALSE(CheatsManager::SnapshotFile(escaping.file).has_value());
    cheats->RestoreSnapshot(escaping);
    EXPECT_EQ(PlayerName(), "Present");
}

TEST(SnapshotFileName, ReplacesBlanksAndSeparators) {
    // 1,234,567 ticks of 100 ns are 0.1234567 s, the seven digits after the dot. In the name the
    // blank becomes T and the colons become hyphens, while the dot stays.
    const DateTime when = DateTime(2024, 5, 1, 13, 45, 12).AddTicks(1'234'567);
    EXPECT_EQ(CheatsManager::SnapshotFileName(when), "Snapshot_2024-05-01T13-45-12.1234567");
}

TEST(SnapShotRecord, StoresItsFieldsUnderTheirNames) {
    SnapShot s;
    s.idServer = 12;
    s.file = "Snapshot_x";
    s.type = bm::SnapShotType::online;
    s.timestamp = DateTime(2024, 1, 2).Ticks();
    const nlohmann::json stored = s;
    // The kind is stored as its number, so renumbering the enum would change the meaning of
    // records already on disk.
    EXPECT_EQ(stored.at("type"), 3);
    EXPECT_EQ(stored.at("idServer"), 12);
    // The date has no key of its own: Timestamp() gets it back from the stored ticks, as checked
    // below.
    EXPECT_FALSE(stored.contains("timestampDT"));
    const SnapShot loaded = stored.get<SnapShot>();
    EXPECT_EQ(loaded.Timestamp(), DateTime(2024, 1, 2));
    EXPECT_EQ(loaded.file, "Snapshot_x");
}

}  // namespace
