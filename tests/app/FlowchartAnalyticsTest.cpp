/*
 * Runs a small flowchart whose command sends an analytics event, once with an adult's age and once
 * with a minor's, and reads what the cloud analytics logged. The fixture adds the analytics
 * adapter to the online test world, and Send plays the same record both times, so the stored age
 * is the only thing the test changes between the two sends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "narrative/NarrativeCommands.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "online/CCPA.h"
#include "online/backend/FirebaseManager.h"
#include "online/privacy/MWAnalyticsAdapter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/flowchart/FlowchartRuntime.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "tests/online/OnlineTestSupport.h"

namespace {

// A flowchart's analytics event through the game's analytics front, which the online services
// hold: an adult's event reaches the backend with its values as text, a minor's never.
class FlowchartAnalytics : public onlinetest::OnlineWorld {
protected:
    void SetUp() override {
        OnlineWorld::SetUp();
        eng::ResetFlowchartRuntimeForTests();
        // Registered before Send parses its record, which names its command by type.
        bm::RegisterNarrativeCommands();
        auto* go = eng::GameObject::Create("Analytics");
        go->AddComponent<bm::MWAnalyticsAdapter>();
    }
    void TearDown() override {
        // Undone in reverse order of SetUp, while the online world still stands.
        eng::ResetFlowchartRuntimeForTests();
        OnlineWorld::TearDown();
    }
    // The record carries Answer as a string, a second string with an empty name that must be
    // dropped, and Day as the integer 2, which is expected back as the text "2".
    void Send() {
        const eng::Json record = {{"name", "Talk"},
                                  {"blocks", {{{"name", "Init"},
                                               {"commands", {{{"type", "SendFirebaseAnalitics"}, {"eventName", "Chat_Choice"},
                                                              {"stringParameters", {{{"name", "Answer"}, {"value", "A"}}, {{"name", ""}, {"value", "x"}}}},
                                                              {"intParameters", {{{"name", "Day"}, {"value", 2}}}}}}}}}}};
        eng::FlowchartTemplate::Parse(record, "Talk")->Instantiate<bm::QuarnFlowchart>()->ExecuteBlock("Init");
    }
};

TEST_F(FlowchartAnalytics, AnAdultsEventReachesTheBackendAndAMinorsNever) {
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 30);
    bm::FirebaseAnalyticsManager().InitializeAnalytics();
    Send();
    const auto sent = eng::CloudAnalytics::LoggedEvents();
    // Stops the test here when nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().name, "Chat_Choice");
    EXPECT_EQ(Parameter(sent.back(), "Answer"), "A");
    EXPECT_EQ(Parameter(sent.back(), "Day"), "2");
    const std::vector<std::string> names = ParameterNames(sent.back());
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string()), 0) << "no nameless value";

    // The adult's event stays in the log, so the minor's send is judged by an unchanged count, not
    // by an empty log.
    const size_t before = eng::CloudAnalytics::LoggedEvents().size();
    // Analytics is not initialized again, so the new age has to count at the moment of sending.
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 12);
    Send();
    EXPECT_EQ(eng::CloudAnalytics::LoggedEvents().size(), before) << "nothing for a minor";
    // An event held back in the queue would not show in the logged count, so the queue is checked
    // as well.
    EXPECT_TRUE(bm::FirebaseManager::FIFOEvents().empty());
}

}  // namespace
