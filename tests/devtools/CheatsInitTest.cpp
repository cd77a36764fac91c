/*
 * Runs the cheat service's Init against stored preferences and planted files, and checks what it
 * leaves behind: a menu button, use counters in memory and snapshot files on disk. State reaches
 * the service through PlayerPrefs keys and the scope folder, so a test writes those first and
 * calls Init afterwards. The fixture's template keeps the click action of each button it builds,
 * which lets a test run the action even when the button or the service is gone. The counters are
 * read through static calls, so the service is reset before and after a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DevtoolsTestSupport.h"
#include "devtools/CheatsManager.h"
#include "platform/core/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::CheatsManager;
using eng::PlayerPrefs;
namespace fs = std::filesystem;

// A cheat service whose menu button goes under "Menu"; the template records the click action it is
// given, as the button would keep it.
class CheatsInit : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        CheatsManager::ResetForTests();
        menuParent = eng::GameObject::Create("Menu");
        cheats = eng::GameObject::Create("Cheats")->AddComponent<CheatsManager>();
        cheats->MenuToShow = menuParent;
        cheats->buttonTemplate = [this](eng::GameObject& parent, std::function<void()> onClick) {
            eng::GameObject* button = eng::GameObject::Create("CheatsButton", &parent);
            // This nested object does not add to the menu's ChildCount, which takes direct
            // children: one run of the template makes it 1, not 2.
            eng::GameObject::Create("Button", button);
            clicks.push_back(std::move(onClick));
            return button;
        };
    }
    void TearDown() override {
        CheatsManager::ResetForTests();
        DevWorld::TearDown();
    }

    // Buttons under the menu once pending destructions are done.
    int Buttons() {
        // Advances the world by one frame. A check on the state within the current frame has to
        // read Menu() before it calls this.
        engine->Step();
        return menuParent->ChildCount();
    }
    fs::path Persistent(const char* name) const { return folder.path() / name; }
    // Puts one file in each of the three places the service uses. The contents are valid JSON but
    // hold no snapshot, so the tests look at whether the files exist, not at what is in them.
    void PlantSnapshotFiles() {
        eng::test::WriteFile(Persistent(CheatsManager::SnapShotsFolder) / "Snapshot_a.txt", "{}");
        eng::test::WriteFile(Persistent(CheatsManager::SnapShotsToAddFolder) / "new.txt", "{}");
        eng::test::WriteFile(Persistent(CheatsManager::SnapShotsStoreFile), "[]");
    }
    // True while any one of the three is left, so a false result means that all are gone. A folder
    // counts even when it is empty.
    bool AnySnapshotFile() const {
        return fs::exists(Persistent(CheatsManager::SnapShotsFolder)) ||
               fs::exists(Persistent(CheatsManager::SnapShotsToAddFolder)) ||
               fs::exists(Persistent(CheatsManager::SnapShotsStoreFile));
    }

    eng::GameObject* menuParent = nullptr;
    CheatsManager* cheats = nullptr;
    // Grows with each run of the template and keeps its entries when a button is destroyed, so its
    // size tells how many buttons were built, not how many are left.
    std::vector<std::function<void()>> clicks;
};

enum class QaMenu { ThisDevice, OtherDevice, Absent };
struct ButtonCase {
    QaMenu qaMenu;
    // Either 0 or 1. The value also decides whether Menu() is expected to be set.
    int buttons;
};
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << (c.qaMenu == QaMenu::ThisDevice    ? "QA menu of this device"
            : c.qaMenu == QaMenu::OtherDevice ? "QA menu of another device"
                                              : "no QA menu");
}

class CheatsMenuButton : public CheatsInit, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CheatsMenuButton, ShowsOnlyOnTheRegisteredDeviceAndOnce) {
    const ButtonCase& c = GetParam();
    if (c.qaMenu == QaMenu::ThisDevice) PlayerPrefs::SetString(CheatsManager::QAMenuKey, eng::DeviceInfo::UniqueIdentifier());
    // For Absent neither line runs, and Init meets no key at all.
    if (c.qaMenu == QaMenu::OtherDevice) PlayerPrefs::SetString(CheatsManager::QAMenuKey, "another-phone");
    cheats->Init();
    EXPECT_EQ(Buttons(), c.buttons);
    // A repeated Init must not add a second button: on this device the count stays 1.
    cheats->Init();
    EXPECT_EQ(Buttons(), c.buttons);
    EXPECT_EQ(cheats->Menu() != nullptr, c.buttons == 1);
}

INSTANTIATE_TEST_SUITE_P(Table, CheatsMenuButton,
                         ::testing::Values(ButtonCase{QaMenu::ThisDevice, 1}, ButtonCase{QaMenu::OtherDevice, 0},
                                           ButtonCase{QaMenu::Absent, 0}));

TEST_F(CheatsInit, TheButtonCanBeHiddenAndShownAgain) {
    // This test stores no device key, so the direct call shows the button without the check that
    // Init makes. Of two calls in a row, the second adds nothing.
    cheats->ShowButtonInMenu();
    cheats->ShowButtonInMenu();
    EXPECT_EQ(Buttons(), 1);

    // Hidden and shown in one frame: the old button goes, the new one stays.
    cheats->HideButtonMenu();
    // Menu() is empty at once, before the engine step in which the old object leaves its parent.
    EXPECT_EQ(cheats->Menu(), nullptr);
    cheats->ShowButtonInMenu();
    EXPECT_EQ(Buttons(), 1);
    EXPECT_NE(cheats->Menu(), nullptr);
    // The template ran for the first show and for the one after hiding. The repeated show at the
    // start did not run it, or this would be 3.
    EXPECT_EQ(clicks.size(), 2u);

    cheats->HideButtonMenu();
    EXPECT_EQ(Buttons(), 0);
    cheats->HideButtonMenu();
    EXPECT_EQ(Buttons(), 0);
}

TEST_F(CheatsInit, TheButtonsClickNeedsThePopupStackAndTheService) {
    cheats->ShowButtonInMenu();
    ASSERT_EQ(clicks.size(), 1u);
    const auto log = eng::LogCapture::Start();
    clicks[0]();   // no root object, so no popup stack to open the menu on
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Cheat menu is not available"), 1);

    // The service is gone once the step is done, while the action kept in clicks can still be
    // called.
    eng::Destroy(cheats->gameObject());
    engine->Step();
    clicks[0]();   // a button outliving its service does nothing
    // The capture counts from its start, so a total that stays at 1 means the second click logged
    // nothing.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Cheat menu is not available"), 1);
    log->Stop();
}

TEST_F(CheatsInit, NoPlaceForTheButtonIsLoggedNotFatal) {
    cheats->MenuToShow = nullptr;
    // With this device's key stored, Init gets as far as building the button, and the missing
    // parent is what stops it.
    PlayerPrefs::SetString(CheatsManager::QAMenuKey, eng::DeviceInfo::UniqueIdentifier());
    const auto log = eng::LogCapture::Start();
    cheats->Init();
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Cheat menu button has no place"), 1);
    EXPECT_EQ(cheats->Menu(), nullptr);
    EXPECT_TRUE(clicks.empty());
    log->Stop();
}

TEST_F(CheatsInit, UseCountsComeFromTheStoredCounters) {
    // A name without a counter reads as 0.
    EXPECT_EQ(CheatsManager::GetCheatUses("godmode"), 0);
    PlayerPrefs::SetString(CheatsManager::CheatUsesKey, R"({"godmode":3,"coins":1})");
    cheats->Init();
    EXPECT_EQ(CheatsManager::GetCheatUses("godmode"), 3);
    EXPECT_EQ(CheatsManager::GetCheatUses("coins"), 1);
    EXPECT_EQ(CheatsManager::GetCheatUses("never"), 0);

    // The stored counters replace the ones in memory.
    PlayerPrefs::SetString(CheatsManager::CheatUsesKey, R"({"coins":5})");
    cheats->Init();
    // From 3 to 0: a name missing from the new text loses its count, so the two sets are not
    // merged.
    EXPECT_EQ(CheatsManager::GetCheatUses("godmode"), 0);
    EXPECT_EQ(CheatsManager::GetCheatUses("coins"), 5);
}

class UnreadableCounters : public CheatsInit, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnreadableCounters, AreLoggedForgottenAndLeaveTheSnapshotsAlone) {
    // Starts from readable counters that include the QA access cheat, so that there is a count to
    // lose. The files are planted after this Init, and the next one alone decides about them.
    PlayerPrefs::SetString(CheatsManager::CheatUsesKey, R"({"godmode":3,"ñwarblequip":1})");
    cheats->Init();
    ASSERT_EQ(CheatsManager::GetCheatUses("godmode"), 3);
    PlantSnapshotFiles();

    PlayerPrefs::SetString(CheatsManager::CheatUsesKey, GetParam());
    const auto log = eng::LogCapture::Start();
    cheats->Init();
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "CEMS"), 1);
    EXPECT_EQ(CheatsManager::GetCheatUses("godmode"), 0);
    // With readable counters, a count of 0 for this cheat makes Init remove the snapshot files.
    // Here the 0 comes from a failed read, so the files must stay.
    EXPECT_EQ(CheatsManager::GetCheatUses(CheatsManager::QAAccessCheat), 0);
    EXPECT_TRUE(fs::exists(Persistent(CheatsManager::SnapShotsFolder) / "Snapshot_a.txt"));
    EXPECT_TRUE(fs::exists(Persistent(CheatsManager::SnapShotsStoreFile)));
    log->Stop();
}

// Besides text of the wrong form, the table has values that are no whole number and 4294967296,
// which is 2 to the power 32 and does not fit in 32 bits. The last text lacks its closing brace,
// so a lenient read would still give 3 instead of the expected 0.
INSTANTIATE_TEST_SUITE_P(Table, UnreadableCounters,
                         ::testing::Values("not json", "[1,2]", "", R"({"godmode":"3"})", R"({"godmode":1.5})",
                                           R"({"godmode":4294967296})", R"({"godmode":3)"));

TEST_F(CheatsInit, TheQaAccessCheatOpensTheSnapshotFolders) {
    PlayerPrefs::SetString(CheatsManager::CheatUsesKey, R"({"ñwarblequip":1})");
    cheats->Init();
    EXPECT_EQ(CheatsManager::GetCheatUses(CheatsManager::QAAccessCheat), 1);
    EXPECT_TRUE(fs::is_directory(Persistent(CheatsManager::SnapShotsFolder)));
    EXPECT_TRUE(fs::is_directory(Persistent(CheatsManager::SnapShotsToAddFolder)));

    // The next start keeps what the folders hold, and takes what waits for import into the store.
    PlantSnapshotFiles();
    // The import adds ".txt" to the full name of the waiting file, so "new.txt" ends up as
    // "new.txt.txt" in the snapshot folder and leaves the import folder.
    cheats->Init();
    EXPECT_TRUE(fs::exists(Persistent(CheatsManager::SnapShotsFolder) / "Snapshot_a.txt"));
    EXPECT_FALSE(fs::exists(Persistent(CheatsManager::SnapShotsToAddFolder) / "new.txt"));
    EXPECT_TRUE(fs::exists(Persistent(CheatsManager::SnapShotsFolder) / "new.txt.txt"));
    EXPECT_TRUE(fs::exists(Persistent(CheatsManager::SnapShotsStoreFile)));
}

struct CleanupCase {
    const char* counters;   // nullptr: none stored
};
void PrintTo(const CleanupCase& c, std::ostream* os) { *os << (c.counters != nullptr ? c.counters : "no counters"); }

class SnapshotCleanup : public CheatsInit, public ::testing::WithParamInterface<CleanupCase> {};

TEST_P(SnapshotCleanup, WithoutTheQaAccessCheatEveryTraceGoes) {
    if (GetParam().counters != nullptr) PlayerPrefs::SetString(CheatsManager::CheatUsesKey, GetParam().counters);
    PlantSnapshotFiles();
    // Lies beside the store file in the same folder, to show that the cleanup takes its own paths
    // and not the whole folder.
    eng::test::WriteFile(Persistent("keep.txt"), "the game's own");
    cheats->Init();
    EXPECT_FALSE(AnySnapshotFile());
    EXPECT_EQ(eng::test::ReadFile(Persistent("keep.txt")), "the game's own");
    // The cleanup must neither create the counters key nor remove it, so the key exists exactly
    // when the case stored one.
    EXPECT_TRUE(PlayerPrefs::HasKey(CheatsManager::CheatUsesKey) == (GetParam().counters != nullptr));

    cheats->Init();   // nothing left to remove
    EXPECT_FALSE(AnySnapshotFile());
}

INSTANTIATE_TEST_SUITE_P(Table, SnapshotCleanup,
                         ::testing::Values(CleanupCase{nullptr}, CleanupCase{R"({"godmode":2})"},
                                           // Only the exact name counts.
                                           CleanupCase{R"({"Ñwarblequip":1,"warblequip":1})"}));

}  // namespace
