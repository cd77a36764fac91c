/*
 * Exercises the state each scene keeps between runs, along with the rules that unlock a scene and
 * the way ids are read from scene names. The fixture loads three small scenes; tests change state
 * through the runtime data of a scene, then compare either what it returns or the JSON text its
 * saved variable holds. Calling Restart between the two shows whether a value really came from the
 * save. The last two tests work on exclusions and scene records directly and need none of the
 * loaded scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "narrative/engine/NSceneData.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm {
namespace {

using nlohmann::json;
using Ids = std::vector<int32_t>;

class SceneState : public test::NarrativeWorld {
protected:
    void SetUp() override {
        NarrativeWorld::SetUp();
        LoadScenes();
    }
    void LoadScenes() {
        // Scenes 3 and 5 each get a saved variable, scene 7 an empty guid, so it has nowhere to
        // save. In scene 3 only 3001 and 3003 carry prioritizeWhenAppearDateChange; the tests on
        // priority ids depend on 3002 lacking it.
        Load({Scene(3, {Activity(3001, 0, AllDay({{"prioritizeWhenAppearDateChange", true}})), Activity(3002, 0, AllDay()),
                        Activity(3003, 0, AllDay({{"prioritizeWhenAppearDateChange", true}}))},
                    test::vars::SceneA),
              Scene(5, {Activity(5001, 0, AllDay())}, test::vars::SceneB), Scene(7, {}, "")});
    }
    // Looks the scene up on every call, so no test holds a reference across a Restart.
    static NSceneRuntimeData& State(int scene) { return NActivityDatabase::GetSceneById(scene)->runtimeData; }
    // The variable's text as the save holds it (an object variable does not read as a text value).
    static std::string Saved(const std::string& guid) {
        return SaveManager::GetPersistentVariableBase(eng::Guid::Parse(guid).value())->Value();
    }
    // A new process on the same save: the scene records are read anew.
    void Restart() {
        // The save is left alone here, so state seen after a Restart has to come from it.
        NActivitiesAppearDates::ResetForTests();
        LoadScenes();
    }
};

// An untouched scene reads as empty lists and step 0, yet it already knows the guid of its
// variable.
TEST_F(SceneState, ASceneWithoutSavedStateReadsEmpty) {
    EXPECT_FALSE(State(3).HasOverwrittenActivities());
    EXPECT_FALSE(State(3).HasPriorityActivities());
    EXPECT_FALSE(State(3).HasUsedItems());
    EXPECT_EQ(State(3).SeedStepSinceLastLoad(), 0);
    EXPECT_EQ(State(3).Data().guid, test::vars::SceneA);
}

TEST_F(SceneState, EveryChangeIsWrittenAndReadBack) {
    State(3).InsertOverwrittenActivities({3002});
    State(3).SeedStepSinceLastLoad(4);
    State(3).AddUsedItem(901);
    State(3).OverwrittenActivitiesWithoutRandom({3003, 3001});
    // Comparing the whole text fixes the key names and their order, since saves depend on them. It
    // also shows that an untouched list is still written, as an empty array.
    EXPECT_EQ(Saved(test::vars::SceneA),
              R"({"overwrittenActivities":[3002],"overwrittenActivitiesWithoutRandom":[3003,3001],"priorityActivities":[],)"
              R"("seedStepSinceLastLoad":4,"usedItems":[901]})");
    EXPECT_EQ(Saved(test::vars::SceneB), "") << "each scene has its own variable";

    Restart();
    EXPECT_EQ(State(3).OverwrittenActivities(), Ids{3002});
    EXPECT_EQ(State(3).OverwrittenActivitiesWithoutRandom(), (Ids{3003, 3001}));
    EXPECT_EQ(State(3).SeedStepSinceLastLoad(), 4);
    EXPECT_EQ(State(3).UsedItems(), Ids{901});
}

TEST_F(SceneState, InsertedIdsGoInFrontAndRemovalTakesFirstOccurrences) {
    State(3).PriorityActivities({3001, 3002, 3001});
    // The new ids go in front as a block and keep their own order: {3003, 3001} before {3001,
    // 3002, 3001}.
    State(3).InsertPriorityActivities({3003, 3001});
    EXPECT_EQ(State(3).PriorityActivities(), (Ids{3003, 3001, 3001, 3002, 3001})) << "duplicates kept";
    // Each id given removes one occurrence, the first. From 3003, 3001, 3001, 3002, 3001 go the
    // 3001 at index 1 and the 3002, which leaves 3003, 3001, 3001. The false returned therefore
    // does not mean that nothing was removed.
    EXPECT_FALSE(State(3).RemovePriorityActivities({3001, 3002}));
    EXPECT_EQ(State(3).PriorityActivities(), (Ids{3003, 3001, 3001}));

    State(3).InsertOverwrittenActivities({3002});
    // Inserting an empty list leaves the stored ids as they were.
    State(3).InsertOverwrittenActivities({});
    EXPECT_EQ(State(3).OverwrittenActivities(), Ids{3002});
    // The second 3002 finds nothing left to remove, which is no error; nor is removing from an
    // empty list below.
    EXPECT_FALSE(State(3).RemoveOverwrittenActivities({3002, 3002}));
    EXPECT_TRUE(State(3).OverwrittenActivities().empty());
    EXPECT_FALSE(State(3).RemoveOverwrittenActivities({3002}));

    State(3).ClearActivitiesData();
    EXPECT_FALSE(State(3).HasPriorityActivities());
    // Clearing reaches the save as well, not just memory.
    EXPECT_NE(Saved(test::vars::SceneA).find(R"("priorityActivities":[])"), std::string::npos);
}

TEST_F(SceneState, AResetWithoutForceKeepsOnlyStillMarkedPriorityIds) {
    // Adding a date puts the id at the front of its scene's priority list, provided the activity's
    // rules ask for it. 3003 is added after 3001 and so comes first.
    NActivitiesAppearDates::AddDate(3001, NDateRange::Default(), true);
    NActivitiesAppearDates::AddDate(3003, NDateRange::Default(), true);
    EXPECT_EQ(State(3).PriorityActivities(), (Ids{3003, 3001})) << "their rules ask for priority";
    NActivitiesAppearDates::AddDate(3002, NDateRange::Default(), true);
    EXPECT_EQ(State(3).PriorityActivities(), (Ids{3003, 3001})) << "3002's rules do not";
    NActivitiesAppearDates::AddDate(5001, NDateRange::Default(), true);
    EXPECT_FALSE(State(5).HasPriorityActivities());

    // The list is now 9999, 3003, 3001. One id names no activity and another loses its mark below,
    // so the reset has a reason to drop each of them and only 3003 stays.
    State(3).InsertPriorityActivities({9999});
    State(3).InsertOverwrittenActivities({3002});
    State(3).OverwrittenActivitiesWithoutRandom({3002});
    State(3).AddUsedItem(900);
    State(3).SeedStepSinceLastLoad(6);
    NActivityDatabase::GetActivityById(3001)->exclusions.AppearDateRecentlyChanged(false);

    // Without force, marked priority ids survive, while overwritten ids, used items and the seed
    // step are emptied regardless.
    State(3).ResetData(false);
    EXPECT_EQ(State(3).PriorityActivities(), Ids{3003}) << "3001 is no longer marked; 9999 names no activity";
    EXPECT_TRUE(State(3).OverwrittenActivities().empty());
    EXPECT_TRUE(State(3).OverwrittenActivitiesWithoutRandom().empty());
    EXPECT_TRUE(State(3).UsedItems().empty());
    EXPECT_EQ(State(3).SeedStepSinceLastLoad(), 0);

    State(3).ResetData(true);
    EXPECT_TRUE(State(3).PriorityActivities().empty());
    // The restart proves that the forced reset was saved; otherwise 3003 would come back.
    Restart();
    EXPECT_TRUE(State(3).PriorityActivities().empty());
}

TEST_F(SceneState, ASceneWithoutASavedVariableKeepsItsStateForTheRun) {
    // The id is taken without being checked against the scene, which has no activities.
    State(7).InsertOverwrittenActivities({7001});
    EXPECT_EQ(State(7).OverwrittenActivities(), Ids{7001});
    // State is used twice above, but the warning is logged once.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "keeps its state for this run only"), 1);
}

TEST_F(SceneState, AnUnreadableStateIsKeptAsideAndAFreshOneUsed) {
    // Valid JSON of the wrong shape: a string where a list of ids belongs. It is set after the
    // scenes were loaded, so the state must be read when it is used.
    SetVariable(test::vars::SceneA, R"({"priorityActivities":"3001"})");
    EXPECT_FALSE(State(3).HasPriorityActivities());
    const std::string aside = "NSceneRuntimeData." + test::vars::SceneA + ".Unreadable";
    // The original text is copied under its own key first. Only then may the next change overwrite
    // the variable, as the used item does here.
    EXPECT_EQ(eng::PlayerPrefs::GetString(aside), R"({"priorityActivities":"3001"})");
    State(3).AddUsedItem(900);
    EXPECT_EQ(State(3).UsedItems(), Ids{900});
    EXPECT_NE(Saved(test::vars::SceneA).find(R"("usedItems":[900])"), std::string::npos);

    SetVariable(test::vars::SceneB, "{broken");
    {
        // The disk is full only during this first read, the moment at which the broken text would
        // be put aside.
        eng::test::FullDisk full;
        EXPECT_FALSE(State(5).HasUsedItems());
    }
    // The disk has room again, but the scene stays unsaved: writing now would destroy the only
    // copy of the old text.
    State(5).AddUsedItem(901);
    EXPECT_EQ(Saved(test::vars::SceneB), "{broken") << "not kept aside, so never written over";
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "is not saved"), 1);
}

TEST_F(SceneState, ARestoredBackupIsReadAgainBeforeTheNextWrite) {
    State(3).AddUsedItem(900);
    // The backup holds item 900 only; 901 is added to both memory and save afterwards.
    const std::string backup = SaveManager::MakeBackup();
    State(3).AddUsedItem(901);
    ASSERT_TRUE(SaveManager::RestoreBackup(backup));
    // A change writes the whole state, so it must start from the restored text. Writing from
    // memory would bring 901 back.
    State(3).SeedStepSinceLastLoad(2);
    EXPECT_EQ(State(3).UsedItems(), Ids{900}) << "the restored state, not the one memory held";
    EXPECT_NE(Saved(test::vars::SceneA).find(R"("seedStepSinceLastLoad":2,"usedItems":[900])"), std::string::npos);
}

TEST_F(SceneState, LockedAndConditionalScenes) {
    NSceneExclusions open;
    EXPECT_TRUE(open.IsUnlocked()) << "no conditions at all";
    NSceneExclusions locked;
    locked.locked = true;
    EXPECT_FALSE(locked.IsUnlocked());

    NSceneExclusions needy;
    needy.requiredItems.push_back({});
    needy.requiredItems.back().itemData = "i4";
    EXPECT_FALSE(needy.IsUnlocked());
    InventoryItem(4)->SetAmount(1);
    EXPECT_TRUE(needy.IsUnlocked());
    needy.locked = true;
    EXPECT_FALSE(needy.IsUnlocked()) << "locked, whatever its items say";

    SetVariable(test::vars::Int, "3");
    NSceneExclusions optional;
    // The variable is 3, so a lone optional condition asking for 2 fails. With a second one asking
    // for 3, a single match is enough.
    optional.optionalSMVariables = {{test::vars::Int, VariableCompareOperator::Equals, NActivitySMVariableComparisonMode::Constant, "", "2"}};
    EXPECT_FALSE(optional.IsUnlocked());
    optional.optionalSMVariables.push_back({test::vars::Int, VariableCompareOperator::Equals, NActivitySMVariableComparisonMode::Constant, "", "3"});
    EXPECT_TRUE(optional.IsUnlocked());
    // Required conditions must hold as well: 3 is not less than 3, so the scene locks although an
    // optional condition is met.
    optional.requiredSMVariables = {{test::vars::Int, VariableCompareOperator::LessThan, NActivitySMVariableComparisonMode::Constant, "", "3"}};
    EXPECT_FALSE(optional.IsUnlocked());
}

TEST(SceneRecords, NamesAndKinds) {
    // The id is the number before the first underscore, leading zeros allowed. A name that does
    // not begin with digits followed by an underscore gives -1.
    EXPECT_EQ(NSceneData::GetIdFromSceneName("12_Word"), 12);
    EXPECT_EQ(NSceneData::GetIdFromSceneName("007_Pier"), 7);
    EXPECT_EQ(NSceneData::GetIdFromSceneName("Word"), -1);
    EXPECT_EQ(NSceneData::GetIdFromSceneName("Word_12"), -1);
    EXPECT_EQ(NSceneData::GetIdFromSceneName("12Word"), -1);
    auto log = eng::LogCapture::Start();
    // Digits that do not fit the id type give 0 and an error, not the -1 of a name without an id.
    EXPECT_EQ(NSceneData::GetIdFromSceneName("99999999999_Huge"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Cannot parse the id of this scene, check naming."), 1);
    log->Stop();

    NBasicSceneData scene;
    scene.id = 7;
    // Ids are padded to three digits and longer ones are not cut, so 7 gives 007 and 1234 stays as
    // it is. The folder paths are built from the padded form.
    EXPECT_EQ(scene.IdString(), "007");
    EXPECT_EQ(scene.RootFolderPathInResources(), "Prefabs/ActivityScenes/Scene (007)");
    EXPECT_EQ(scene.ObjectsFolderPathInResources(), "Prefabs/ActivityScenes/Scene (007)/Objects");
    EXPECT_EQ(scene.ActivitiesFolderPathInResources(), "Prefabs/ActivityScenes/Scene (007)/Activities");
    scene.id = 1234;
    EXPECT_EQ(scene.IdString(), "1234");

    NSceneUtility::ResetForTests();
    // Scene types are unknown until Initialize has run. The reset at the end keeps this
    // registration from reaching other tests.
    EXPECT_EQ(NSceneUtility::GetRequiredSceneInfoByType(NSceneType::Basic), nullptr);
    NSceneUtility::Initialize();
    ASSERT_NE(NSceneUtility::GetRequiredSceneInfoByType(NSceneType::Basic), nullptr);
    EXPECT_EQ(NSceneUtility::GetRequiredSceneInfoByType(NSceneType::Basic)->AssetCreationInfoType,
              std::type_index(typeid(NSceneAssetCreationInfo)));
    EXPECT_EQ(NSceneUtility::GetSystemTypesFromSceneTypes({&NSceneType::Basic}),
              std::vector<std::type_index>{typeid(NBasicSceneData)});
    NSceneUtility::ResetForTests();
}

}  // namespace
}  // namespace bm
