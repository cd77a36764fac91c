/*
 * Checks how files dropped into the import folder turn into snapshots in the manager's store. A
 * test fills the folder, starts the cheat service, whose start-up runs a first import, and may
 * call AnalizePublicSnapshotsFolder for another pass. The results are read from the snapshot list,
 * the data files and what is left in the folder. The access key has to be stored before the
 * service starts, and the manager's static state is reset around a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DevtoolsTestSupport.h"
#include "devtools/CheatsManager.h"
#include "devtools/SnapShot.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::CheatsManager;
using bm::SnapShot;
using bm::SnapShotType;

// Files a tester put into the import folder before the cheat service starts with its tools open.
class SnapshotImport : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        CheatsManager::ResetForTests();
        // Must be in place before Init, because a start-up without this key leaves the tools
        // closed, as ClosedToolsImportNothing shows.
        eng::PlayerPrefs::SetString(CheatsManager::CheatUsesKey, R"({"ñwarblequip":1})");
        shown.Start();
    }
    void TearDown() override {
        shown.Stop();
        CheatsManager::ResetForTests();
        DevWorld::TearDown();
    }
    std::filesystem::path Inbox() const { return folder.path() / CheatsManager::SnapShotsToAddFolder; }
    void Put(const std::string& name, const std::string& text) const { eng::test::WriteFile(Inbox() / name, text); }
    // Kept out of SetUp so that a test can fill the folder or remove the access key first.
    void Start() {
        cheats = eng::GameObject::Create("Cheats")->AddComponent<CheatsManager>();
        cheats->Init();
    }
    // The extension is added to the whole file name, so "shop" is read from "shop.txt" and
    // "before-boss.txt" from "before-boss.txt.txt".
    std::string DataFile(const std::string& file) const {
        return eng::test::ReadFile(folder.path() / CheatsManager::SnapShotsFolder / (file + ".txt"));
    }

    CheatsManager* cheats = nullptr;
    devtest::UiAndLog shown;
};

TEST_F(SnapshotImport, EachFileBecomesAProtectedBackupAndLeavesTheFolder) {
    Put("before-boss.txt", R"({"save":"one"})");
    Put("shop", R"({"save":"two"})");
    // Taken before the import, which removes the file from the folder.
    const auto written = std::filesystem::last_write_time(Inbox() / "shop");
    Start();

    const std::vector<SnapShot> all = CheatsManager::GetAllSnapShots();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].file, "before-boss.txt");
    EXPECT_EQ(all[1].file, "shop");
    for (const SnapShot& s : all) {
        EXPECT_EQ(s.name, s.file);
        EXPECT_EQ(s.type, SnapShotType::backup);
        EXPECT_EQ(s.author, "manual backup");
        EXPECT_EQ(s.description, "backup " + s.Timestamp().ToString());
        EXPECT_TRUE(s.important);
        EXPECT_EQ(s.os, "???");
        EXPECT_EQ(s.idServer, -1);
        EXPECT_EQ(s.version, eng::Application::Version());
        EXPECT_TRUE(s.prevFile.empty());
        EXPECT_TRUE(s.nextFile.empty());
    }
    // The date is the file's own (the device clock of the test stands years away).
    const auto writtenTicks = std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::file_clock::to_sys(written).time_since_epoch()).count() * 10 +
                              eng::DateTime(1970, 1, 1).Ticks();
    // Ticks are 100 ns long: microseconds times 10, counted on from the ticks of 1970. The bound
    // of 10,000,000 ticks is therefore one second.
    EXPECT_LT(std::llabs(all[1].timestamp - writtenTicks), 10'000'000) << "more than a second from the file's time";
    EXPECT_EQ(DataFile("before-boss.txt"), R"({"save":"one"})");
    EXPECT_EQ(DataFile("shop"), R"({"save":"two"})");
    EXPECT_TRUE(std::filesystem::is_empty(Inbox()));
    EXPECT_EQ(CheatsManager::GetSnapshotsCount(), 0) << "backups are protected and do not count";
    // The store on disk lists them for the next start-up.
    const std::string stored = eng::test::ReadFile(folder.path() / CheatsManager::SnapShotsStoreFile);
    EXPECT_NE(stored.find(R"("file":"shop")"), std::string::npos);
}

TEST_F(SnapshotImport, TheSameNameImportedAgainKeepsTheEarlierData) {
    Put("daily.txt", "first");
    Start();
    // The first import took daily.txt out of the folder, so this makes a new file and does not
    // overwrite a waiting one.
    Put("daily.txt", "second");
    cheats->AnalizePublicSnapshotsFolder();
    const std::vector<SnapShot> all = CheatsManager::GetAllSnapShots();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].file, "daily.txt");
    // The suffix goes after the full name, so the data lands in "daily.txt-2.txt" while the shown
    // name stays "daily.txt".
    EXPECT_EQ(all[1].file, "daily.txt-2");
    EXPECT_EQ(all[1].name, "daily.txt");
    EXPECT_EQ(DataFile("daily.txt"), "first");
    EXPECT_EQ(DataFile("daily.txt-2"), "second");
}

TEST_F(SnapshotImport, AFileThatCannotBeKeptStaysInTheFolder) {
    Start();
    Put("late.txt", "data");
    {
        // Snapshot writes fail until this block ends, so late.txt has to be put into the folder
        // before it.
        eng::test::FullDisk full;
        cheats->AnalizePublicSnapshotsFolder();
    }
    EXPECT_TRUE(CheatsManager::GetAllSnapShots().empty());
    // Removing the file before its copy is written would lose the tester's data.
    EXPECT_TRUE(std::filesystem::exists(Inbox() / "late.txt"));
    EXPECT_GE(shown.log->Count(eng::LogLevel::Error, "Snapshot file could not be written"), 1);
    cheats->AnalizePublicSnapshotsFolder();   // room again: the next try takes it
    ASSERT_EQ(CheatsManager::GetAllSnapShots().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Inbox() / "late.txt"));
}

TEST_F(SnapshotImport, ClosedToolsImportNothing) {
    eng::PlayerPrefs::DeleteKey(CheatsManager::CheatUsesKey);
    Start();
    cheats->AnalizePublicSnapshotsFolder();
    // The count covers the start-up and the explicit call together.
    EXPECT_EQ(shown.log->Count("Snapshot database not initialized"), 1);
    EXPECT_TRUE(CheatsManager::GetAllSnapShots().empty());
}

}  // namespace
