/*
 * Gives inventory tests a private data folder, an empty save store, a fixed clock and a log
 * capture, and puts the shared state back afterwards. The static helpers build JSON for
 * saved-variable definitions and items, and the Write methods put it where the save manager and
 * the database look for it. The managers are static and keep what they load, so files have to be
 * written before the first lookup, or the loaded state has to be reset after writing.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {

// A data folder of the test's own: save definitions and an inventory database written by the test,
// a fresh save store, the device clock frozen at 2024-03-05 09:30:00 UTC and a log capture.
class InventoryWorld : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it before it loads anything. The capture
    // starts last, so the log counts in a test cover just what happens after this setup.
    void SetUp() override {
        SaveManager::ResetForTests();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        eng::Resources::SetDataRoot(folder.path() / "data");
        folder.SimulateClock(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc));
        NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        log = eng::LogCapture::Start();
    }
    // The resets keep the test's items and saves from reaching the next test in the same process,
    // and the last line points resources back at the common test data.
    void TearDown() override {
        log->Stop();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        SaveManager::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    }

    // A saved-variable definition of the form the save definitions hold.
    static nlohmann::json Definition(const std::string& guid, const std::string& collection, const std::string& name,
                                     int type, const std::string& defaultValue) {
        // As the tests read them back, type 0 is an integer variable and type 2 a string.
        return {{"idVariable", guid}, {"nameVariable", name},   {"nameCollection", collection},
                {"owner", 1},         {"idType", type},         {"defaultValue", defaultValue},
                {"description", ""}};
    }
    // The stored-record definition of item `id`.
    static nlohmann::json StoredDefinition(const std::string& guid, int id) {
        // The name must agree with the one an item derives from its id: 4200001 gives
        // "InventoryItemStoredData_4200001".
        return Definition(guid, "InventoryStoredData", "InventoryItemStoredData_" + std::to_string(id), 2, "{}");
    }
    // An item of the database with its stored-record GUID.
    static nlohmann::json Item(int id, const std::string& uniqueID, const std::string& name, const std::string& guid,
                               int topAmount = 1) {
        // localID is the last two digits of the id, so 2300003 gives 3. The double braces around
        // storedJsonSmVariableID matter: with a single pair, nlohmann::json would build an array
        // of two strings instead of an object.
        return {{"id", id},             {"localID", id % 100},
                {"uniqueID", uniqueID},         {"dataName", name}, {"storedData", {{"storedJsonSmVariableID", guid}}},
                {"topAmount", topAmount}};
    }

    void WriteData(const std::string& path, const nlohmann::json& json) {
        eng::test::WriteFile(folder.path() / "data" / (path + ".json"), json.dump(2));
    }
    // The definitions, with every collection they name.
    void WriteDefinitions(const nlohmann::json& variables) {
        // Starts as an explicit array, since a default json value with nothing added would be
        // written as null.
        nlohmann::json collections = nlohmann::json::array();
        std::set<std::string> names;
        // The set lets each collection through once, in order of first use: three records in
        // InventoryStoredData and one variable in Currencies give two collections.
        for (const auto& v : variables)
            if (names.insert(v["nameCollection"].get<std::string>()).second)
                collections.push_back({{"nameCollection", v["nameCollection"]}, {"description", ""}});
        WriteData("SaveManager/CollectionsNew",
                  {{"initialDate", 0}, {"Variables", variables}, {"Collections", {{"Collections", collections}}}});
    }
    // Replaces the whole file and leaves a database that is already loaded as it was.
    void WriteDatabase(const nlohmann::json& inventories) {
        WriteData("Inventory/InventoryDatabase", {{"inventories", inventories}});
    }

    static std::string StoredText(const std::string& guid) {
        // The fallback "?" differs from "{}", the default of the record definitions, so the two
        // cannot be confused in a comparison.
        return SaveManager::GetPersistentVariable<std::string>(eng::Guid::Parse(guid).value(), std::string("?"));
    }
    // Moves the simulated device clock on by that many seconds; it does not move by itself during
    // a test.
    static void AdvanceClock(double seconds) { eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(seconds)); }

    eng::test::SaveFolderScope folder{"bm-inventory"};
    std::shared_ptr<eng::LogCapture> log;
};

}  // namespace bm::test
