/*
 * Runs the advertisement command inside a small flowchart and checks what it leaves in the
 * flowchart's variables and when the command after it gets its turn. The tests build their
 * flowchart through one helper, execute block "Init" and read the outputs back; "after" at 1 means
 * the flowchart has gone on. One fixture has no ads and checks the placement name taken from the
 * owning activity, while the other makes the ads, where a shown ad has to be played out before its
 * result arrives. Both fixtures reset the flowchart runtime, register the narrative commands on
 * top of that, and reset again on the way out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "narrative/NarrativeCommands.h"
#include "narrative/dialogue/PlayAdvertisement.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NInteractionController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/flowchart/Block.h"
#include "platform/flowchart/FlowchartRuntime.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "platform/services/AdMediation.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using nlohmann::json;

// The advertisement command in a flowchart whose outputs are variables, and "after", counted by
// the command that follows it.
bm::QuarnFlowchart* MakeFlowchart(json command) {
    // The outputs start at values that a reset changes (true, "old", 99), so a cleared output can
    // be told from one the command never wrote.
    const json variables = {{{"key", "done"}, {"type", "bool"}, {"value", true}},
                            {{"key", "paid"}, {"type", "string"}, {"value", "old"}},
                            {{"key", "kind"}, {"type", "string"}, {"value", "old"}},
                            {{"key", "amount"}, {"type", "int"}, {"value", 99}},
                            {{"key", "after"}, {"type", "int"}}};
    // The caller passes just the fields its test varies; the type and the output bindings are the
    // same throughout. An empty argument works too, because indexing a null json by a string key
    // turns it into an object.
    command["type"] = "PlayAdvertisement";
    command["Completed"] = {{"variable", "done"}};
    command["PlacementNameReturn"] = {{"variable", "paid"}};
    command["RewardNameReturn"] = {{"variable", "kind"}};
    command["RewardReturn"] = {{"variable", "amount"}};
    const json record = {{"name", "Ad"}, {"variables", variables},
                         {"blocks", {{{"name", "Init"}, {"commands", {command, {{"type", "SetVariable"}, {"variable", "after"}, {"value", 1}}}}}}}};
    // A record that does not parse fails the running test with the whole record printed, and the
    // helper then returns null.
    auto made = eng::FlowchartTemplate::Parse(record, "Ad");
    EXPECT_NE(made, nullptr) << record.dump();
    return made ? made->Instantiate<bm::QuarnFlowchart>() : nullptr;
}

// The placement named after the activity that owns the flowchart, or its parent flowchart.
struct PlacementCase {
    int activity;
    // When true, the interaction controller is set on a parent flowchart instead of the one that
    // runs the command.
    bool fromParent;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case with it, for example
// "12003 via parent".
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.activity << (c.fromParent ? " via parent" : ""); }

class AdvertisementPlacement : public bm::test::NarrativeWorld, public ::testing::WithParamInterface<PlacementCase> {
protected:
    // The world comes first, then the runtime reset, then the registration, so the commands are
    // registered in a fresh runtime. The three activities give the three forms of the name: 12003
    // has a character, 12004 has an empty character list, and 12005 is left as the helper builds
    // it.
    void SetUp() override {
        NarrativeWorld::SetUp();
        eng::ResetFlowchartRuntimeForTests();
        bm::RegisterNarrativeCommands();
        WriteData("FlowvineCharacters/Nia", {{"name", "Nia"}, {"nameText", "Nia"}});
        json named = Activity(12003, 1);
        named["characters"] = {"FlowvineCharacters/Nia"};
        json unnamed = Activity(12004, 1);
        unnamed["characters"] = json::array();
        Load({Scene(12, json::array({named, unnamed, Activity(12005, 0)}))});
    }
    // Undoes SetUp in reverse: the flowchart runtime is reset while the world it ran in still
    // stands.
    void TearDown() override {
        eng::ResetFlowchartRuntimeForTests();
        NarrativeWorld::TearDown();
    }
};

TEST_P(AdvertisementPlacement, IsTheActivitysIdAndForACharacterItsFirstName) {
    eng::GameObject* object = eng::GameObject::Create("Activity");
    // The object stays inactive while its components and activity data are put on, so by the time
    // it is switched on its data is in place.
    object->SetActive(false);
    object->AddComponent<bm::NActivityController>()->data = bm::NActivityDatabase::GetActivityById(GetParam().activity);
    auto* interaction = object->AddComponent<bm::NInteractionController>();
    object->SetActive(true);
    // The manual name is there to lose: with placementNameAuto on, the run has to replace "Manual"
    // by the derived name.
    bm::QuarnFlowchart* flowchart = MakeFlowchart({{"AdMode", 2}, {"placementNameAuto", true}, {"inPlacementName", "Manual"}});
    bm::QuarnFlowchart* owned = flowchart;
    // The running flowchart gets no controller of its own here, so the expected "12003_Nia" can
    // come only through its parent.
    if (GetParam().fromParent) {
        auto* parent = MakeFlowchart({});
        flowchart->transform().SetParent(&parent->transform());
        owned = parent;
    }
    owned->SetInteractionController(interaction);
    auto* command = dynamic_cast<bm::PlayAdvertisement*>(flowchart->FindBlock("Init")->CommandList().front().get());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->AutomaticPlacementName(), GetParam().expected);
    EXPECT_EQ(command->GetSummary(), std::string("Video \"") + GetParam().expected + "\"");
    // No ads facade here: the flowchart goes on at once, unwatched.
    flowchart->ExecuteBlock("Init");
    // The derived name is written back into the command's own field, and the outputs are cleared
    // although nothing was shown: "done" goes from true to false, "amount" from 99 to 0 and "paid"
    // from "old" to empty.
    EXPECT_EQ(command->inPlacementName.value, GetParam().expected);
    EXPECT_EQ(flowchart->GetValue<bool>("done"), false);
    EXPECT_EQ(flowchart->GetValue<int32_t>("amount"), 0);
    EXPECT_EQ(flowchart->GetValue<std::string>("paid"), "");
    EXPECT_EQ(flowchart->GetValue<int32_t>("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, AdvertisementPlacement,
                         ::testing::Values(PlacementCase{12003, false, "12003_Nia"}, PlacementCase{12004, false, "12004_CharacterUnnamed"},
                                           PlacementCase{12005, false, "12005"}, PlacementCase{12003, true, "12003_Nia"}),
                         [](const auto& info) {
                             // Test names must be unique and may not hold spaces, so PrintTo's
                             // text will not do. The suffix keeps the two 12003 cases apart:
                             // "12003" and "12003ViaParent".
                             return std::to_string(info.param.activity) + (info.param.fromParent ? "ViaParent" : "");
                         });

// With the game's ads under the root object.
class AdvertisementShown : public servicestest::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        eng::ResetFlowchartRuntimeForTests();
        bm::RegisterNarrativeCommands();
        MakeAds();
    }
    void TearDown() override {
        eng::ResetFlowchartRuntimeForTests();
        AdsWorld::TearDown();
    }
};

// Between ExecuteBlock and PlayOut the video is still running, which is where the waiting can be
// seen: "after" is 0 and "amount" has already dropped from 99 to 0. The reward's values are
// written only once the video has played out.
TEST_F(AdvertisementShown, AWatchedVideoWritesItsRewardAndTheFlowchartWaitsForIt) {
    bm::QuarnFlowchart* flowchart = MakeFlowchart({{"AdMode", 2}, {"inPlacementName", "DoubleReward"}});
    flowchart->ExecuteBlock("Init");
    EXPECT_EQ(flowchart->GetValue<int32_t>("after"), 0) << "waits for the video";
    EXPECT_EQ(flowchart->GetValue<int32_t>("amount"), 0) << "outputs reset when shown";
    PlayOut();
    EXPECT_EQ(flowchart->GetValue<bool>("done"), true);
    EXPECT_EQ(flowchart->GetValue<std::string>("paid"), "DoubleReward");
    EXPECT_EQ(flowchart->GetValue<int32_t>("after"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Video Reward Placement: DoubleReward Reward: "), 1);
}

TEST_F(AdvertisementShown, AVideoClosedEarlyIsNotCompletedAndTheFlowchartGoesOn) {
    // Has to come before the block runs, since it decides how the next video ends. "done" starts
    // as true, so reading false afterwards shows that the command wrote it.
    eng::AdMediation::SetNextVideoOutcome(eng::AdVideoOutcome::ClosedWithoutReward);
    bm::QuarnFlowchart* flowchart = MakeFlowchart({{"AdMode", 2}, {"inPlacementName", "DoubleReward"}});
    flowchart->ExecuteBlock("Init");
    PlayOut();
    EXPECT_EQ(flowchart->GetValue<bool>("done"), false);
    EXPECT_EQ(flowchart->GetValue<int32_t>("after"), 1);
}

// At age 12 the flowchart has gone on by the time ExecuteBlock returns, with no PlayOut and "done"
// set to false. At age 30 it waits until the ad is played out. The single "completed" log line
// therefore belongs to the adult's run.
TEST_F(AdvertisementShown, AMinorsInterstitialGoesOnAtOnceAndAnAdultsIsShownThenGoesOn) {
    eng::PlayerPrefs::SetInt("PlayerAge", 12);
    bm::QuarnFlowchart* minor = MakeFlowchart({{"AdMode", 0}});
    minor->ExecuteBlock("Init");
    EXPECT_EQ(minor->GetValue<int32_t>("after"), 1);
    EXPECT_EQ(minor->GetValue<bool>("done"), false);
    eng::PlayerPrefs::SetInt("PlayerAge", 30);
    bm::QuarnFlowchart* adult = MakeFlowchart({{"AdMode", 0}});
    adult->ExecuteBlock("Init");
    EXPECT_EQ(adult->GetValue<int32_t>("after"), 0);
    PlayOut();
    EXPECT_EQ(adult->GetValue<bool>("done"), true);
    EXPECT_EQ(adult->GetValue<int32_t>("after"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Interstitial completed: True"), 1);
}

TEST_F(AdvertisementShown, TheOfferwallGoesOnWhenItOpens) {
    // Lets the connect delay run out, with 0.2 seconds to spare, before the command asks for the
    // offerwall.
    engine->StepFor(bm::TapJoyOfferwall::ConnectDelaySeconds + 0.2);
    bm::QuarnFlowchart* flowchart = MakeFlowchart({{"AdMode", 1}});
    flowchart->ExecuteBlock("Init");
    PlayOut();
    EXPECT_EQ(flowchart->GetValue<int32_t>("after"), 1);
}

}  // namespace
