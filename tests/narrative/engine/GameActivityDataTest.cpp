/*
 * Runs the narrative rules over the shipped scenes 3 and 5, from the loading step and its logged
 * counts, through the references and dependency chains, to what is unlocked at a given time. The
 * tests look activities up by id and question their exclusion rules directly, without building a
 * scene. The database, appear dates, forced list and inventory are static, so the fixture resets
 * them on both sides of a test. Time is moved through an offset that NTimeManager adds to the
 * device clock.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "narrative/engine/NActivitiesAppearDates.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NActivityDatabaseLoader.h"
#include "narrative/engine/NActivityExclusionsManager.h"
#include "platform/core/Log.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "shell/items/TuftlingInventoryItemData.h"   // the game's inventory entries
#include "tests/services/ServicesTestSupport.h"

namespace bm {
namespace {

// The game's own designer data and save definitions, on a save folder of the test's own.
class GameActivityData : public servicestest::ServicesWorld {
protected:
    // Resetting first means that static data left by an earlier test in the same process is gone
    // before the base fixture sets itself up.
    void SetUp() override {
        ResetNarrative();
        ServicesWorld::SetUp();
    }
    void TearDown() override {
        ServicesWorld::TearDown();
        ResetNarrative();
    }
    static void ResetNarrative() {
        NActivityDatabase::Unload();
        NActivitiesAppearDates::ResetForTests();
        NActivityExclusionsManager::ResetForTests();
        NActivityUtility::ResetForTests();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }
    // Current time less the present offset is the device clock, and the new offset is the distance
    // from there to the target. With the device at 09:00 and an offset of 2 hours, 11:00 - 2 h =
    // 09:00, so a target of 21:00 needs 12 hours. Without the inner subtraction a second call
    // would count the old offset again.
    static void SetGameTime(const eng::DateTime& time) {
        NTimeManager::OverwriteCurrentTime(time - (NTimeManager::CurrentTime() - NTimeManager::OverwrittenTime()));
    }
    static NActivityData& A(int id) {
        NActivityData* activity = NActivityDatabase::GetActivityById(id);
        EXPECT_NE(activity, nullptr) << id;
        return *activity;
    }
    // Asks the rules at the moment of the call, so the result follows the clock and the appear
    // dates set just before. A set makes the comparison independent of the order in the scene.
    static std::set<int> Available(int sceneId) {
        std::set<int> ids;
        for (const auto& activity : NActivityDatabase::GetSceneById(sceneId)->activities)
            if (activity->exclusions.IsUnlocked()) ids.insert(activity->id);
        return ids;
    }
};

TEST_F(GameActivityData, TheLoadingStepReadsTheDatabaseAndLogsItsCounts) {
    auto* loader = eng::GameObject::Create("Managers")->AddComponent<NActivityDatabaseLoader>();
    loader->Load();
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Activity database: 2 scenes, 14 activities"), 1);
    // Both counts are 0 because the fixture has reset the two managers and the save folder starts
    // without narrative state.
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Narrative state: 0 appear dates, 0 forced activities"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning), 0);
}

TEST_F(GameActivityData, EveryKindEveryLinkAndEveryReferenceIsThere) {
    ASSERT_EQ(NActivityDatabase::SceneCount(), 2);
    std::map<int, int> kinds;
    for (const NActivityData* activity : NActivityDatabase::GetAllActivities()) {
        ++kinds[activity->Type().ID()];
        EXPECT_EQ(NActivityDatabase::GetActivityById(activity->id), activity) << "found by its id";
        const NNarrativeActivityExclusions& rules = activity->exclusions;
        // A preset is required only in Preset mode; for a rule in another mode a missing one is
        // accepted.
        if (rules.DateModifierModeType() == NDateModifierReferenceMode::Preset) {
            EXPECT_NE(rules.DateModifierPreset(), nullptr) << activity->FullDataName();
        }
        for (const NActivityRequiredInventoryItem& item : rules.RequiredItems()) EXPECT_NE(item.ItemData(), nullptr);
        for (const NActivityInventoryItem& item : rules.ExcludedItems()) EXPECT_NE(item.ItemData(), nullptr);
        for (const NActivityConsumableInventoryItem& item : rules.ConsumableItems()) EXPECT_NE(item.ItemData(), nullptr);
        for (const NActivitySMVariable& condition : rules.RequiredSMVariables())
            EXPECT_NE(condition.GetSaveManagerVariable(), nullptr);
        for (const NActivitySMVariable& condition : rules.OptionalSMVariables())
            EXPECT_NE(condition.GetSaveManagerVariable(), nullptr);
        if (const auto* character = dynamic_cast<const NCharacterActivityData*>(activity)) {
            EXPECT_TRUE(character->HasCharacters()) << activity->FullDataName();
            EXPECT_FALSE(character->flowchartId.empty());
        }
    }
    // Indexing the map with a kind that was not met yields 0, so a missing kind fails the check
    // instead of throwing.
    for (int kind : {0, 1, 3, 4}) EXPECT_GE(kinds[kind], 2) << "kind " << kind;

    // The dependency chains: the boat needs the fisher, who needs the pier.
    std::vector<NActivityData*> gathered;
    const std::vector<NActivityData*> harbour{&A(5001), &A(5003), &A(5004)};
    EXPECT_TRUE(A(5004).exclusions.CheckRequiredActivities(harbour, {}, gathered));
    // The chain is gathered from the activity asked about down to what it rests on: 5004, then
    // 5003, then 5001.
    EXPECT_EQ(gathered, (std::vector<NActivityData*>{&A(5004), &A(5003), &A(5001)}));
    gathered.clear();
    // 5003 is still offered, but its own need for 5001 is not met, so the break two links down
    // fails 5004 as well.
    EXPECT_FALSE(A(5004).exclusions.CheckRequiredActivities({&A(5004), &A(5003)}, {}, gathered)) << "no pier";
    std::vector<NActivityData*> pushedOut;
    // A conflict does not fail the check: 3004 passes, and the activity it displaces is handed
    // back in pushedOut.
    EXPECT_TRUE(A(3004).exclusions.CheckExcludedActivities({&A(3004), &A(3005)}, {}, pushedOut));
    EXPECT_EQ(pushedOut, std::vector<NActivityData*>{&A(3005)}) << "the wren keeps the picnic away";

    for (const auto& scene : NActivityDatabase::Scenes()) {
        // The guid is the scene's key in the save data, and value() throws if its text does not
        // parse, which fails the test.
        const VariableBase* state = SaveManager::GetPersistentVariableBase(eng::Guid::Parse(scene->runtimeData.guid).value());
        ASSERT_NE(state, nullptr) << scene->dataName;
        EXPECT_EQ(state->IdType(), PersistentTypeData::TypeData::Null);
        EXPECT_EQ(state->NameCollection(), "Activities");
        EXPECT_EQ(NSceneData::GetIdFromSceneName(scene->dataName), scene->id);
    }
    EXPECT_EQ(NActivityDatabase::GetSceneById(3)->exclusions.vipCharacters.size(), 1u);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

TEST_F(GameActivityData, TheMeadowFillsByTheClock) {
    // A Saturday in June at 21:00: the fireflies of summer nights, the lantern waits for its date;
    // Bramble naps in the meadow at any hour.
    SetGameTime(eng::DateTime(2024, 6, 15, 21, 0, 0));
    EXPECT_EQ(Available(3), (std::set<int>{3001, 3002, 3007}));
    NActivitiesAppearDates::AddDate(3012, NDateRange(eng::DateTime(2024, 6, 1), eng::DateTime(2024, 6, 30)), true);
    EXPECT_EQ(Available(3), (std::set<int>{3001, 3002, 3007, 3012}));
    EXPECT_EQ(NActivityDatabase::GetSceneById(3)->runtimeData.PriorityActivities(), std::vector<int32_t>{3012});

    // Saturday noon: the wren on its weekend, the picnic with it, no fireflies.
    SetGameTime(eng::DateTime(2024, 6, 15, 12, 0, 0));
    // The window of 1 to 30 June still covers this day, yet 3012 is missing at noon, so an open
    // date window alone does not unlock it.
    EXPECT_EQ(Available(3), (std::set<int>{3001, 3004, 3005, 3007}));
}

}  // namespace
}  // namespace bm
