/*
 * Tries the narrative's activity, scene and tutorial commands by running them in small flowcharts
 * against a live world of two scenes. Run turns a list of command records into a one-block
 * flowchart, appends a counting command, executes it and hands the flowchart back so that its
 * variables can be read. The effects are then checked in the scene manager, the activity database,
 * the player prefs, the tutorial state and the log. These are largely static, so the fixture
 * resets what it uses before and after each test, and each test starts in scene 3.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "narrative/NarrativeCommands.h"
#include "narrative/dialogue/ActivityCommands.h"
#include "narrative/dialogue/CommandSceneComponents.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/engine/NActivitiesAppearDates.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneManager.h"
#include "narrative/engine/QuarnRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/flowchart/Block.h"
#include "platform/flowchart/FlowchartRuntime.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "platform/ui/Button.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm::test {
namespace {

using nlohmann::json;
using Ids = std::vector<int32_t>;
using Wait = NSceneController::RuntimeData::OverwrittenWaitActivity;

// Scenes 3 (3001, 3002) and 5 (5001, 5002 and the waiting activity 5003 that brings 5002 along,
// and 5004, shown only when forced), and a flowchart runner whose variable "after" counts the
// commands that ran after the one tried.
class ActivityCommands : public NarrativeWorld {
protected:
    void SetUp() override {
        NarrativeWorld::SetUp();
        Reset();
        // The records below and in the tests name their commands and components by string, so the
        // types are registered before anything is made from them.
        RegisterNarrativeCommands();
        RegisterNarrativeSceneTemplateTypes();
        RegisterTutorialComponents();
        // Both scenes point at this one controller prefab by its path.
        WriteData("Prefabs/Controller", {{"name", "SceneController"}, {"components", {{{"type", "NSceneController"}}}}});
        json three = Scene(3, json::array({Item(3001), Item(3002)}), vars::SceneA);
        three["sceneController"] = "Prefabs/Controller";
        json five = Scene(5, json::array({Item(5001), Item(5002), Item(5003, {{"appearMode", 1}, {"overwrittenActivities", {5002}}}),
                                          Item(5004, {{"appearMode", 0}})}),
                          vars::SceneB);
        five["sceneController"] = "Prefabs/Controller";
        Load({three, five});
        NSceneManager::Initialize();
        // Without a transition scene 3 is already current when the test body starts, and no frames
        // need to be stepped first.
        NSceneManager::ChangeToSceneWithoutTransition(3, std::nullopt, true);
    }
    void TearDown() override {
        // Runs before the base teardown, the reverse of the order in SetUp.
        Reset();
        NarrativeWorld::TearDown();
    }
    static void Reset() {
        NSceneManager::ResetForTests();
        NSceneController::RuntimeData::ResetForTests();
        QuarnRandom::ResetForTests();
        NarrativeAssets::ResetForTests();
        eng::ResetFlowchartRuntimeForTests();
    }
    // Writes a prefab of its own for each activity and returns the record that points to it: id
    // 3001 gives "Prefabs/Activities/A3001", whose controller carries activityId 3001. The rules
    // are merged into an activity that is otherwise available all day.
    json Item(int id, json rules = json::object()) {
        const std::string path = "Prefabs/Activities/A" + std::to_string(id);
        WriteData(path, {{"name", "A" + std::to_string(id)}, {"components", {{{"type", "NActivityController"}, {"activityId", id}}}}});
        json activity = Activity(id, 0, AllDay(std::move(rules)));
        activity["activityControllerPrefabPathInResources"] = path;
        return activity;
    }
    QuarnFlowchart* Run(std::vector<json> commands, json variables = json::array()) {
        // Placed last, so a count of 1 on return shows that each command before it let the
        // flowchart go on within the call. A command that held the block would leave the count at
        // 0.
        commands.push_back({{"type", "SetVariable"}, {"variable", "after"}, {"operator", "+="}, {"value", 1}});
        // The key is added to the caller's own variables, so a test can't declare another "after".
        variables.push_back({{"key", "after"}, {"type", "int"}});
        const json record = {{"name", "Talk"}, {"variables", variables}, {"blocks", {{{"name", "Init"}, {"commands", json(commands)}}}}};
        auto made = eng::FlowchartTemplate::Parse(record, "Talk");
        // An ASSERT can't be used in a function that returns a value, so the failure is recorded
        // here and the null return follows.
        EXPECT_NE(made, nullptr) << record.dump();
        if (!made) return nullptr;
        auto* flowchart = made->Instantiate<QuarnFlowchart>();
        flowchart->ExecuteBlock("Init");
        return flowchart;
    }
    // -1 means that the flowchart has no such variable, as distinct from 0, where the counting
    // command never ran.
    static int After(QuarnFlowchart* flowchart) { return flowchart->GetValue<int32_t>("after").value_or(-1); }
    static Ids Shown() {
        Ids ids;
        if (NSceneController* scene = NSceneManager::CurrentScene())
            for (NActivityData* a : scene->generatedActivities) ids.push_back(a->id);
        // Sorted because the order in which activities are generated isn't under test. Expected
        // lists have to be written in ascending order.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Gives the database's own entry, so a change through the reference is seen by the commands.
    // The id has to be one that SetUp loaded.
    static NActivityData& Data(int id) { return *NActivityDatabase::GetActivityById(id); }
};

// The TimeSpan's type picks the unit: value 10 with type 2 is ten minutes, value 1 with type 3 is
// one hour. Scene 3 is current at the start, so the call also has to change scenes.
TEST_F(ActivityCommands, AWaitActivityIsForcedAndTheSceneReloadsToIt) {
    QuarnFlowchart* flowchart = Run({{{"type", "CallWaitActivity"}, {"activityID", 5003}, {"TimeSpan", {{"value", 10}, {"type", 2}}}}});
    EXPECT_EQ(After(flowchart), 1);
    ASSERT_NE(Wait::ActivityData(), nullptr);
    EXPECT_EQ(Wait::ActivityData()->id, 5003);
    EXPECT_EQ(Wait::LeftWaitTime(), eng::TimeSpan::FromMinutes(10));
    ASSERT_NE(NSceneManager::CurrentScene(), nullptr);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 5) << "the waiting activity's own scene";
    // 5002 is there because 5003 lists it in overwrittenActivities. 5001 and the forced-only 5004
    // stay away.
    EXPECT_EQ(Shown(), (Ids{5002, 5003}));
    // The new time replaces the old one and isn't added to it: one hour is left, not seventy
    // minutes.
    Run({{{"type", "CallWaitActivity"}, {"activityID", 5003}, {"TimeSpan", {{"value", 1}, {"type", 3}}}}});
    EXPECT_EQ(Wait::LeftWaitTime(), eng::TimeSpan::FromHours(1)) << "a second call overwrites the first";
}

TEST_F(ActivityCommands, ANegativeWaitActivityOnlyGoesOn) {
    // No activityID is given, so the command sets no wait and leaves scene 3 current, yet the
    // block still goes on.
    QuarnFlowchart* flowchart = Run({{{"type", "CallWaitActivity"}}});
    EXPECT_EQ(After(flowchart), 1);
    EXPECT_EQ(Wait::ActivityData(), nullptr);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 3);
    Run({{{"type", "CallWaitActivity"}, {"activityID", 5003}}});
    // The id given is 1 while the wait in force belongs to 5003, so the reset doesn't depend on
    // the id matching.
    Run({{{"type", "ResetOverwrittenWaitActivity"}, {"activityId", 1}}});
    EXPECT_EQ(Wait::ActivityData(), nullptr) << "reset ends the wait in force";
}

TEST_F(ActivityCommands, NeverAgainMovesTheStartToTheEndOfTimeKeepsTheEndAndLeavesTheAlertMarks) {
    const eng::DateTime end(2024, 6, 1, 0, 0, 0);
    Data(3001).exclusions.AppearDateRange(NDateRange(eng::DateTime(2024, 1, 1, 0, 0, 0), end));
    // Held by reference, so the check of the priority list further down sees what the command
    // changed.
    NSceneRuntimeData& state = NActivityDatabase::GetSceneById(3)->runtimeData;
    // Both activities start with priority. The command has to take 3001 out and leave 3002 alone.
    state.InsertPriorityActivities({3001, 3002});
    QuarnFlowchart* flowchart = Run({{{"type", "SetActivityStartAppearDate"}, {"activityId", 3001}, {"mode", 2}}});
    EXPECT_EQ(After(flowchart), 1);
    // The start now lies past the unchanged end of 1 June 2024.
    EXPECT_EQ(Data(3001).exclusions.AppearDateRange().StartDate(), eng::DateTime::MaxValue());
    EXPECT_EQ(Data(3001).exclusions.AppearDateRange().EndDate(), end);
    // The command didn't mention showAlertDialog, and the marks are written all the same. The next
    // test passes false and finds no key.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("DialogAlert-3001", 0), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetString("DialogAlertDate-3001", ""), "0001-01-01 00:00:00.0000000");
    EXPECT_EQ(state.PriorityActivities(), Ids{3002});
    // Drops the dates held in memory, so the start read next has to come from what was stored.
    NActivitiesAppearDates::ResetForTests();
    EXPECT_EQ(Data(3001).exclusions.AppearDateRange().StartDate(), eng::DateTime::MaxValue()) << "saved";
}

// Each date makes a round trip: from text into a variable, with mode 1 from that variable into the
// activity, and with the Get commands back into another variable that began without a value.
TEST_F(ActivityCommands, AppearDatesAreReadSetFromVariablesAndReset) {
    const eng::DateTime start(2024, 2, 1, 8, 0, 0);
    const eng::DateTime end(2024, 9, 1, 8, 0, 0);
    const json variables = {{{"key", "from"}, {"type", "datetime"}, {"value", start.ToString()}},
                            {{"key", "to"}, {"type", "datetime"}, {"value", end.ToString()}},
                            {{"key", "readStart"}, {"type", "datetime"}},
                            {{"key", "readEnd"}, {"type", "datetime"}}};
    QuarnFlowchart* flowchart =
        Run({{{"type", "SetActivityStartAppearDate"}, {"activityId", 3002}, {"mode", 1}, {"sourceVariable", "from"}, {"showAlertDialog", false}},
             {{"type", "SetActivityEndAppearDate"}, {"activityId", 3002}, {"mode", 1}, {"sourceVariable", "to"}},
             {{"type", "GetActivityStartAppearDate"}, {"activityId", 3002}, {"sourceVariable", "readStart"}},
             {{"type", "GetActivityEndAppearDate"}, {"activityId", 3002}, {"sourceVariable", "readEnd"}}},
            variables);
    EXPECT_EQ(flowchart->GetValue<eng::DateTime>("readStart"), start);
    EXPECT_EQ(flowchart->GetValue<eng::DateTime>("readEnd"), end);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("DialogAlert-3002")) << "no alert asked for";
    // The reset takes a list. Only 3002 had dates set in this test, so 3001 shows that an activity
    // with none can be in the list too.
    Run({{{"type", "SetActivityEndAppearDate"}, {"activityId", 3002}}, {{"type", "ResetAppearDate"}, {"activityId", {3001, 3002}}}});
    EXPECT_FALSE(NActivitiesAppearDates::IsDateSet(3002));
    EXPECT_EQ(Data(3002).exclusions.AppearDateRange(), NDateRange::Default());
}

TEST_F(ActivityCommands, ActivitiesAreLookedUpAndHiddenInTheCurrentScene) {
    // "there" starts as true, so the false expected later must have been written by the command.
    // 5001 exists, but in scene 5, and the check covers only the current scene.
    const json variables = {{{"key", "here"}, {"type", "bool"}}, {{"key", "there"}, {"type", "bool"}, {"value", true}}};
    QuarnFlowchart* flowchart = Run({{{"type", "CheckActivityInScene"}, {"activityIDToCheck", 3001}, {"existVariable", "here"}},
                                     {{"type", "CheckIfExistActivity"}, {"activityId", 5001}, {"sourceVariable", "there"}},
                                     {{"type", "HideActivity"}, {"activityId", 3002}},
                                     {{"type", "HideActivity"}, {"activityId", 9999}}},
                                    variables);
    EXPECT_EQ(flowchart->GetValue<bool>("here"), true);
    EXPECT_EQ(flowchart->GetValue<bool>("there"), false);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "<color=orange>::: existActivity:::</color> False"), 1);
    // Hiding switches the object off without removing it: its controller is still found by id.
    EXPECT_FALSE(NSceneManager::CurrentScene()->GetGeneratedActivityControllerById(3002)->gameObject()->ActiveSelf());
    EXPECT_TRUE(NSceneManager::CurrentScene()->GetGeneratedActivityControllerById(3001)->gameObject()->ActiveSelf());
    EXPECT_EQ(After(flowchart), 1) << "an absent activity to hide changes nothing";
}

TEST_F(ActivityCommands, ChangingSceneWithActivitiesForcesThem) {
    // 5004 has appearMode 0 and would not show by itself, so finding it proves that the list
    // forced it.
    Run({{{"type", "ChangeToScene"}, {"_sceneID", 5}, {"_Activities", {5004}}}});
    ASSERT_EQ(NSceneManager::CurrentScene()->SceneId(), 5);
    const Ids shown = Shown();
    // Only membership is checked, since which other activities show beside it is not the point
    // here.
    EXPECT_NE(std::find(shown.begin(), shown.end(), 5004), shown.end());
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Change scene WITH activities"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "activity: 5004"), 1);
    // Without a list the command takes its other path, which has a log line of its own.
    Run({{{"type", "ChangeToScene"}, {"_sceneID", 3}}});
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 3);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Change scene WITHOUT activities"), 1);
}

TEST_F(ActivityCommands, ATutorialStepChangesAfterItsDelayWhileTheFlowchartGoesOn) {
    // Key 9814 is the OpenEgg step that the checks ask about. State 0 triggers the step and state
    // 1, used at the end, finishes it.
    QuarnFlowchart* flowchart = Run({{{"type", "SetTutorialBlockState"}, {"delay", 2.0}, {"key", 9814}, {"state", 0}}});
    EXPECT_EQ(After(flowchart), 1) << "the next command ran at once";
    // 1.9 seconds stay just short of the delay of 2, and the further 0.2 bring the total to 2.1,
    // just past it.
    engine->StepFor(1.9);
    EXPECT_FALSE(TutorialManager::Triggered(TutorialKeys::OpenEgg));
    engine->StepFor(0.2);
    EXPECT_TRUE(TutorialManager::Triggered(TutorialKeys::OpenEgg));
    Run({{{"type", "SetTutorialBlockState"}, {"key", 9814}, {"state", 1}}});
    EXPECT_TRUE(TutorialManager::Finished(TutorialKeys::OpenEgg)) << "no delay: at once";
}

TEST_F(ActivityCommands, OnlyARegisteredComponentsOperationIsCalled) {
    eng::GameObject* door = eng::GameObject::Create("Door");
    // Switched off first, so that EnableGO has a visible effect.
    door->SetActive(false);
    auto* switcher = eng::GameObject::Create("Switch")->AddComponent<EnableDisableGameObject>();
    switcher->objectToChange = eng::Ref<eng::GameObject>(door);
    QuarnFlowchart* flowchart =
        Run({{{"type", "CallTutorialBlockFunction"}, {"delay", 1.0}, {"blockType", "EnableDisableGameObject"}, {"blockFunction", "EnableGO"}}});
    EXPECT_EQ(After(flowchart), 1);
    EXPECT_FALSE(door->ActiveSelf());
    // The call comes due after 1.0 second. Until then the door is still off, although the
    // flowchart has already run on.
    engine->StepFor(1.1);
    EXPECT_TRUE(door->ActiveSelf());
    // Three calls that must do nothing but log: an operation the type doesn't offer, a type that
    // isn't registered for such calls, and a registered type with no live object. The block goes
    // on from one to the next, since all three leave their own message.
    Run({{{"type", "CallTutorialBlockFunction"}, {"blockType", "EnableDisableGameObject"}, {"blockFunction", "Destroy"}},
         {{"type", "CallTutorialBlockFunction"}, {"blockType", "GameObject"}, {"blockFunction", "SetActive"}},
         {{"type", "CallTutorialBlockFunction"}, {"blockType", "BasicTutorialBlock"}, {"blockFunction", "OnFinish"}}});
    EXPECT_TRUE(door->ActiveSelf());
    // The object survives the call named "Destroy", because names are looked up among the
    // registered operations only.
    EXPECT_TRUE(switcher->gameObject()->ActiveSelf());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "The type EnableDisableGameObject has no operation Destroy"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "There's no object in the scene of the type GameObject"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "There's no object in the scene of the type BasicTutorialBlock"), 1)
        << "a registered kind with nothing live";
    // Filled in by hand, since the summary needs only the two names and no running flowchart.
    CallTutorialBlockFunction named;
    named.blockType = "EnableDisableGameObject";
    named.blockFunction = "EnableGO";
    EXPECT_EQ(named.GetSummary(), "EnableDisableGameObject: EnableGO");
}

TEST_F(ActivityCommands, ABasicTutorialBlockShowsItsObjectsAndItsOkButtonFinishesTheStep) {
    eng::GameObject* hint = eng::GameObject::Create("Hint");
    hint->SetActive(false);
    eng::GameObject* object = eng::GameObject::Create("Step");
    // Kept off until the key, the button and the objects to show are set, so the block finds them
    // all when it wakes.
    object->SetActive(false);
    auto* block = object->AddComponent<BasicTutorialBlock>();
    block->key = TutorialKeys::OpenEgg;
    block->okButton = eng::Ref<eng::Button>(eng::GameObject::Create("Ok", object)->AddComponent<eng::Button>());
    block->objectsToShow = {eng::Ref<eng::GameObject>(hint)};
    object->SetActive(true);
    // Triggering the step shows the hint, and the button's click then both finishes the step and
    // hides the hint again.
    ASSERT_TRUE(TutorialManager::Trigger(TutorialKeys::OpenEgg));
    EXPECT_TRUE(hint->ActiveSelf());
    block->okButton->onClick.Invoke();
    EXPECT_TRUE(TutorialManager::Finished(TutorialKeys::OpenEgg));
    EXPECT_FALSE(hint->ActiveSelf());
    eng::Event<> raised;
    int count = 0;
    // The subscription is kept in a variable because listening ends with it. It is declared after
    // `raised`, so it is destroyed before the event it listens to.
    const auto listening = raised.Subscribe([&] { ++count; });
    auto* summoner = eng::GameObject::Create("Summoner")->AddComponent<VantorEventSummoner>();
    // Index 0 holds no event and index 7 lies beyond the list. Both are passed over quietly, so
    // only index 1 adds to the count.
    summoner->events = {nullptr, &raised};
    summoner->RaiseEventWithIndex(0);
    summoner->RaiseEventWithIndex(1);
    summoner->RaiseEventWithIndex(7);
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace bm::test
