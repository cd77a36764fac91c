/*
 * Checks how scene and activity records are read from JSON, found again and turned into typed
 * objects. Most tests load a small database and then query its static lookups, which work on one
 * shared instance; another lets the database load itself from the data folder. Kind numbers choose
 * the record class, bad entries are dropped with a log line, and references to characters and
 * controller templates are resolved through the resource loader. Name numbering and focus settings
 * are tested as plain values, apart from one test that needs a camera object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "narrative/dialogue/QuarnCharacter.h"
#include "narrative/engine/NActivityDatabase.h"
#include "services/Quarn.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm {
namespace {

using nlohmann::json;

class ActivityDatabase : public test::NarrativeWorld {
protected:
    // Scene 0 holds 999, scene 3 holds 3001 and 3012 (and a stray 4001), scene 4 holds 4001.
    void LoadScenes() {
        // The kinds used are 0, 1 and 3, and three activities in different scenes share the name
        // "Bench". Activity 4002 lies in scene 3 although its thousands say 4, which sets lookup
        // by id apart from walking the list.
        Load({Scene(0, {Activity(999, 0, {}, "Bench")}),
              Scene(3, {Activity(3001, 1, {}, "Chair"), Activity(3012, 0, {}, "Bench"), Activity(4002, 0, {}, "Stray")}),
              Scene(4, {Activity(4001, 3, {}, "Bench")})});
    }
};

// The scene is the id divided by 1000: 3012 gives 3 and 999 gives 0. For 4002 the search goes to
// scene 4, which holds just 4001, so the result is null.
TEST_F(ActivityDatabase, LookupByIdSearchesTheSceneItsThousandsName) {
    LoadScenes();
    ASSERT_NE(NActivityDatabase::GetActivityById(3012), nullptr);
    EXPECT_EQ(NActivityDatabase::GetActivityById(3012)->Scene()->id, 3);
    EXPECT_EQ(NActivityDatabase::GetActivityById(999)->Scene()->id, 0);
    EXPECT_EQ(NActivityDatabase::GetActivityById(4002), nullptr) << "held by scene 3, so never found by id";
    EXPECT_EQ(NActivityDatabase::GetActivityById(4001)->DataName(), "Bench");
    EXPECT_EQ(NActivityDatabase::GetActivityById(3999), nullptr);
    EXPECT_EQ(NActivityDatabase::GetActivityById(7001), nullptr) << "no scene 7";
    EXPECT_EQ(NActivityDatabase::GetActivityById(-1), nullptr);
    EXPECT_EQ(NActivityDatabase::SceneIdOf(999), 0);
    // Plain integer division would turn -1 into scene 0, a scene that exists here, so negative ids
    // need a result of their own.
    EXPECT_EQ(NActivityDatabase::SceneIdOf(-1), -1);
    // The misplaced record is reported while loading and still kept; the five lookups that miss
    // add no warning of this kind.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "(4002) Stray lies in scene 3"), 1);
}

TEST_F(ActivityDatabase, LookupsByNameAndTheWholeList) {
    LoadScenes();
    // Searching by name goes through the scenes in their loaded order, so 999 wins over 3012 and
    // 4001.
    EXPECT_EQ(NActivityDatabase::GetActivityByName("Bench")->Id(), 999) << "the earlier scene's";
    EXPECT_EQ(NActivityDatabase::GetActivityByName("bench"), nullptr) << "names compare exactly";
    EXPECT_EQ(NActivityDatabase::GetSceneByName("3_Scene")->id, 3);
    EXPECT_EQ(NActivityDatabase::GetSceneById(4)->dataName, "4_Scene");
    EXPECT_EQ(NActivityDatabase::GetSceneById(9), nullptr);
    std::vector<int> ids;
    for (const NActivityData* activity : NActivityDatabase::GetAllActivities()) ids.push_back(activity->Id());
    // The order is that of the file, scene by scene, not of the ids: 4002 comes before 4001. The
    // list includes the misplaced activity that lookup by id cannot reach.
    EXPECT_EQ(ids, (std::vector<int>{999, 3001, 3012, 4002, 4001}));
    EXPECT_EQ(NActivityDatabase::SceneCount(), 3);
    EXPECT_EQ(NActivityDatabase::ActivityCount(), 5);
    EXPECT_EQ(NActivityDatabase::GetSceneById(3)->ActivityCount(), 3);
}

TEST_F(ActivityDatabase, WithoutADatabaseEveryLookupIsEmpty) {
    // A failed load gives null and every lookup copes with it by returning null, an empty list or
    // 0.
    EXPECT_EQ(NActivityDatabase::Instance(), nullptr) << "the test's data folder has none";
    EXPECT_EQ(NActivityDatabase::GetActivityById(3012), nullptr);
    EXPECT_EQ(NActivityDatabase::GetSceneByName("3_Scene"), nullptr);
    EXPECT_TRUE(NActivityDatabase::GetAllActivities().empty());
    EXPECT_EQ(NActivityDatabase::SceneCount(), 0);

    // The earlier failure must not be remembered: writing the file is enough for the next lookup
    // to load it. After that the same object is handed out, so pointers into it stay usable
    // between calls.
    WriteData("ActivityDatabase/ActivityDatabase", {{"scenes", {Scene(3, {Activity(3012, 0)})}}});
    EXPECT_NE(NActivityDatabase::GetActivityById(3012), nullptr) << "loaded once it is there";
    const std::shared_ptr<NActivityDatabase> held = NActivityDatabase::Instance();
    EXPECT_EQ(NActivityDatabase::Instance(), held) << "and cached";
}

TEST_F(ActivityDatabase, KindsPickTheRecordClass) {
    LoadScenes();
    // Fills the table that links kinds to record classes; the utility lookups below depend on it,
    // while the records themselves have already been built by LoadScenes.
    NActivityUtility::Initialize();
    EXPECT_NE(dynamic_cast<NCharacterActivityData*>(NActivityDatabase::GetActivityById(3001)), nullptr);
    EXPECT_NE(dynamic_cast<NBasicActivityData*>(NActivityDatabase::GetActivityById(3012)), nullptr);
    EXPECT_NE(dynamic_cast<NActorActivityData*>(NActivityDatabase::GetActivityById(4001)), nullptr);
    EXPECT_EQ(NActivityDatabase::GetActivityById(3001)->Type(), NActivityType::Character);

    // The class is matched exactly, so a background activity is not reported as its parent kind,
    // Actor. A class that is no activity gives null.
    EXPECT_EQ(NActivityUtility::GetActivityTypeFromSystemType(typeid(NBackgroundActivityData)), &NActivityType::Background);
    EXPECT_EQ(NActivityUtility::GetActivityTypeFromSystemType(typeid(NSceneData)), nullptr);
    // The answer follows the order of the request, not that of the kind numbers.
    EXPECT_EQ(NActivityUtility::GetSystemTypesFromActivityTypes({&NActivityType::Actor, &NActivityType::Basic}),
              (std::vector<std::type_index>{typeid(NActorActivityData), typeid(NBasicActivityData)}));
    ASSERT_NE(NActivityUtility::GetRequiredActivityInfoByType(NActivityType::Character), nullptr);
    EXPECT_EQ(NActivityUtility::GetRequiredActivityInfoByType(NActivityType::Character)->SystemType,
              std::type_index(typeid(NCharacterActivityData)));
    NActivityUtility::ResetForTests();
    EXPECT_EQ(NActivityUtility::GetRequiredActivityInfoByType(NActivityType::Character), nullptr) << "empty before Initialize";

    // Kind numbers run 0, 1, 3, 4 with a gap, so code must not loop over them as if they were
    // consecutive.
    EXPECT_EQ(NActivityType::FromId(2), nullptr) << "there is no kind 2";
    EXPECT_EQ(NActivityType::FromId(4)->Name(), "Background");
    // Subtype searches leave out the type asked about unless the IncludingParent form is used,
    // which makes 1 and 2 for Actor. They still answer after the table has been reset.
    EXPECT_EQ(NarrativeEngineUtility::FindSubTypesOf(typeid(NActorActivityData)),
              (std::vector<std::type_index>{typeid(NBackgroundActivityData)}));
    EXPECT_EQ(NarrativeEngineUtility::FindSubTypesOf(typeid(NActivityData)).size(), 4u);
    EXPECT_EQ(NarrativeEngineUtility::FindSubTypesOfIncludingParent(typeid(NActorActivityData)).size(), 2u);
    // Both basic activities of scene 3 are found, 3012 and then 4002; the kind filter pays no heed
    // to the thousands in an id.
    const std::vector<NBasicActivityData*> basic = NActivityDatabase::GetSceneById(3)->FindActivitiesOfSystemType<NBasicActivityData>();
    ASSERT_EQ(basic.size(), 2u);
    EXPECT_EQ(basic[0]->Id(), 3012);
    EXPECT_TRUE(NActivityDatabase::GetSceneById(3)->FindActivitiesOfSystemType(typeid(NActorActivityData)).empty());
}

TEST_F(ActivityDatabase, BadRecordsAreSkippedWithALog) {
    // Of the six entries in the first scene 3 one survives: kinds 2 and 7 are unknown, the second
    // 3003 repeats an id, the text is no record, and 3004 has no kind and is read as -1. The
    // repeated scene 3 is dropped whole, not merged, so 3005 goes with it. Scenes 3 and 6 remain.
    Load({Scene(3, {Activity(3001, 2), Activity(3002, 7), Activity(3003, 0, {}, "First"), Activity(3003, 1, {}, "Second"),
                    "not a record", {{"id", 3004}}}),
          Scene(3, {Activity(3005, 0)}),
          {{"id", 5}, {"type", 3}, {"activities", json::array()}},
          Scene(6, {Activity(6001, 4)})});
    EXPECT_EQ(NActivityDatabase::SceneCount(), 2) << "a repeated scene id and an unknown scene kind go";
    EXPECT_EQ(NActivityDatabase::GetSceneById(3)->ActivityCount(), 1);
    // The first record with an id wins, so the order within the file matters.
    EXPECT_EQ(NActivityDatabase::GetActivityById(3003)->DataName(), "First");
    EXPECT_NE(NActivityDatabase::GetActivityById(6001), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "its kind 2 is unknown"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "its kind 7 is unknown"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "its kind -1 is unknown"), 1) << "no kind at all";
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "another activity has its id"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "no record"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "another scene has its id 3"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "scene 5: its kind is unknown"), 1);

    // An object without a scene list still gives lookups that work and find nothing, plus one
    // error.
    NActivityDatabase::SetInstance(NActivityDatabase::FromJson({{"nothing", 1}}));
    EXPECT_EQ(NActivityDatabase::SceneCount(), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "lists no scenes"), 1);
}

TEST_F(ActivityDatabase, RecordsCarryTheirDesignerValues) {
    WriteData("FlowvineCharacters/Bramble", {{"name", "Bramble"}, {"nameText", "Bramble"}});
    WriteData("FlowvineCharacters/Wren", {{"name", "Wren"}, {"nameText", "Wren"}, {"isSaveManagerValue", true},
                                          {"characterNameText", "{$WrenName}"}});
    json character = Activity(3001, 1, AllDay({{"requiredItems", {{{"itemData", "i0"}}}}}), "Bramble");
    character["flowchartId"] = "Meadow_Bramble";
    // Three entries, one usable: the second names no existing asset and the third is a number.
    // Both are left out, so the list never holds a null character in their place.
    character["characters"] = {"FlowvineCharacters/Bramble", "FlowvineCharacters/Missing", 7};
    character["interactable"] = true;
    character["focusZoomPercent"] = 70;
    // Axis values are bit flags with X = 1, Y = 2 and Z = 4. Position axis 2 keeps Y, turning (2,
    // 3) into (0, 3); rotation axis 5 is 1 + 4 and turns (10, 20, 30) into (10, 0, 30).
    character["focusSettings"] = {{"useTimeFromCameraData", false}, {"time", 1.5}, {"positionAxis", 2},
                                  {"positionOffset", {2, 3}}, {"rotationAxis", 5}, {"rotation", {10, 20, 30}},
                                  {"timeCurveModifier", {{0, 0}, {0.5, 1}, {1, 1}}}};
    json lone = Activity(3002, 1, AllDay(), "Wren");
    lone["characters"] = {"FlowvineCharacters/Wren"};
    json background = Activity(3003, 4, AllDay(), "Pier");
    background["pointsData"] = {{{"instanceId", "5b0c8e61-6a3e-4d9f-a4c1-2f7e9d8b3a10"}, {"name", "Left"}, {"localPosition", {1, 2, 3}}},
                                {{"instanceId", ""}, {"name", "Right"}, {"scale", {2, 2, 2}}}};
    Load({Scene(3, {character, lone, background})});

    auto* bramble = dynamic_cast<NCharacterActivityData*>(NActivityDatabase::GetActivityById(3001));
    ASSERT_NE(bramble, nullptr);
    EXPECT_EQ(bramble->FullDataName(), "(3001) Bramble");
    EXPECT_EQ(bramble->flowchartId, "Meadow_Bramble");
    EXPECT_TRUE(bramble->Interactable());
    EXPECT_FLOAT_EQ(bramble->FocusZoomPercent(), 70.f);
    EXPECT_EQ(bramble->FocusAxis(), CameraDrag::FocusAxis::Everything);
    ASSERT_EQ(bramble->characters.size(), 1u) << "a character that does not load and one that is no text go";
    EXPECT_TRUE(bramble->HasQuarnCharacter("Bramble"));
    EXPECT_FALSE(bramble->HasQuarnCharacter("bramble"));
    EXPECT_TRUE(bramble->HasAnyQuarnCharacter({"Wren", "Bramble"}));
    // Characters are compared by identity, which works because loading the same path again gives
    // the same object. The name checks above compare text, with case.
    EXPECT_TRUE(bramble->HasCharacter(QuarnCharacter::Asset("FlowvineCharacters/Bramble"))) << "the very same one";
    EXPECT_FALSE(bramble->CanBeBackupCharacter()) << "it needs an item";

    auto* wren = dynamic_cast<NCharacterActivityData*>(NActivityDatabase::GetActivityById(3002));
    // A backup character needs exactly one character and no required item; Wren qualifies until a
    // second character is added below.
    EXPECT_TRUE(wren->CanBeBackupCharacter());
    ASSERT_EQ(wren->characters.size(), 1u);
    EXPECT_TRUE(wren->characters[0]->IsSaveManagerValue());
    EXPECT_EQ(wren->characters[0]->CharacterNameText(), "{$WrenName}");
    EXPECT_FALSE(wren->HasAnyCharacter({bramble->characters[0].Get()}));
    wren->characters.push_back(bramble->characters[0]);
    EXPECT_TRUE(wren->HasAnyCharacter({bramble->characters[0].Get()}));
    EXPECT_FALSE(wren->CanBeBackupCharacter()) << "two characters";

    const FocusSettings& focus = bramble->FocusSettings();
    EXPECT_FLOAT_EQ(focus.Time(), 1.5f);
    EXPECT_EQ(focus.PositionOffset(), eng::Vector2(0, 3)) << "only Y counts";
    EXPECT_EQ(focus.Rotation(), eng::Vector3(10, 0, 30)) << "X and Z";
    // The curve reaches 1 at half time already; a straight line would give 0.5, so this shows that
    // the stored points are used.
    EXPECT_FLOAT_EQ(focus.TimeCurveModifier().Evaluate(0.5f), 1.f);

    auto* pier = dynamic_cast<NBackgroundActivityData*>(NActivityDatabase::GetActivityById(3003));
    ASSERT_NE(pier, nullptr);
    ASSERT_EQ(pier->PointsData().size(), 2u);
    EXPECT_EQ(pier->PointsData()[0].LocalPosition(), eng::Vector3(1, 2, 3));
    EXPECT_EQ(pier->PointsData()[1].Scale(), eng::Vector3(2, 2, 2));
    // This point gets an identity made for it. It must be kept after the first read, because
    // GetPointDataByGuid could not match an id that changed from one read to the next.
    const eng::Guid made = pier->PointsData()[1].InstanceId();
    EXPECT_FALSE(made.IsEmpty());
    EXPECT_EQ(pier->PointsData()[1].InstanceId(), made) << "one identity once read";
    // The lookup returns a pointer to the stored point, not to a copy, and null for an id that no
    // point has.
    EXPECT_EQ(pier->GetPointDataByGuid(made), &pier->PointsData()[1]);
    EXPECT_EQ(pier->GetPointDataByGuid(*eng::Guid::Parse("5b0c8e61-6a3e-4d9f-a4c1-2f7e9d8b3a10")), &pier->PointsData()[0]);
    EXPECT_EQ(pier->GetPointDataByGuid(eng::Guid::NewGuid()), nullptr);
}

// The new number is one above the highest taken, and gaps are not filled: with "Bench" and "Bench
// (4)" the result is "Bench (5)", not "Bench (1)". A numbered name alone is enough to force a
// number, even when the plain name is free. In the mixed list the 7 of "Old Bench (7)" counts
// though the name merely contains "Bench", giving 8.
TEST(ActivityRecords, ValidateNameCountsTheTakenNumbers) {
    EXPECT_EQ(NActivityDatabase::ValidateName("Bench", {"Bench"}), "Bench (1)");
    EXPECT_EQ(NActivityDatabase::ValidateName("Bench", {"Bench", "Bench (4)"}), "Bench (5)");
    EXPECT_EQ(NActivityDatabase::ValidateName("Bench", {"Chair"}), "Bench");
    EXPECT_EQ(NActivityDatabase::ValidateName("Bench", {"Bench (2)"}), "Bench (3)");
    EXPECT_EQ(NActivityDatabase::ValidateName("Bench", {"Old Bench (7)", "Bench (x)", "Bench(3)"}), "Bench (8)");
    EXPECT_EQ(NActivityDatabase::ValidateName("Bench", {}), "Bench");
    EXPECT_EQ(NarrativeEngineUtility::ValidateAssetName("Bench", {"Bench", "Bench (4)"}), "Bench (5)");
}

TEST(ActivityRecords, FocusSettingsConstructions) {
    // With just a field of view, time and easing are left to the camera's own data, movement is
    // along X, and the reset covers all axes.
    const FocusSettings defaults(45.f);
    EXPECT_TRUE(defaults.UseTimeFromCameraData());
    EXPECT_TRUE(defaults.UseTimeCurveModifierFromCameraData());
    EXPECT_FLOAT_EQ(defaults.FOV(), 45.f);
    EXPECT_EQ(defaults.PositionAxis(), CameraDrag::FocusAxis::X);
    EXPECT_EQ(defaults.PositionResetAxis(), CameraDrag::FocusAxis::Everything);
    EXPECT_EQ(defaults.RotationAxis(), CameraDrag::FocusAxis::None);
    EXPECT_EQ(defaults.TimeEaseModifier(), EasingCurves::List::Linear);
    EXPECT_FLOAT_EQ(defaults.TimeCurveModifier().Evaluate(0.25f), 0.25f);

    // The axis mask is applied when the rotation is read, so the stored (1, 2, 3) stays in the
    // field while the getter gives zeros.
    FocusSettings rotated(defaults);
    rotated.rotation = {1, 2, 3};
    EXPECT_EQ(rotated.Rotation(), eng::Vector3(0, 0, 0)) << "no rotation axis, whatever is stored";

    // Giving a time in the constructor switches off both camera sources. An easing from the list
    // leaves the curve empty, so the curve must not be evaluated as if it had keys.
    const FocusSettings eased(0.8f, EasingCurves::List::EaseInQuad, 50.f, CameraDrag::FocusAxis::Everything, {4, 5});
    EXPECT_FALSE(eased.UseTimeFromCameraData());
    EXPECT_FALSE(eased.UseTimeCurveModifierFromCameraData());
    EXPECT_FLOAT_EQ(eased.Time(), 0.8f);
    EXPECT_EQ(eased.TimeEaseModifier(), EasingCurves::List::EaseInQuad);
    EXPECT_EQ(eased.TimeCurveModifier().Length(), 0) << "no curve";
    EXPECT_EQ(eased.PositionOffset(), eng::Vector2(4, 5));
    EXPECT_EQ(eased.TimeModifier(), FocusSettings::TimeModifierType::Curve);

    // The opposite choice: a curve is given and the listed easing falls back to Linear. The reset
    // axis stays Everything even though movement is limited to Y.
    const FocusSettings curved(0.8f, eng::AnimationCurve::EaseInOut(0, 0, 1, 1), 50.f, CameraDrag::FocusAxis::Y);
    EXPECT_EQ(curved.TimeEaseModifier(), EasingCurves::List::Linear);
    EXPECT_EQ(curved.PositionResetAxis(), CameraDrag::FocusAxis::Everything);
}

class FocusFromTheSceneCamera : public test::NarrativeWorld {};

TEST_F(FocusFromTheSceneCamera, TakesTheCamerasFocusTimeAndEase) {
    // The same constant object is read before and after the camera appears, so time and easing are
    // fetched on each read and not copied at construction. Without a camera the getter falls back
    // to the stored time, 0, instead of failing.
    const FocusSettings focus(55.f);
    EXPECT_FLOAT_EQ(focus.Time(), 0.f) << "no camera drag yet: its own time";
    eng::GameObject* root = eng::GameObject::Create("Quarn");
    // The settings reach the camera through the scene's objects, so both components are created
    // before the second read.
    root->AddComponent<Quarn>();
    auto* drag = eng::GameObject::Create("Camera")->AddComponent<CameraDrag>();
    drag->settings.focusTime = 0.6f;
    drag->settings.focusTimeEaseModifier = EasingCurves::List::EaseOutCubic;
    EXPECT_FLOAT_EQ(focus.Time(), 0.6f);
    EXPECT_EQ(focus.TimeEaseModifier(), EasingCurves::List::EaseOutCubic);
}

TEST_F(ActivityDatabase, TheControllerTemplateLoadsOnceAndIsKept) {
    // An empty component list will do, since the template is loaded here and never made into an
    // instance.
    WriteData("Prefabs/Bench", {{"name", "Bench"}, {"components", json::array()}});
    json bench = Activity(3012, 0);
    bench["activityControllerPrefabPathInResources"] = "Prefabs/Bench";
    json lost = Activity(3013, 0);
    lost["activityControllerPrefabPathInResources"] = "Prefabs/Lost";
    Load({Scene(3, {bench, lost})});
    const NActivityData& activity = *NActivityDatabase::GetActivityById(3012);
    const std::shared_ptr<const eng::Template> first = activity.ActivityController();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->root.name, "Bench");
    eng::Resources::UnloadAll();
    // The record keeps its own shared pointer after the first load. A second load after UnloadAll
    // would give a different object, so comparing the pointers proves that none took place.
    EXPECT_EQ(activity.ActivityController(), first) << "kept, whatever the resource cache drops";
    // A path with no file behind it gives null, so callers must check before making an instance.
    EXPECT_EQ(NActivityDatabase::GetActivityById(3013)->ActivityController(), nullptr);
}

}  // namespace
}  // namespace bm
