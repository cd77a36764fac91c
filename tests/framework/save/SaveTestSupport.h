#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/save/DatesManager.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {

// GUIDs of the test definitions in tests/fixtures/save/SaveManager/CollectionsNew.json.
namespace ids {
inline constexpr const char* Days = "b2d5b21e-2679-4d9f-89c9-c0260d1c4687";     // Int, default "7"
inline constexpr const char* Name = "0c31609f-68ef-464e-9743-3f99b9dd1887";     // String, "Nobody"
inline constexpr const char* Date = "911e7d9a-cfe5-4be1-b6c2-21604a3a79b0";     // DateTime
inline constexpr const char* Flag = "5028197e-0289-4e21-b7c3-fae13e7b9b20";     // Bool, "False"
inline constexpr const char* Ratio = "c1342ee4-eb14-47ef-94b3-131892d365ca";    // Double, "0.5"
inline constexpr const char* Volume = "7e79e407-5999-4fe8-8d08-98854a271425";   // Float, "0.75"
inline constexpr const char* Quest = "c397f342-8588-4263-9cc9-e27bc8b95bdc";    // Null (record)
inline constexpr const char* Broken = "d46a65f2-e7bf-4e66-b10c-eb1ca110aa20";   // Int, default "oops"
inline constexpr const char* Upper = "5AE6CDDC-366A-4A86-A536-45F5BF474F12";    // Int, GUID held in upper case
inline constexpr const char* Music = "ba3636db-adcb-48e5-9957-84c7eeca6b9d";    // Settings, Float
inline constexpr const char* Daylight = "c98481ed-d8e7-4a7c-850a-e083529ce6ee"; // Settings, Bool, owner System
inline constexpr const char* Slot = "7ab2d40a-bbc1-4307-944e-c64b3260b40b";     // DataStore, String
inline constexpr const char* Count = "bc326c50-8def-47bc-b83d-39f41cae84c5";    // DataStore, Int
inline constexpr const char* Orphan = "257c1b51-bea6-4ed3-a066-0101cb4b440e";   // names no collection
inline constexpr const char* Unknown = "0d4f3b56-1f7e-4c8a-9a55-3b8f6c2e9d11";  // no definition
}  // namespace ids

inline eng::Guid G(const char* text) { return eng::Guid::Parse(text).value(); }

inline std::filesystem::path FixtureRoot() { return std::filesystem::path(BM_TEST_FIXTURES_DIR) / "save"; }

// A fresh save folder, the test definitions, a simulated clock and a log capture per test.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::ResetForTests();
        DatesManager::ResetForTests();
        ASSERT_TRUE(std::filesystem::is_directory(dir.path()));
        eng::Resources::SetDataRoot(FixtureRoot());
        eng::Resources::UnloadAll();
        dir.SimulateClock(eng::DateTime(2024, 3, 1, 12, 0, 0, eng::DateTimeKind::Utc));
        log = eng::LogCapture::Start();
    }

    void TearDown() override {
        log->Stop();
        SaveManager::ResetForTests();
        DatesManager::ResetForTests();
    }

    // The game stops and starts again on the same save folder: nothing survives but the file.
    void Restart() {
        SaveManager::ResetForTests();
        DatesManager::ResetForTests();
        eng::Resources::UnloadAll();
        eng::PlayerPrefs::Close();
    }

    static void AdvanceMs(double ms) { eng::DeviceClock::Advance(eng::TimeSpan::FromMilliseconds(ms)); }
    static std::string Stored() { return eng::PlayerPrefs::GetString(SaveManager::CollectionKey); }
    static std::shared_ptr<SaveController> Controller() { return SaveManager::SaveScritableFile(); }
    static std::optional<std::string> StoredValue(const char* id) { return Controller()->GetVariableValue(G(id)); }

    eng::test::SaveFolderScope dir{"bm-save"};   // closes the store and frees the clock after TearDown
    std::shared_ptr<eng::LogCapture> log;
};

}  // namespace bm::test
