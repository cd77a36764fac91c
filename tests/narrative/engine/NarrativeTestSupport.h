/*
 * Gives the narrative tests a known starting state: test data written to disk, cleared stores and
 * a game time that stays put until a test moves it. SetUp builds on the inventory world, writes
 * the JSON files that the managers read, and sets the time last; TearDown undoes this in reverse.
 * A test then builds scenes with the JSON helpers, hands them to Load, which makes them the
 * current database, and stores values through SetVariable. The managers keep static state, so
 * ResetNarrative runs both before and after each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "narrative/engine/NActivitiesAppearDates.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NActivityExclusionsManager.h"
#include "platform/core/DateTime.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/framework/inventory/InventoryTestSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {

// The saved variables the narrative tests read and write.
namespace vars {
inline const std::string AppearDates = "1aa137ee-33c7-4e97-bba1-b6ea1454825f";
inline const std::string SceneA = "0b3f2d10-7a55-4c1e-9e21-5d4b3a2f1c01";   // scene 3
inline const std::string SceneB = "0b3f2d10-7a55-4c1e-9e21-5d4b3a2f1c02";   // scene 5
// There is one variable for each value type, so that each comparison rule has something to work
// on.
inline const std::string Int = "a0000000-0000-4000-8000-000000000001";
// A second Int, so that two variables of the same type can be compared with each other.
inline const std::string OtherInt = "a0000000-0000-4000-8000-000000000002";
inline const std::string Float = "a0000000-0000-4000-8000-000000000003";
inline const std::string String = "a0000000-0000-4000-8000-000000000004";
inline const std::string Bool = "a0000000-0000-4000-8000-000000000005";
inline const std::string Date = "a0000000-0000-4000-8000-000000000006";
inline const std::string Double = "a0000000-0000-4000-8000-000000000007";
inline const std::string Record = "a0000000-0000-4000-8000-000000000008";
inline const std::string StepTriggered = "a0000000-0000-4000-8000-000000000010";
inline const std::string StepFinished = "a0000000-0000-4000-8000-000000000011";
inline const std::string WaitActivity = "13c909a4-f0b4-4aae-a309-578f4bbc4972";
inline const std::string LastLoadedSceneDate = "f26554ba-e297-4a67-8884-7d340fc6b222";
}  // namespace vars

// A data folder of the test's own (save definitions, a few inventory items "i0".."i4", the game's
// time configuration, a one-step tutorial registry for OpenEgg, a weekend preset), a fresh save
// store and narrative stores, a stepped engine, and the game time set through the game clock's
// offset (a Tuesday, 2024-03-05 09:30).
class NarrativeWorld : public InventoryWorld {
protected:
    void SetUp() override {
        InventoryWorld::SetUp();
        ResetNarrative();
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        // The fourth argument gives the value type: 0 Int, 1 Float, 2 String, 3 Bool, 4 date, 5
        // Double and 99 for records. The last one is the default text, which counts as long as
        // nothing is stored. A variable must be defined here before SetVariable can find it.
        nlohmann::json definitions = nlohmann::json::array({
            Definition(vars::AppearDates, "Activities", "ActivitiesAppearDates", 2, ""),
            Definition(vars::SceneA, "Activities", "SceneRuntimeData_3", 99, ""),
            Definition(vars::SceneB, "Activities", "SceneRuntimeData_5", 99, ""),
            Definition(vars::Int, "User", "Counter", 0, "0"),
            Definition(vars::OtherInt, "User", "OtherCounter", 0, "0"),
            Definition(vars::Float, "User", "Ratio", 1, "0"),
            Definition(vars::String, "User", "Colour", 2, ""),
            Definition(vars::Bool, "User", "Flag", 3, "False"),
            Definition(vars::Date, "User", "When", 4, "0001-01-01 00:00:00.0000000"),
            Definition(vars::Double, "User", "Precise", 5, "0"),
            Definition(vars::Record, "User", "Thing", 99, ""),
            Definition(vars::StepTriggered, "Tutorial", "Triggered_9814", 3, "False"),
            Definition(vars::StepFinished, "Tutorial", "Finished_9814", 3, "False"),
            Definition(vars::WaitActivity, "Activities", "OverwrittenWaitActivity", 2, ""),
            Definition(vars::LastLoadedSceneDate, "Activities", "LastLoadedSceneDate (Date.Now)", 4,
                       "0001-01-01 00:00:00.0000000"),
        });
        nlohmann::json items = nlohmann::json::array();
        for (int i = 0; i < 5; ++i) {
            // The last group of a GUID has twelve digits: eleven are written here and i supplies
            // the last, so i must stay a single digit.
            const std::string guid = "b0000000-0000-4000-8000-00000000000" + std::to_string(i);
            // The definition and the item share the id and the GUID, which ties an item to its
            // saved variable: i = 2 gives id 902 and the name "i2" in both places or in the item.
            definitions.push_back(StoredDefinition(guid, 900 + i));
            items.push_back(Item(900 + i, "i" + std::to_string(i), "Item" + std::to_string(i), guid, 10));
        }
        WriteDefinitions(definitions);
        WriteDatabase({{{"id", 1}, {"uniqueID", "inv"}, {"dataName", "Things"}, {"items", items}}});
        // Copied from the test data into the test's own folder, so the clock reads a real
        // configuration and a test cannot alter the source file.
        eng::test::WriteFile(folder.path() / "data" / "TimeConfig" / "TimeConfig.json",
                             eng::test::ReadFile(std::string(BM_TEST_DATA_DIR) + "/TimeConfig/TimeConfig.json"));
        // The two states carry the GUIDs defined above, so the progress of this step is kept in
        // the StepTriggered and StepFinished variables.
        WriteData("Others/TutorialManager",
                  {{"keys", {"OpenEgg"}},
                   {"blocks",
                    {{{"id", 9814},
                      {"order", 1},
                      {"name", "OpenEgg"},
                      {"key", 9814},
                      {"triggeredState", {{"type", 0}, {"id", 9814}, {"guid", vars::StepTriggered}}},
                      {"finishedState", {{"type", 1}, {"id", 9814}, {"guid", vars::StepFinished}}}}}}});
        WriteData("DateModifierPresets/Weekend",
                  {{"dateModifier", {{"groups", {{{"lapseFlags", 8}, {"internalWeekDay", {{"mode", 1}, {"lapse", {6, 7}}}}}}}}}});
        SetGameTime(eng::DateTime(2024, 3, 5, 9, 30, 0));   // a Tuesday
    }
    // The managers are cleared while the engine still exists, because the tutorial registry holds
    // an engine object. The base goes last, since the narrative part was built on top of it.
    void TearDown() override {
        ResetNarrative();
        engine.reset();
        InventoryWorld::TearDown();
    }
    // Drops what the managers hold in static members. Without it a database, an exclusion or a
    // clock offset from one test would still be there in the next.
    static void ResetNarrative() {
        NActivityDatabase::Unload();
        NActivitiesAppearDates::ResetForTests();
        NActivityExclusionsManager::ResetForTests();
        NActivityUtility::ResetForTests();
        TutorialManager::ResetForTests();
        NTimeManager::ResetForTests();
    }

    // The game time moves through the game clock's developer offset; the device clock stays put.
    static void SetGameTime(const eng::DateTime& time) {
        // Taking the current offset away gives the device time, so the new offset replaces the old
        // one and does not add to it. With the game at 09:30 and an offset of -2 h, base is 11:30;
        // asking for 10:29:59 then gives an offset of -1:00:01.
        const eng::DateTime base = NTimeManager::CurrentTime() - NTimeManager::OverwrittenTime();
        NTimeManager::OverwriteCurrentTime(time - base);
        // A failed ASSERT leaves only this helper, not the test that called it. The equality also
        // needs a device clock that does not tick between the calls.
        ASSERT_EQ(NTimeManager::CurrentTime(), time);
    }

    // An activity record of kind `type` in the database's JSON form.
    static nlohmann::json Activity(int id, int type, nlohmann::json rules = nlohmann::json::object(),
                                   const std::string& name = {}) {
        // Without a name the record is named after its id, so id 7 becomes "A7".
        return {{"id", id}, {"type", type}, {"dataName", name.empty() ? "A" + std::to_string(id) : name},
                {"exclusions", std::move(rules)}};
    }
    // Rules that hold at any time of day, with more members.
    static nlohmann::json AllDay(nlohmann::json more = nlohmann::json::object()) {
        // Any timeInterval already in more is replaced. The parameter is a copy, so the caller's
        // object stays as it was.
        more["timeInterval"] = {{"intervals", {{{"executionRange", {{"start", 0}, {"end", 23}}}}}}};
        return more;
    }
    // Scene 3 gets the name "3_Scene". The runtimeData member is present even when no GUID is
    // given; its guid is then an empty text.
    static nlohmann::json Scene(int id, nlohmann::json activities, const std::string& guid = {}) {
        return {{"id", id}, {"dataName", std::to_string(id) + "_Scene"}, {"type", 0},
                {"runtimeData", {{"guid", guid}}}, {"activities", std::move(activities)}};
    }
    // Reads the database from its JSON form and makes it the loaded one.
    static std::shared_ptr<NActivityDatabase> Load(nlohmann::json scenes) {
        // The parsed database stays current until the next Load or ResetNarrative; the returned
        // pointer lets a test look into the same object.
        std::shared_ptr<NActivityDatabase> database = NActivityDatabase::FromJson({{"scenes", std::move(scenes)}});
        NActivityDatabase::SetInstance(database);
        return database;
    }

    static void SetVariable(const std::string& guid, const std::string& text) {
        // The value goes in as text whatever the variable's type, so a test can also store text
        // that does not fit, such as "seven" in an Int. The GUID must be well formed and belong to
        // a definition written in SetUp.
        SaveManager::GetPersistentVariableBase(eng::Guid::Parse(guid).value())->Value(text);
    }
    static std::shared_ptr<InventoryItemData> InventoryItem(int i) {
        // SetUp creates the items for i from 0 to 4.
        return InventoryDatabase::GetItemByUniqueID("i" + std::to_string(i));
    }

    std::unique_ptr<eng::Engine> engine;   // the tutorial registry keeps an object of its own
};

}  // namespace bm::test
