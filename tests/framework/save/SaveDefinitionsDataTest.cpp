/*
 * Checks the save definitions under the game's own data directory: a table of fixed variables is
 * matched field by field, the full set is tested for unique, well-formed entries, and the old
 * definitions are resolved against the current ones. The fixture points the resource root at that
 * directory before a test body runs, and the first lookup in the body then starts the store on it.
 * The first two tests also require an error log count of zero, so a definition that loads with a
 * complaint fails them even when each compared field matches.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "framework/save/OldSave.h"

namespace bm::test {
namespace {

using TypeData = PersistentTypeData::TypeData;

// The game's own definitions under data/.
class GameSaveDefinitions : public SaveTest {
protected:
    // The root is set after the base set-up, so this directory is the one in force when the test
    // body makes its first lookup.
    void SetUp() override {
        SaveTest::SetUp();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    }
};

// One expected definition. `defaultText` is compared with the raw text of the definition, not with
// a parsed value, so a bool default must read exactly "False".
struct Fixed {
    const char* id;   // empty: named only by collection and name
    const char* collection;
    const char* name;
    TypeData type;
    const char* defaultText;
};

// Rows are looked up by collection and name, so renaming a variable in the data fails here even if
// its GUID stays. The GUID is what a stored entry carries to name its variable, so a changed GUID
// would cut existing saves off from their values. The date defaults are the smallest DateTime,
// written with seven fractional digits because a tick is 100 nanoseconds.
const Fixed kFixed[] = {
    {"42841177-a911-495e-8f24-d63a3b468c27", "UserPreferences", "Music", TypeData::Float, "0.75"},
    {"056b0032-011e-47ba-a2f5-794eed06704f", "UserPreferences", "SFX", TypeData::Float, "0.75"},
    {"d53563fd-94b3-4a95-9266-a0d6f6739ea2", "UserPreferences", "ClothesPreferences", TypeData::String, ""},
    {"e42ed32e-bd94-4f58-90c2-fef4212582a2", "UserPreferences", "AccessoriesPreferences", TypeData::String, ""},
    {"ef6587a3-5903-4708-920d-9818312903f5", "UserPreferences", "FacePreferences", TypeData::String, ""},
    {"ddd62cfa-1c97-4e45-9778-3bf4557aa994", "UserPreferences", "HairPreferences", TypeData::String, ""},
    {"5b39ec6d-0c02-49b8-a3ee-95ea0f2965fa", "UserPreferences", "SkinPreferences", TypeData::String, ""},
    {"7bd7678b-b521-4f73-b95b-ecd9a0b9b221", "User", "LevelSaveData", TypeData::String, ""},
    {"db307c36-65a9-4a58-844c-51c184656df2", "User", "DailyTasks", TypeData::String, ""},
    {"d7f7e460-1d02-4f4e-8f39-c1706ae56977", "User", "Conversations", TypeData::String, ""},
    {"5edab728-b836-41ea-a0b0-ba8f0612a92e", "User", "PhotoboothPictures", TypeData::String, ""},
    {"d6904c37-ef7a-4909-a0e4-dacbc3d4c2ba", "User", "OwedActivityRewards", TypeData::String, ""},
    {"85be6611-e5dc-49ad-9225-145c6d4d4d2f", "User", "RoomsLayoutSaveData", TypeData::String, ""},
    {"d52c4266-766d-4771-b403-b4d4fd37cd75", "User", "TapRewardData", TypeData::String, ""},
    {"74e7bb54-54c3-4ded-b0da-80ca4ce62c70", "User", "BubbleReward", TypeData::String, ""},
    {"e09d580b-b7b9-430d-ab8a-7f00560f82bc", "User", "GardeningPlantData", TypeData::String, ""},
    {"f3d75eaa-b907-4dac-ba6c-d2d566c59976", "User", "ADsData", TypeData::String, ""},
    {"c28c43fd-2196-475e-837b-846fe9e68fcd", "User", "DELETEEatingActivityData", TypeData::String, ""},
    {"4315d349-9c29-4d67-9c5b-317be89226b8", "User", "DELETEGardeningActivityData", TypeData::String, ""},
    {"27fba3d5-503f-4dfe-a6b8-7f915cc1a2d6", "User", "DELETEGardeningSaveData", TypeData::String, ""},
    {"c3ef3f30-2d12-47bb-824d-eb53d1d46b3a", "User", "Name", TypeData::String, ""},
    {"2b193a9e-4e8b-48db-afc0-2e3c5e04a768", "User", "Date", TypeData::DateTime, "0001-01-01 00:00:00.0000000"},
    {"3d69df4e-4e87-4b92-b3c0-9a9848945ee3", "User", "Days", TypeData::Int, "0"},
    {"aa9dcc03-b650-4e5d-8974-06619f3a5164", "Stores", "DressUpStore", TypeData::String, ""},
    {"7b45d598-7691-4df3-a4e0-ab3836112052", "Stores", "FurnitureStore", TypeData::String, ""},
    {"55b5d14c-a040-4688-b69f-983cd55e35a8", "Quests", "TrackedQuests", TypeData::Null, ""},
    {"a3ab1c68-1a0a-4dc3-bf80-6b4d3bc77013", "Quests", "TotalQuestsFinished", TypeData::Int, "0"},
    {"1aa137ee-33c7-4e97-bba1-b6ea1454825f", "Activities", "ActivitiesAppearDates", TypeData::String, ""},
    {"13c909a4-f0b4-4aae-a309-578f4bbc4972", "Activities", "OverwrittenWaitActivity", TypeData::String, ""},
    {"f26554ba-e297-4a67-8884-7d340fc6b222", "Activities", "LastLoadedSceneDate", TypeData::DateTime,
     "0001-01-01 00:00:00.0000000"},
    {"91e28a3b-9a88-47c6-8d8c-975327751534", "System", "FinishedTuto", TypeData::Bool, "False"},
    {"", "System", "CloudID", TypeData::String, ""},
    {"", "System", "Hash", TypeData::String, ""},
    {"", "System", "SaveDate", TypeData::DateTime, "0001-01-01 00:00:00.0000000"},
    {"", "System", "Level", TypeData::Int, "0"},
};

TEST_F(GameSaveDefinitions, HoldEveryFixedVariableWithItsGuidTypeAndDefault) {
    for (const Fixed& f : kFixed) {
        const VariableBase* v = SaveManager::GetPersistentVariableBase(f.collection, f.name);
        // A missing variable ends the test here, since the checks below dereference the pointer.
        ASSERT_NE(v, nullptr) << f.collection << ":" << f.name;
        // Tests the first character: an empty `id` means the row has no GUID to compare, while
        // type and default are still checked.
        if (*f.id) {
            EXPECT_EQ(v->StringIdVariable(), f.id) << f.name;
        }
        EXPECT_EQ(v->IdType(), f.type) << f.name;
        EXPECT_EQ(v->DefaultValue(), f.defaultText) << f.name;
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

// Walks the whole definition list, so a variable added to the data later is covered without
// touching this test.
TEST_F(GameSaveDefinitions, HoldTheGamesCollectionsAndCleanUniqueLowercaseGuids) {
    for (const char* name : {"UserPreferences", "User", "Stores", "Quests", "Activities", "Tutorial", "System",
                             "InventoryStoredData", "ToDelete"})
        EXPECT_TRUE(SaveManager::ExistCollection(name)) << name;
    const std::shared_ptr<SaveController> controller = Controller();
    std::set<std::string> guids, paths;
    for (const VariableBase& v : controller->Variables) {
        // `insert` reports false in `second` when the text is already in the set, so a repeated
        // GUID or path fails at its second occurrence.
        EXPECT_TRUE(guids.insert(v.idVariable).second) << v.idVariable;
        EXPECT_TRUE(paths.insert(v.FullPath()).second) << v.FullPath();
        // Parsing and printing again gives the canonical form, so the two texts are equal only if
        // the data already holds that form. A GUID in capitals or braces would parse but differ
        // here.
        EXPECT_EQ(v.IdVariable().ToString(), v.idVariable) << v.FullPath();
        EXPECT_TRUE(SaveManager::ExistCollection(v.nameCollection)) << v.FullPath();
        // Type codes are plain numbers in the data; one that maps to no known type yields an empty
        // optional.
        EXPECT_TRUE(PersistentTypeData::GetTypeFromEnum(v.IdType()).has_value()) << v.FullPath();
    }
    // Each tutorial step has its triggered and finished flags.
    for (const char* id : {"9814", "8074", "6527", "2266", "7053"})
        for (const char* state : {"Triggered_", "Finished_"}) {
            // The variable name is the state prefix followed by the step number, for example
            // "Triggered_9814", so five steps need ten definitions.
            const VariableBase* flag = SaveManager::GetPersistentVariableBase("Tutorial", std::string(state) + id);
            ASSERT_NE(flag, nullptr) << state << id;
            EXPECT_EQ(flag->IdType(), TypeData::Bool);
            EXPECT_EQ(flag->DefaultValue(), "False");
        }
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

TEST_F(GameSaveDefinitions, OldDefinitionsPointAtCurrentVariablesOfTheSameName) {
    // The old definitions are loaded as a record of their own, while the lookups below go to the
    // current ones through SaveManager.
    const std::shared_ptr<OldSave> old = eng::Resources::Load<OldSave>(SaveManager::OldDefinitionsPath);
    ASSERT_NE(old, nullptr);
    // Without this, an empty record would skip both loops and the test would pass having compared
    // nothing.
    ASSERT_FALSE(old->DataBase.m_keys.empty());
    for (size_t i = 0; i < old->DataBase.m_keys.size(); ++i) {
        // Keys and values are parallel lists: index `i` pairs a collection name with its
        // variables, and `j` pairs a variable name with its data.
        const OldSave::Collection& c = old->DataBase.m_values[i].Collection;
        for (size_t j = 0; j < c.m_keys.size(); ++j) {
            // `value()` throws if the old GUID text does not parse, which fails the test instead
            // of looking up a wrong key.
            const VariableBase* v = SaveManager::GetPersistentVariableBase(eng::Guid::Parse(c.m_values[j].idData).value());
            ASSERT_NE(v, nullptr) << c.m_keys[j];
            EXPECT_EQ(v->nameVariable, c.m_keys[j]);
            EXPECT_EQ(v->nameCollection, old->DataBase.m_keys[i]);
        }
    }
}

}  // namespace
}  // namespace bm::test
