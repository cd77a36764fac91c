/*
 * Makes activity controllers from JSON templates and drives them with simulated taps, presses and
 * a hand-moved device clock. A tap on the object reaches its interaction controller, which sends
 * an analytics event and may start the Init block on the flowchart bound to the activity. Making
 * an instance also takes consumable items, noted on the scene, and sets the sorting order of its
 * groups. The sender, clock, flowcharts and narrative assets are global state, so the fixture sets
 * them up before each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/utils/AnalyticsEvents.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NInteractionController.h"
#include "narrative/engine/NSceneManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/Template.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/ui/Physics2D.h"
#include "platform/ui/PointerEvents.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm::test {
namespace {

using nlohmann::json;

// Records what is sent instead of passing it on. Names arrive as string views and values through
// their text form, so both are copied into strings the tests can read after the call has returned.
class Events : public AnalyticsEvents::Sender {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    std::vector<std::pair<std::string, Parameters>> sent;
    // An event without data is kept with an empty parameter list, so both overloads fill the same
    // record.
    void SendEvent(std::string_view name) override { sent.push_back({std::string(name), {}}); }
    void SendEvent(std::string_view name, const AnalyticsData& data) override {
        Parameters values;
        for (const auto& [k, v] : data) values.emplace_back(k, v.Text());
        sent.push_back({std::string(name), values});
    }
};

// Used both to write the template and as the path in the activity record; the two have to agree or
// the controller's template is not found.
constexpr const char* BramblePath = "Prefabs/ActivityScenes/Scene (012)/Activities/Bramble";

// Scene 12 with the character activity 12003 ("Bramble", flowchart "Meadow_Bramble", taking one
// "i0" each time it is made) and 12004 whose flowchart no record lists; their templates carry a
// box collider and a sorting group two units deep.
class ActivityControllers : public NarrativeWorld {
protected:
    // The base world comes first because the later steps write into its data folder. Characters,
    // flowcharts and templates are on disk before Load, so the records can find what they name.
    // The device clock, 8:00, and the game time, 9:30, are separate: tap spacing follows the
    // first.
    void SetUp() override {
        NarrativeWorld::SetUp();
        eng::DeviceClock::Simulate(eng::DateTime(2024, 3, 5, 8, 0, 0), eng::TimeSpan::Zero());
        SetGameTime(eng::DateTime(2024, 3, 5, 9, 30, 0));
        eng::Flowchart::ResetForTests();
        NarrativeAssets::ResetForTests();
        RegisterNarrativeSceneTemplateTypes();
        events = std::make_shared<Events>();
        AnalyticsEvents::Register(events);
        WriteData("FlowvineCharacters/Bramble", {{"name", "Bramble"}, {"nameText", "Bramble"}});
        WriteData("FlowvineFlowcharts/FlowchartRecord",
                  {{"assetRegistry", {{{"key", "Meadow_Bramble"}, {"path", "FlowvineFlowcharts/Meadow_Bramble"}}}}});
        WriteData("FlowvineFlowcharts/Meadow_Bramble",
                  {{"name", "Meadow_Bramble"},
                   {"blocks", {{{"name", "Init", }, {"commands", {{{"type", "Wait"}, {"duration", 9}}}}},
                               {{"name", "Wave"}, {"commands", {{{"type", "Wait"}, {"duration", 9}}}}}}}});
        WriteTemplate(BramblePath, "Bramble", 12003);
        WriteTemplate("Prefabs/Lone", "Lone", 12004);
        json bramble = Activity(12003, 1, AllDay({{"consumableItems", {{{"itemData", "i0"}, {"quantity", 1}}}}}), "Bramble");
        bramble["flowchartId"] = "Meadow_Bramble";
        bramble["characters"] = {"FlowvineCharacters/Bramble"};
        bramble["activityControllerPrefabPathInResources"] = BramblePath;
        json lone = Activity(12004, 1, AllDay(), "Lone");
        // No registry entry has this key, which gives the second activity a controller whose
        // flowchart stays null.
        lone["flowchartId"] = "Nowhere";
        lone["activityControllerPrefabPathInResources"] = "Prefabs/Lone";
        Load({Scene(12, {bramble, lone})});
        holder = eng::GameObject::Create("Activities");
    }
    void TearDown() override {
        // Removes the recorder from the global slot so that later tests do not send into it. The
        // system clock returns last, after the base world has been torn down under the simulated
        // one.
        AnalyticsEvents::Register(nullptr);
        NarrativeAssets::ResetForTests();
        eng::Flowchart::ResetForTests();
        NarrativeWorld::TearDown();
        eng::DeviceClock::UseSystem();
    }
    // Fields passed in controller are kept and the type, id and interaction entries are added to
    // them, which lets the sorting cases add their own settings. The 2 x 2 box reaches one unit to
    // each side of the object. The child starts with order 7, so an untouched group can be told
    // from a recomputed one.
    void WriteTemplate(const std::string& path, const std::string& name, int id, json controller = json::object()) {
        controller["type"] = "NActivityController";
        controller["activityId"] = id;
        controller["interactionController"] = "";
        WriteData(path, {{"name", name},
                         {"components", {controller, {{"type", "NInteractionController"}}, {{"type", "BoxCollider2D"}, {"size", {2, 2}}}}},
                         {"children", {{{"name", "Body"}, {"localPosition", {0, 0, 2}},
                                        {"components", {{{"type", "SortingGroup"}, {"sortingOrder", 7}}}}}}}});
    }
    // Follows the route from id to record to template to instance. A missing record or template is
    // reported as a failed expectation and gives null, so a caller that goes on to use the result
    // asserts it first.
    NActivityController* Make(int id) {
        NActivityData* activity = NActivityDatabase::GetActivityById(id);
        std::shared_ptr<const eng::Template> prefab = activity ? activity->ActivityController() : nullptr;
        EXPECT_NE(prefab, nullptr);
        return prefab ? NActivityController::GenerateInstance(*prefab, holder) : nullptr;
    }
    static NInteractionController* Interaction(NActivityController* c) {
        return c->gameObject()->GetComponent<NInteractionController>();
    }
    static void Tap(NActivityController* c) { eng::PointerEvents::Tap(*c->gameObject()); }
    int Interactions() const {
        int n = 0;
        // The comparison adds 1 or 0, so events of other names do not count.
        for (const auto& e : events->sent) n += e.first == "ActivityInteraction";
        return n;
    }
    // Moves the simulated clock forward without real waiting.
    static void Wait(double seconds) { eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(seconds)); }

    std::shared_ptr<Events> events;
    eng::GameObject* holder = nullptr;
};

TEST_F(ActivityControllers, ATapSendsTheInteractionAndStartsInitOnTheBoundFlowchart) {
    NActivityController* bramble = Make(12003);
    ASSERT_NE(bramble, nullptr);
    EXPECT_EQ(bramble->Id(), 12003);
    NInteractionController* tap = Interaction(bramble);
    ASSERT_EQ(bramble->InteractionController(), tap);
    ASSERT_NE(tap->Flowchart(), nullptr);
    // The controller holds the same flowchart object that the asset registry calls active, and the
    // flowchart points back to the controller as its owner.
    EXPECT_EQ(tap->Flowchart(), NarrativeAssets::GetActiveFlowchart("Meadow_Bramble"));
    EXPECT_EQ(tap->Flowchart()->OwnerController(), tap);
    EXPECT_NE(tap->InteractionCollider(), nullptr);

    Tap(bramble);
    ASSERT_EQ(events->sent.size(), 1u);
    EXPECT_EQ(events->sent[0].first, "ActivityInteraction");
    // The parameters are compared as a list, so their order counts too. The name is that of the
    // instance, with its "(Clone)" ending, not the activity's data name.
    EXPECT_EQ(events->sent[0].second,
              (Events::Parameters{{"Name", "Bramble(Clone)"}, {"ActivityID", "12003"}, {"Scene", "12"}}));
    EXPECT_TRUE(tap->Flowchart()->FindBlock("Init")->IsExecuting());
    EXPECT_EQ(NarrativeAssets::LastFlowchart(), tap->Flowchart());
}

TEST_F(ActivityControllers, TapsWithinFourTenthsOfASecondOfABlockStartDoNotRestartIt) {
    NActivityController* bramble = Make(12003);
    Tap(bramble);
    const eng::DateTime started = eng::Flowchart::LastBlockStartTime();
    // The gap is measured from the last block start, not from the last tap. At 0.3 s the second
    // tap is too early; the third comes 0.2 s after it but 0.5 s after the start, past the 0.4 s
    // limit, and starts Init again.
    Wait(0.3);
    Tap(bramble);
    EXPECT_EQ(Interactions(), 2) << "every tap is counted";
    EXPECT_EQ(eng::Flowchart::LastBlockStartTime(), started) << "Init was not started again";
    Wait(0.2);
    Tap(bramble);
    EXPECT_EQ(Interactions(), 3);
    EXPECT_GT(eng::Flowchart::LastBlockStartTime(), started);
}

TEST_F(ActivityControllers, AClockSetBackBeforeTheLastBlockStartLetsATapStartIt) {
    NActivityController* bramble = Make(12003);
    Tap(bramble);
    const eng::DateTime started = eng::Flowchart::LastBlockStartTime();
    // The clock goes from 8:00 back to 7:00, a gap of minus one hour. If that counted as too
    // short, taps would start nothing until the clock had caught up again.
    eng::DeviceClock::SetUtcNow(eng::DateTime(2024, 3, 5, 7, 0, 0, eng::DateTimeKind::Utc));
    Tap(bramble);
    EXPECT_LT(eng::Flowchart::LastBlockStartTime(), started) << "a negative gap counts as long enough";
}

TEST_F(ActivityControllers, APressBegunElsewhereOrOnNothingStartsNothing) {
    NActivityController* bramble = Make(12003);
    // Placed at the origin, the activity's box covers -1 to 1 on both axes, clear of the rock at x
    // = 5.
    bramble->transform().localPosition = {0, 0, 0};
    eng::GameObject* other = eng::GameObject::Create("Rock");
    other->transform().localPosition = {5, 0, 0};
    other->AddComponent<eng::BoxCollider2D>();

    // The event goes out on release over the activity, wherever the press began, whereas starting
    // the flowchart also needs the press to have begun on the activity. That is why the count
    // rises here while no block runs.
    eng::Physics2D::Press({5, 0});
    eng::Physics2D::Release({0, 0});   // a drag from the rock onto the activity
    EXPECT_EQ(Interactions(), 1);
    EXPECT_FALSE(Interaction(bramble)->Flowchart()->HasExecutingBlocks());

    eng::Physics2D::Press({9, 9});   // on nothing
    eng::Physics2D::Release({0.5f, 0.5f});
    EXPECT_EQ(Interactions(), 2);
    EXPECT_FALSE(Interaction(bramble)->Flowchart()->HasExecutingBlocks());

    // A press and release on the same object meets both conditions. No waiting is needed, as the
    // two earlier gestures started no block.
    eng::Physics2D::Click({0.9f, -0.9f});   // inside the 2 x 2 box
    EXPECT_EQ(Interactions(), 3);
    EXPECT_TRUE(Interaction(bramble)->Flowchart()->HasExecutingBlocks());
}

TEST_F(ActivityControllers, ADisabledColliderTakesNoPress) {
    NActivityController* bramble = Make(12003);
    // Switching the interaction state off stops the pointer from finding the object at all, so not
    // even the analytics event is sent.
    Interaction(bramble)->SetInteractionState(false);
    eng::Physics2D::Click({0, 0});
    EXPECT_EQ(Interactions(), 0);
    Interaction(bramble)->SetInteractionState(true);
    eng::Physics2D::Click({0, 0});
    EXPECT_EQ(Interactions(), 1);
}

TEST_F(ActivityControllers, WithoutAFlowchartATapIsCountedAndTheCallsLogTheirLine) {
    NActivityController* lone = Make(12004);
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(Interaction(lone)->Flowchart(), nullptr);
    // Capturing starts after the controller is made, so whatever is logged while binding the
    // flowchart stays out of the counts. This local log hides the fixture's own.
    auto log = eng::LogCapture::Start();
    Tap(lone);
    EXPECT_EQ(Interactions(), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0) << "the tap does nothing more";
    // A tap checks for a flowchart and stays silent without one; the two direct calls each log the
    // same line, hence the count of 2.
    Interaction(lone)->CallFlowChartWithInitBlock();
    Interaction(lone)->CallFlowChartWithStartingBlockName("Wave(Clone)");
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Lone(Clone) Activity -> Character Flowchart NULL"), 2);
}

TEST_F(ActivityControllers, ANamedBlockStartsWithoutItsCloneSuffix) {
    NActivityController* bramble = Make(12003);
    // Callers may pass the name of an instance: "Wave(Clone)" is looked up as "Wave". Init must
    // stay idle, so the name is really used and there is no falling back to the first block.
    Interaction(bramble)->CallFlowChartWithStartingBlockName("Wave(Clone)");
    EXPECT_TRUE(Interaction(bramble)->Flowchart()->FindBlock("Wave")->IsExecuting());
    EXPECT_FALSE(Interaction(bramble)->Flowchart()->FindBlock("Init")->IsExecuting());
}

TEST_F(ActivityControllers, AnActivityMadeTwiceInOneBlockTakesItsItemsOnce) {
    // The amount goes 3, then 2 after the first instance and still 2 after the second, because the
    // scene's runtime data remembers item 900 as used. The mark belongs to the scene, so it
    // outlives the single controller.
    InventoryItem(0)->SetAmount(3);
    ASSERT_NE(Make(12003), nullptr);
    ASSERT_NE(Make(12003), nullptr);
    EXPECT_EQ(InventoryItem(0)->GetAmount(), 2);
    NSceneData* scene = NActivityDatabase::GetSceneById(12);
    EXPECT_EQ(scene->runtimeData.UsedItems(), std::vector<int32_t>{900});
    // Resetting the runtime data clears the used items, so the next instance takes one more, from
    // 2 to 1.
    scene->runtimeData.ResetData(true);   // a new random block
    Make(12003);
    EXPECT_EQ(InventoryItem(0)->GetAmount(), 1);
    InventoryItem(0)->SetAmount(0);
    scene->runtimeData.ResetData(true);
    Make(12003);
    EXPECT_EQ(InventoryItem(0)->GetAmount(), 0) << "never below nothing";
}

// One sorting case: extra controller fields, the holder's position and the order the group should
// end with.
struct SortingCase {
    const char* name;
    json controller;
    eng::Vector3 root;
    int expected;
};
void PrintTo(const SortingCase& c, std::ostream* os) { *os << c.name; }

class Sorting : public ActivityControllers, public ::testing::WithParamInterface<SortingCase> {};

// The template is written anew with the case's fields, and the resource cache is emptied so that
// no earlier copy is loaded. The holder is moved before the instance is made, because the order is
// read straight afterwards and has to include the holder's depth.
TEST_P(Sorting, GroupsFollowTheirDepthUnlessTheDesignerKeepsThem) {
    WriteTemplate("Prefabs/Sorted", "Sorted", 12003, GetParam().controller);
    eng::Resources::UnloadAll();
    auto prefab = eng::Resources::Load<eng::Template>("Prefabs/Sorted");
    ASSERT_NE(prefab, nullptr);
    holder->transform().localPosition = GetParam().root;
    NActivityController* made = NActivityController::GenerateInstance(*prefab, holder);
    ASSERT_NE(made, nullptr);
    auto* group = made->gameObject()->GetComponentInChildren<eng::SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingOrder, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sorting,
    ::testing::Values(SortingCase{"Depth", json::object(), {0, 0, 0}, -20},
                      SortingCase{"DepthOfTheHolder", json::object(), {0, 0, 1.5f}, -35},
                      SortingCase{"FakeOffset", {{"fakeOffset", 2.55f}}, {0, 0, 0}, 5},
                      SortingCase{"Tutorial", {{"isTutorial", true}}, {0, 0, 0}, 7},
                      SortingCase{"AutoSortingOff", {{"useAutoSorting", false}}, {0, 0, 0}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// The caller gets null rather than an object without a controller. The message names the template
// itself, without a "(Clone)" ending, so the faulty asset can be found.
TEST_F(ActivityControllers, ATemplateWithoutAControllerIsLoggedAndItsCopyRemoved) {
    WriteData("Prefabs/Bare", {{"name", "Bare"}, {"components", json::array()}});
    auto prefab = eng::Resources::Load<eng::Template>("Prefabs/Bare");
    ASSERT_NE(prefab, nullptr);
    auto log = eng::LogCapture::Start();
    EXPECT_EQ(NActivityController::GenerateInstance(*prefab, holder), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "The activity template Bare has no NActivityController"), 1);
}

}  // namespace
}  // namespace bm::test
