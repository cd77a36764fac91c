/*
 * Checks how an install's unique identifier is made, stored in a file in the persistent data
 * folder, read back and overridden. The fixture points that folder at a temporary directory, and
 * switching it to another directory stands for another install. The override and the folder are
 * process-wide settings, so both are put back after each test.
 */
#include "platform/engine/DeviceInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "tests/testmain/TestKit.h"

namespace eng {
namespace {

class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the path is replaced below, or TearDown would restore the temporary
        // folder.
        savedPath = Application::PersistentDataPath();
        // An empty value clears any chosen identifier, so the lookup goes back to the stored one.
        DeviceInfo::SetUniqueIdentifier({});
        Application::SetPersistentDataPath(install.path());
    }
    void TearDown() override {
        DeviceInfo::SetUniqueIdentifier({});
        Application::SetPersistentDataPath(savedPath);
    }
    std::filesystem::path IdFile() const { return install.path() / DeviceInfo::IdentifierFileName; }

    test::TempDir install{"bm-device"};
    test::TempDir otherInstall{"bm-device-other"};
    std::filesystem::path savedPath;
};

TEST_F(DeviceInfoTest, AnInstallKeepsItsIdentifierAcrossRuns) {
    const std::string first = DeviceInfo::UniqueIdentifier();
    ASSERT_TRUE(Guid::Parse(first).has_value());
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), first);
    // The file holds the bare identifier, with nothing before or after it.
    EXPECT_EQ(test::ReadFile(IdFile()), first);

    // Another install has its own; coming back reads the stored one, as a new run would.
    Application::SetPersistentDataPath(otherInstall.path());
    const std::string other = DeviceInfo::UniqueIdentifier();
    EXPECT_NE(other, first);
    Application::SetPersistentDataPath(install.path());
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), first);
}

TEST_F(DeviceInfoTest, AStoredIdentifierIsReadBack) {
    // The trailing newline is not part of the identifier and must be dropped on reading.
    test::WriteFile(IdFile(), "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d\n");
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
}

TEST_F(DeviceInfoTest, AnUnreadableStoredIdentifierIsReplacedForGood) {
    test::WriteFile(IdFile(), "not an identifier");
    const std::string made = DeviceInfo::UniqueIdentifier();
    ASSERT_TRUE(Guid::Parse(made).has_value());
    // The replacement overwrites the bad text, so later runs read this identifier instead of
    // making another.
    EXPECT_EQ(test::ReadFile(IdFile()), made);
}

TEST_F(DeviceInfoTest, AChosenIdentifierWinsUntilCleared) {
    const std::string stored = DeviceInfo::UniqueIdentifier();
    DeviceInfo::SetUniqueIdentifier("qa-phone-7");
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), "qa-phone-7");
    EXPECT_EQ(test::ReadFile(IdFile()), stored);   // never written over
    DeviceInfo::SetUniqueIdentifier({});
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), stored);
}

TEST_F(DeviceInfoTest, AnUnwritableFolderStillGivesOneIdentifierForTheRun) {
    // A regular file cannot have a folder beneath it, so creating "blocker/save" fails.
    test::WriteFile(install.path() / "blocker", "a file where the folder should be");
    Application::SetPersistentDataPath(install.path() / "blocker" / "save");
    const auto log = LogCapture::Start();
    const std::string id = DeviceInfo::UniqueIdentifier();
    EXPECT_EQ(log->Count(LogLevel::Warning, "Device identifier could not be stored"), 1);
    // Nothing could be stored, so the second call can only match if the first result is kept in
    // memory.
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), id);
    log->Stop();
}

}  // namespace
}  // namespace eng
