/*
 * Runs the game's utility commands inside small flowcharts built from JSON and checks their
 * effects: analytics events, log lines, a stopped block, summaries and the selected language.
 * `Run` executes a command list at once, while `Summary` only parses a command and asks for its
 * description. Events reach a recording sender that the fixture registers, so their order and
 * values can be compared. The language command has a fixture of its own, on the localisation
 * world's tables instead of the game's data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/save/SaveManager.h"
#include "framework/utils/AnalyticsEvents.h"
#include "narrative/NarrativeCommands.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/dialogue/QuarnSayDialog.h"
#include "narrative/dialogue/UtilityCommands.h"
#include "platform/engine/Resources.h"
#include "tests/platform/flowchart/FlowchartTestSupport.h"
#include "tests/services/localization/LocalizationTestSupport.h"

namespace {

// The events sent, by name and values, in order.
class Sent : public bm::AnalyticsEvents::Sender {
public:
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> events;
    // An event without data is kept with an empty list of values, so both overloads fill the same
    // ordered record.
    void SendEvent(std::string_view name) override { events.push_back({std::string(name), {}}); }
    void SendEvent(std::string_view name, const bm::AnalyticsData& data) override {
        std::vector<std::pair<std::string, std::string>> values;
        // Values are kept as text, which lets strings, integers and fractions be compared in one
        // list: 3 is "3" and 0.25 is "0.25".
        for (const auto& [key, value] : data) values.emplace_back(key, value.Text());
        events.push_back({std::string(name), values});
    }
};

// The game's commands on the game's data, with the analytics events recorded.
class UtilityCommands : public flowcharttest::FlowchartWorld {
protected:
    void SetUp() override {
        FlowchartWorld::SetUp();
        // The save manager and the narrative assets are reset on both sides of a test, so saved
        // values and dialogs do not carry over into the next one.
        bm::SaveManager::ResetForTests();
        bm::NarrativeAssets::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        bm::RegisterNarrativeCommands();
        sent = std::make_shared<Sent>();
        // The fixture keeps its own pointer to the sender, so a test can read the events after the
        // commands have run.
        bm::AnalyticsEvents::Register(sent);
    }
    void TearDown() override {
        // Unregistering comes first, so nothing sent during the rest of the teardown lands in this
        // test's record.
        bm::AnalyticsEvents::Register(nullptr);
        bm::NarrativeAssets::ResetForTests();
        bm::SaveManager::ResetForTests();
        eng::Resources::UnloadAll();
        FlowchartWorld::TearDown();
    }
    // Builds a flowchart named "Talk" and executes "Init" before returning. Commands that do not
    // wait have therefore finished when the caller gets the pointer, and no frames need to pass.
    // "Chat" holds `other` and runs only if a test or command starts it; "Idle" has no commands
    // and is a block that is not running. If the JSON is refused, the test fails and the result is
    // null.
    bm::QuarnFlowchart* Run(const std::vector<eng::Json>& commands, const eng::Json& variables = eng::Json::array(),
                            const std::vector<eng::Json>& other = {}) {
        const eng::Json record = {{"name", "Talk"}, {"variables", variables},
                                  {"blocks", {{{"name", "Init"}, {"commands", eng::Json(commands)}},
                                              {{"name", "Chat"}, {"commands", eng::Json(other)}},
                                              {{"name", "Idle"}}}}};
        auto made = eng::FlowchartTemplate::Parse(record, "Talk");
        EXPECT_NE(made, nullptr) << record.dump();
        if (!made) return nullptr;
        auto* flowchart = made->Instantiate<bm::QuarnFlowchart>();
        flowchart->ExecuteBlock("Init");
        return flowchart;
    }
    // The command sits in "Idle", which is not executed, so asking for a summary sends and logs
    // nothing of the command's own. A command the parser refuses gives "<refused>", which lets a
    // test expect a refusal by comparing strings.
    std::string Summary(const eng::Json& command, const eng::Json& variables = eng::Json::array()) {
        const eng::Json record = {{"name", "Talk"}, {"variables", variables}, {"blocks", {{{"name", "Idle"}, {"commands", {command}}}}}};
        auto made = eng::FlowchartTemplate::Parse(record, "Talk");
        return made ? made->Instantiate<bm::QuarnFlowchart>()->FindBlock("Idle")->CommandList().front()->GetSummary() : "<refused>";
    }
    std::shared_ptr<Sent> sent;
};

TEST_F(UtilityCommands, AnEventCarriesItsNamedValuesOnceEachAndLeavesOutNamelessOnes) {
    // The name of the event and the value of "Mood" are read from variables, the rest are
    // literals. The nameless "lost" is left out. The string, integer and float lists are taken in
    // that order, so "Mood" is already "glad" when the integer 9 arrives under the same name; the
    // earlier value stays and one warning is logged.
    Run({{{"type", "SendFirebaseAnalitics"},
          {"eventName", {{"variable", "event"}}},
          {"stringParameters", {{{"name", "Mood"}, {"value", {{"variable", "mood"}}}}, {{"name", ""}, {"value", "lost"}},
                                {{"name", "Place"}, {"value", "pond"}}}},
          {"intParameters", {{{"name", "Count"}, {"value", 3}}, {{"name", "Mood"}, {"value", 9}}}},
          {"floatParameters", {{{"name", "Share"}, {"value", 0.25}}}}}},
        {{{"key", "event"}, {"type", "string"}, {"value", "Fed_Partner"}}, {{"key", "mood"}, {"type", "string"}, {"value", "glad"}}});
    ASSERT_EQ(sent->events.size(), 1u);
    EXPECT_EQ(sent->events[0].first, "Fed_Partner");
    const std::vector<std::pair<std::string, std::string>> expected{{"Mood", "glad"}, {"Place", "pond"}, {"Count", "3"}, {"Share", "0.25"}};
    EXPECT_EQ(sent->events[0].second, expected);
    EXPECT_EQ(logs->Count(eng::LogLevel::Warning, "The analytics parameter Mood is given twice"), 1);
}

TEST_F(UtilityCommands, TheOtherAnalyticsCommandsSendTheirNameAloneOrNothing) {
    // Three commands run but one event arrives: `SendAdjustAnalitics` sends nothing to the
    // recorder. The variable set after it shows that the block still went on.
    bm::QuarnFlowchart* flowchart = Run({{{"type", "SendVantorAnalitic"}, {"eventName", "Opened_Chat"}},
                                         {{"type", "SendAdjustAnalitics"}, {"eventName", "Kept"}, {"eventGoogleID", "g1"}},
                                         {{"type", "SetVariable"}, {"variable", "done"}, {"value", true}}},
                                        {{{"key", "done"}, {"type", "bool"}}});
    ASSERT_EQ(sent->events.size(), 1u);
    EXPECT_EQ(sent->events[0].first, "Opened_Chat");
    EXPECT_TRUE(sent->events[0].second.empty());
    EXPECT_TRUE(flowchart->GetValue<bool>("done").value());
    EXPECT_EQ(Summary({{"type", "SendFirebaseAnalitics"}, {"eventName", "Fed"}}), "Fed");
    // A name bound to a variable is summarised by the variable's key, a literal name by its text.
    EXPECT_EQ(Summary({{"type", "SendAdjustAnalitics"}, {"eventName", {{"variable", "v"}}}}, {{{"key", "v"}, {"type", "string"}}}), "v");
}

TEST_F(UtilityCommands, AWarningDebugLineLogsTheVariablesCurrentValue) {
    // `fed` starts at 1 and gains 2 before the log commands run, so the lines must read 3; a 1
    // would mean the value was taken too early. Without a `logType` the line is an ordinary log, 1
    // makes it a warning and 2 an error.
    Run({{{"type", "SetVariable"}, {"variable", "fed"}, {"operator", "+="}, {"value", 2}},
         {{"type", "QuarnDebugLog"}, {"logType", 1}, {"_logMessage", "Fed {$fed} times"}},
         {{"type", "QuarnDebugLog"}, {"_logMessage", "plain {$fed}"}},
         {{"type", "QuarnDebugLog"}, {"logType", 2}, {"_logMessage", "bad {$fed}"}}},
        {{{"key", "fed"}, {"type", "int"}, {"value", 1}}});
    EXPECT_EQ(logs->Count(eng::LogLevel::Warning, "Fed 3 times"), 1);
    EXPECT_EQ(logs->Count(eng::LogLevel::Log, "plain 3"), 1);
    EXPECT_EQ(logs->Count(eng::LogLevel::Error, "bad 3"), 1);
    // The summary fills in the variable too, here with its starting value 4, as no command has
    // run.
    EXPECT_EQ(Summary({{"type", "QuarnDebugLog"}, {"logType", 1}, {"_logMessage", "x {$n}"}}, {{{"key", "n"}, {"type", "int"}, {"value", 4}}}),
              "Warning : \"x 4\"");
    // A `logType` outside the known ones is refused when the flowchart is parsed, not when the
    // command runs.
    EXPECT_EQ(Summary({{"type", "QuarnDebugLog"}, {"logType", 7}}), "<refused>");
}

// Stopping a block that is not running goes on and leaves the dialog's writer at its line; a
// running one is stopped and the writer reset.
TEST_F(UtilityCommands, TheStopCommandStopsOnlyARunningBlockAndThenResetsTheWriter) {
    bm::QuarnSayDialog* dialog = bm::NarrativeAssets::GetSayDialogue("_DefaultSay_");
    ASSERT_NE(dialog, nullptr);
    // The dialog is made active before "Chat" starts, so the line is written in the dialog whose
    // writer is examined below.
    eng::SayDialog::SetActiveSayDialog(dialog);
    bm::QuarnFlowchart* flowchart = Run({}, {{{"key", "after"}, {"type", "int"}}},
                                        {{{"type", "Say"}, {"text", "A line that waits for its tap"}}});
    flowchart->ExecuteBlock("Chat");
    // Gives the writer time to start; without a running writer the checks that follow would prove
    // nothing.
    Frames(2);
    ASSERT_TRUE(dialog->GetWriter()->IsWriting());
    // This flowchart's own "Idle" is named, as the command gives no `flowchart`. Nothing is
    // running there, so the command passes straight on to set `after`, and the line waiting in the
    // other flowchart is untouched.
    bm::QuarnFlowchart* other = Run({{{"type", "QuarnStopBlockAndResetActiveDialog"}, {"blockName", "Idle"}},
                                     {{"type", "SetVariable"}, {"variable", "after"}, {"value", 1}}},
                                    {{{"key", "after"}, {"type", "int"}}});
    EXPECT_EQ(other->GetValue<int32_t>("after"), 1) << "went on";
    // A frame passes before the writer is checked, so a reset that took effect a little later
    // would be noticed.
    Frames(1);
    EXPECT_TRUE(dialog->GetWriter()->IsWriting()) << "the writer keeps its line";
    EXPECT_TRUE(flowchart->FindBlock("Chat")->IsExecuting());

    // `Run` names all its flowcharts "Talk", so the name alone does not tell them apart. The one
    // expected to stop is the first, whose "Chat" is waiting at its line.
    eng::Json stop = {{"type", "QuarnStopBlockAndResetActiveDialog"}, {"flowchart", "Talk"}, {"blockName", "Chat"}};
    bm::QuarnFlowchart* stopper = Run({stop, {{"type", "SetVariable"}, {"variable", "after"}, {"value", 2}}}, {{{"key", "after"}, {"type", "int"}}});
    EXPECT_FALSE(flowchart->FindBlock("Chat")->IsExecuting());
    EXPECT_EQ(stopper->GetValue<int32_t>("after"), 2);
    // The block stops at once, but the writer is checked only after frames have passed.
    Frames(2);
    EXPECT_FALSE(dialog->GetWriter()->IsWriting());
    EXPECT_EQ(Summary(stop), "Chat");
}

// The summary depends on the number of variables: none gives an empty text, one gives its name,
// two give "2 variables". A variable keyed by a saved variable's GUID is shown under its readable
// name, "User:PartnerName", instead of the key. Naming a variable the flowchart lacks makes the
// parser refuse it.
TEST_F(UtilityCommands, TheSavedVariablesCommandNamesItsVariables) {
    const char* partnerName = "5e2b7c1a-8f3d-4b6e-9a21-3c4d5e6f7a81";
    const eng::Json variables = {{{"key", partnerName}, {"type", "string"}}, {{"key", "mood"}, {"type", "string"}}};
    EXPECT_EQ(Summary({{"type", "QuarnSavePersistetData"}}), "");
    EXPECT_EQ(Summary({{"type", "QuarnSavePersistetData"}, {"variables", {partnerName}}}, variables), "User:PartnerName");
    EXPECT_EQ(Summary({{"type", "QuarnSavePersistetData"}, {"variables", {"mood"}}}, variables), "mood");
    EXPECT_EQ(Summary({{"type", "QuarnSavePersistetData"}, {"variables", {"mood", partnerName}}}, variables), "2 variables");
    EXPECT_EQ(Summary({{"type", "QuarnSavePersistetData"}, {"variables", {"missing"}}}, variables), "<refused>");
    // The command's variable list accepts the save manager's scope and no other.
    EXPECT_EQ(bm::QuarnSavePersistetData::variablesScopes.VariableTypes, std::vector<eng::VariableScope>{eng::VariableScope::SaveManager});
}

// The language command on the localisation world's four languages.
class LanguageCommand : public loctest::LocalizationWorld {
protected:
    void SetUp() override {
        LocalizationWorld::SetUp();
        // This fixture does not stand on the flowchart world, so it clears the runtime, makes the
        // engine and registers the commands itself.
        eng::ResetFlowchartRuntimeForTests();
        engine = std::make_unique<eng::Engine>();
        bm::RegisterNarrativeCommands();
    }
    void TearDown() override {
        // The engine goes before the runtime it works with is reset, and the localisation tables
        // go last.
        engine.reset();
        eng::ResetFlowchartRuntimeForTests();
        LocalizationWorld::TearDown();
    }
    // Each call builds a fresh flowchart with the language command alone and runs it. The choice
    // is kept by the localisation instance, not the flowchart, so it carries over from one call to
    // the next.
    void Select(int language) {
        const eng::Json record = {{"name", "Talk"},
                                  {"blocks", {{{"name", "Init"}, {"commands", {{{"type", "QuarnSetLanguage"}, {"_languageCode", language}}}}}}}};
        eng::FlowchartTemplate::Parse(record, "Talk")->Instantiate<bm::QuarnFlowchart>()->ExecuteBlock("Init");
    }
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(LanguageCommand, SelectsTheLanguageOfItsNumberAndFallsBackOnAnUnknownOne) {
    Select(1);
    EXPECT_EQ(bm::Localization::Get("Hello"), "Hola");
    EXPECT_EQ(bm::Localization::Instance()->SelectedLanguage(), 1);
    // Language 1 from the call before is still selected afterwards, and one warning names the
    // number.
    Select(42);   // no such language: the choice stays
    EXPECT_EQ(bm::Localization::Instance()->SelectedLanguage(), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "42 is not a supported language."), 1);
    // Narrowing the list makes 2 a language that exists but is not supported. Unlike 42, it does
    // change the selection: from 1 to the fallback 0, so "Hello" reads in the first language
    // again.
    bm::Localization::Instance()->supportedLanguages = {0, 1};
    Select(2);   // not supported: the fallback language
    EXPECT_EQ(bm::Localization::Instance()->SelectedLanguage(), 0);
    EXPECT_EQ(bm::Localization::Get("Hello"), "Hello");
}

}  // namespace
