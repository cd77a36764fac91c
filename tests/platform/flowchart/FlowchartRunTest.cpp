/*
 * Runs flowcharts built from JSON and checks which commands ran, in which order and when. The Mark
 * command appends to a "trace" variable, and most tests compare that text with the expected
 * sequence. ExecuteBlock runs commands within the call until one holds the block, such as a Say
 * line or a Wait; taps, frames and engine steps then move it on. The later tests cover calls
 * between blocks, from the call modes to million-round loops and the bound on nested waiting
 * calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/flowchart/BuiltinCommands.h"
#include "platform/flowchart/CommandRegistry.h"
#include "platform/ui/Text.h"
#include "tests/platform/flowchart/FlowchartTestSupport.h"

namespace {

using flowcharttest::FlowchartWorld;

// Writes its "mark" into the flowchart's "trace" text variable and continues at once.
class Mark : public eng::Command {
public:
    std::string mark;
    void Load(eng::Properties& p) override { mark = p.Text("mark"); }
    void OnEnter() override {
        eng::Flowchart* f = GetFlowchart();
        // Appending keeps the order of execution readable: marks "a" and then "b" give "ab", and a
        // command that runs twice shows up twice.
        f->SetValue("trace", f->GetValue<std::string>("trace").value_or("") + mark);
        // Continue passes control to the next command within the same call, which is why tests can
        // read the trace straight after ExecuteBlock without stepping a frame.
        Continue();
    }
};

class FlowchartRun : public FlowchartWorld {
protected:
    void SetUp() override {
        FlowchartWorld::SetUp();
        // Registration has to come before a test calls Make, because command types are looked up
        // by name while the flowchart is built. An unregistered Mark would be dropped with a
        // warning and leave the traces empty.
        eng::CommandRegistry::Register<Mark>("Mark");
    }
    // The "?" sets a flowchart without a readable trace variable apart from one whose trace is
    // still empty, so a misspelt key cannot pass for "nothing ran".
    static std::string Trace(const eng::Flowchart* f) { return f->GetValue<std::string>("trace").value_or("?"); }
};

// The marks on either side of the Say show whether the line held the block: "a" while it waits,
// "ab" once it is over. The menu targets are declared after the block that names them, so block
// names must resolve regardless of order.
constexpr const char* kTalk = R"({
  "name": "Talk",
  "variables": [{"key": "trace", "type": "string"}, {"key": "name", "type": "string", "value": "Pip"}],
  "blocks": [
    {"name": "Init", "commands": [
      {"type": "Mark", "mark": "a"},
      {"type": "Say", "text": "Hello {$name}"},
      {"type": "Mark", "mark": "b"},
      {"type": "Menu", "text": "Yes", "targetBlock": "Yes"},
      {"type": "Menu", "text": "No", "targetBlock": "No"}
    ]},
    {"name": "Yes", "commands": [{"type": "Mark", "mark": "Y"}]},
    {"name": "No", "commands": [{"type": "Mark", "mark": "N"}]}
  ]})";

TEST_F(FlowchartRun, InitSaysALineWaitsForATapAndGoesOn) {
    eng::SayDialog* dialog = MakeSayDialog();
    eng::GameObject::Create("Menu")->AddComponent<eng::MenuDialog>();
    eng::Flowchart* f = Make(kTalk);
    ASSERT_NE(f, nullptr);

    ASSERT_TRUE(f->ExecuteBlock("Init"));
    // Several frames pass without a tap to show that time alone does not release the line.
    Frames(3);
    EXPECT_EQ(dialog->StoryTextShown(), "Hello Pip");
    EXPECT_EQ(Trace(f), "a");   // held on the line
    EXPECT_TRUE(f->FindBlock("Init")->IsExecuting());

    Tap(dialog);
    Frames(1);
    EXPECT_EQ(Trace(f), "ab");
    // A Menu command does not hold its block. Init ends after adding both options, although
    // neither has been chosen yet.
    EXPECT_FALSE(f->HasExecutingBlocks());
    EXPECT_EQ(f->FindBlock("Init")->GetExecutionCount(), 1);
}

struct MenuCase {
    int choice;
    std::string trace;
};
// GoogleTest finds PrintTo through the namespace of the parameter type and uses it to describe the
// case in its output; it must stay in the same namespace as the struct.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << "option " << c.choice; }

class MenuChoice : public FlowchartRun, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuChoice, RunsTheChosenOptionsBlock) {
    eng::SayDialog* dialog = MakeSayDialog();
    eng::MenuDialog* menu = eng::GameObject::Create("Menu")->AddComponent<eng::MenuDialog>();
    eng::Flowchart* f = Make(kTalk);
    f->ExecuteBlock("Init");
    // Init holds on its Say line first, so the options exist only after this tap and the frame
    // that follows.
    Tap(dialog);
    Frames(1);
    ASSERT_EQ(menu->Options().size(), 2u);
    EXPECT_EQ(menu->Options()[0].text, "Yes");
    EXPECT_EQ(menu->Options()[1].text, "No");

    // Choose starts the target block inside the call, so the trace is complete without another
    // frame. Choosing also empties the menu and deactivates its object.
    EXPECT_TRUE(menu->Choose(GetParam().choice));
    EXPECT_EQ(Trace(f), GetParam().trace);
    EXPECT_TRUE(menu->Options().empty());
    EXPECT_FALSE(menu->gameObject()->ActiveSelf());
}

// Both traces begin with the "ab" that Init leaves. Index 0 then runs the block Yes and gives
// "abY", index 1 runs No and gives "abN".
INSTANTIATE_TEST_SUITE_P(TwoOptions, MenuChoice, ::testing::Values(MenuCase{0, "abY"}, MenuCase{1, "abN"}));

// Both options lead to the block Seen, but only "Again" asks to be hidden after a visit. Choosing
// it runs Seen once, so the second Ask lists "Locked" alone.
TEST_F(FlowchartRun, AVisitedOptionHidesAndAnOutOfRangeChoiceDoesNothing) {
    eng::MenuDialog* menu = eng::GameObject::Create("Menu")->AddComponent<eng::MenuDialog>();
    eng::Flowchart* f = Make(R"({"variables": [{"key": "trace", "type": "string"}],
      "blocks": [
        {"name": "Ask", "commands": [{"type": "Menu", "text": "Again", "targetBlock": "Seen", "hideIfVisited": true},
                                     {"type": "Menu", "text": "Locked", "targetBlock": "Seen", "interactable": false}]},
        {"name": "Seen", "commands": [{"type": "Mark", "mark": "s"}]}]})");
    f->ExecuteBlock("Ask");
    ASSERT_EQ(menu->Options().size(), 2u);
    // An option that is not interactable is still listed and counted, but choosing it is refused.
    // Refused choices leave the menu as it was, which lets the valid choice below succeed.
    EXPECT_FALSE(menu->Choose(1));   // not interactable
    EXPECT_FALSE(menu->Choose(5));
    EXPECT_TRUE(menu->Choose(0));
    f->ExecuteBlock("Ask");
    ASSERT_EQ(menu->Options().size(), 1u);
    EXPECT_EQ(menu->Options()[0].text, "Locked");
}

TEST_F(FlowchartRun, StopAllBlocksStopsEveryBlockAndItsWaits) {
    eng::Flowchart* f = Make(R"({"variables": [{"key": "trace", "type": "string"}],
      "blocks": [
        {"name": "A", "commands": [{"type": "Wait", "duration": 1}, {"type": "Mark", "mark": "a"}]},
        {"name": "B", "commands": [{"type": "Wait", "duration": 1}, {"type": "Mark", "mark": "b"}]}]})");
    f->ExecuteBlock("A");
    f->ExecuteBlock("B");
    EXPECT_EQ(f->GetExecutingBlocks().size(), 2u);
    f->StopAllBlocks();
    EXPECT_FALSE(f->HasExecutingBlocks());
    // Frames keep running after the stop so that a wait left pending would have the chance to
    // resume its block and write a mark.
    Frames(60);
    EXPECT_EQ(Trace(f), "");
}

TEST_F(FlowchartRun, WaitGoesOnOnceItsTimeHasPassed) {
    eng::Flowchart* f = Make(R"({"variables": [{"key": "trace", "type": "string"}],
      "blocks": [{"name": "A", "commands": [{"type": "Wait", "duration": 0.5}, {"type": "Mark", "mark": "a"}]}]})");
    f->ExecuteBlock("A");
    // The two steps fall on either side of the 0.5 s wait, at 0.45 s and 0.55 s in total. The
    // margin keeps the result from depending on the exact frame in which the wait ends.
    engine->StepFor(0.45);
    EXPECT_EQ(Trace(f), "");
    engine->StepFor(0.1);
    EXPECT_EQ(Trace(f), "a");
}

TEST_F(FlowchartRun, KeepsTheLastBlockStartOnTheDeviceClock) {
    eng::Flowchart* f = Make(R"({"blocks": [{"name": "A"}, {"name": "B"}]})");
    // The start time is static and therefore shared by all flowcharts in the process. This line
    // holds only if no start from an earlier test is carried over.
    EXPECT_EQ(eng::Flowchart::LastBlockStartTime(), eng::DateTime::MinValue());
    f->ExecuteBlock("A");
    const eng::DateTime first = eng::DeviceClock::Now();
    // Exact equality works because the device clock does not move between the start of the block
    // and the reading above; the test moves it by hand.
    EXPECT_EQ(eng::Flowchart::LastBlockStartTime(), first);
    eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(90));
    // B has no commands, yet starting it still records the time.
    f->ExecuteBlock("B");
    EXPECT_EQ(eng::Flowchart::LastBlockStartTime(), first.AddSeconds(90));
}

TEST_F(FlowchartRun, AnUnknownCommandTypeIsLoggedAndSkipped) {
    eng::Flowchart* f = Make(R"({"variables": [{"key": "trace", "type": "string"}],
      "blocks": [{"name": "A", "commands": [{"type": "Mark", "mark": "1"}, {"type": "Teleport", "to": "moon"},
                                            {"type": "Mark", "mark": "2"}]}]})");
    // The warning appears while the flowchart is built, before any block runs. The unknown command
    // is left out of the list, so three entries in the JSON become two commands.
    EXPECT_EQ(logs->Count(eng::LogLevel::Warning, "the command type Teleport is unknown"), 1);
    ASSERT_EQ(f->FindBlock("A")->CommandList().size(), 2u);
    f->ExecuteBlock("A");
    EXPECT_EQ(Trace(f), "12");
}

TEST_F(FlowchartRun, AnExecutingBlockIsNotStartedTwice) {
    // The Wait keeps A executing after the first call returns, which is what makes the second call
    // a restart of a running block.
    eng::Flowchart* f = Make(R"({"blocks": [{"name": "A", "commands": [{"type": "Wait"}]}]})");
    EXPECT_TRUE(f->ExecuteBlock("A"));
    EXPECT_FALSE(f->ExecuteBlock("A"));
    EXPECT_FALSE(f->ExecuteBlock("Missing"));
    // The refused start is not counted as an execution.
    EXPECT_EQ(f->FindBlock("A")->GetExecutionCount(), 1);
    EXPECT_EQ(logs->Count(eng::LogLevel::Error, "has no block named Missing"), 1);
}

struct BranchCase {
    int count;
    std::string trace;
};
void PrintTo(const BranchCase& c, std::ostream* os) { *os << "count " << c.count; }

class Branches : public FlowchartRun, public ::testing::WithParamInterface<BranchCase> {};

// count > 2 marks "big" (and inside it == 5 marks "five"), otherwise "small"; "." always follows.
TEST_P(Branches, RunOnlyTheBranchWhoseConditionHolds) {
    eng::Flowchart* f = Make(R"({"variables": [{"key": "trace", "type": "string"}, {"key": "count", "type": "int"}],
      "blocks": [{"name": "A", "commands": [
        {"type": "If", "variable": "count", "operator": ">", "value": 2},
          {"type": "Mark", "mark": "big"},
          {"type": "If", "variable": "count", "operator": "==", "value": 5},
            {"type": "Mark", "mark": "five"},
          {"type": "End"},
        {"type": "Else"},
          {"type": "Mark", "mark": "small"},
        {"type": "End"},
        {"type": "Mark", "mark": "."}]}]})");
    // The branch conditions read the variable when the block runs, so the count has to be set
    // before ExecuteBlock.
    f->SetValue("count", GetParam().count);
    f->ExecuteBlock("A");
    EXPECT_EQ(Trace(f), GetParam().trace);
}

// With 3, "big" is marked, the inner If fails and skips to its own End, and the Else then jumps to
// the outer End: "big.". With 1, the outer If has to pass over the nested If and End to find its
// Else: "small.".
INSTANTIATE_TEST_SUITE_P(Table, Branches,
                         ::testing::Values(BranchCase{1, "small."}, BranchCase{3, "big."}, BranchCase{5, "bigfive."}));

// Two snapshots are needed because some modes differ only in time: Stop and WaitUntilFinished both
// read "b" right after the call and part ways once B's wait is over.
struct CallCase {
    std::string mode;
    std::string traceAtOnce;   // right after the call
    std::string traceLater;    // once the called block's wait is over
};
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.mode; }

class Calls : public FlowchartRun, public ::testing::WithParamInterface<CallCase> {};

TEST_P(Calls, FollowTheirMode) {
    eng::Flowchart* f = Make(R"({"variables": [{"key": "trace", "type": "string"}],
      "blocks": [
        {"name": "A", "commands": [{"type": "Call", "block": "B", "mode": ")" + GetParam().mode + R"("},
                                   {"type": "Mark", "mark": "a"}]},
        {"name": "B", "commands": [{"type": "Mark", "mark": "b"}, {"type": "Wait", "duration": 0.1},
                                   {"type": "Mark", "mark": "B"}]}]})");
    f->ExecuteBlock("A");
    EXPECT_EQ(Trace(f), GetParam().traceAtOnce);
    // This steps 0.2 s, past B's wait of 0.1 s, so B can finish and a caller waiting on it can go
    // on.
    engine->StepFor(0.2);
    EXPECT_EQ(Trace(f), GetParam().traceLater);
    EXPECT_FALSE(f->HasExecutingBlocks());
}

// Stop ends A at the call, so "a" never appears. Continue lets B run up to its Wait and then goes
// on with A, giving "ba" and later "baB". WaitUntilFinished holds A until B has ended, giving
// "bBa".
INSTANTIATE_TEST_SUITE_P(Modes, Calls,
                         ::testing::Values(CallCase{"Stop", "b", "bB"}, CallCase{"Continue", "ba", "baB"},
                                           CallCase{"WaitUntilFinished", "b", "bBa"}));

// Only the child declares a trace variable. The mark can appear there only if the called block
// runs in the child flowchart and its commands see the child's variables.
TEST_F(FlowchartRun, CallReachesABlockOfAChildFlowchart) {
    eng::Flowchart* f = Make(R"({"name": "Parent", "blocks": [{"name": "A", "commands": [
        {"type": "Call", "flowchart": "Flowchart_3", "block": "Init", "mode": "Continue"}]}],
      "children": [{"name": "Flowchart_3", "variables": [{"key": "trace", "type": "string"}],
                    "blocks": [{"name": "Init", "commands": [{"type": "Mark", "mark": "child"}]}]}]})");
    ASSERT_EQ(f->ChildFlowcharts().size(), 1u);
    f->ExecuteBlock("A");
    EXPECT_EQ(Trace(f->FindChildFlowchart("Flowchart_3")), "child");
}

// The start and value fields are pasted into the JSON as they stand, so text and dates must bring
// their own quotes, while numbers and booleans must not.
struct SetCase {
    std::string type, start, op, value, expected;
};
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.type << " " << c.start << " " << c.op << " " << c.value; }

class Sets : public FlowchartRun, public ::testing::WithParamInterface<SetCase> {};

TEST_P(Sets, ApplyTheirOperator) {
    const SetCase& c = GetParam();
    eng::Flowchart* f = Make(R"({"variables": [{"key": "v", "type": ")" + c.type + R"(", "value": )" + c.start + R"(}],
      "blocks": [{"name": "A", "commands": [{"type": "SetVariable", "variable": "v", "operator": ")" + c.op +
                             R"(", "value": )" + c.value + "}]}]}");
    f->ExecuteBlock("A");
    EXPECT_EQ(f->GetVariable("v")->ToString(), c.expected);
}

// Operations that cannot be carried out leave the variable alone: 7 divided by 0 stays 7, and
// assigning text to an int keeps 1. The "!" operator flips the old value and takes no notice of
// the operand. Results are compared as ToString writes them, so true reads "True" and 1.0 reads
// "1".
INSTANTIATE_TEST_SUITE_P(Table, Sets,
                         ::testing::Values(SetCase{"int", "2", "=", "7", "7"}, SetCase{"int", "2", "+=", "3", "5"},
                                           SetCase{"int", "2", "*=", "4", "8"}, SetCase{"int", "7", "/=", "0", "7"},
                                           SetCase{"float", "1.5", "-=", "0.5", "1"}, SetCase{"bool", "false", "!", "0", "True"},
                                           SetCase{"string", "\"a\"", "=", "\"Pip\"", "Pip"},
                                           SetCase{"int", "1", "=", "\"text\"", "1"},
                                           SetCase{"datetime", "\"2024-03-05 21:00:00.0000000\"", "=",
                                                   "\"2024-03-06 00:30:00.1234567\"", "2024-03-06 00:30:00.1234567"}));

// Both flowcharts add 10 to one shared start value, 1 + 10 + 10 = 21. With a value each, both
// would read 11.
TEST_F(FlowchartRun, GlobalVariablesShareOneValueAcrossFlowcharts) {
    const std::string json = R"({"variables": [{"key": "score", "type": "int", "scope": "Global", "value": 1}],
      "blocks": [{"name": "Add", "commands": [{"type": "SetVariable", "variable": "score", "operator": "+=", "value": 10}]}]})";
    eng::Flowchart* first = Make(json);
    eng::Flowchart* second = Make(json);
    first->ExecuteBlock("Add");
    second->ExecuteBlock("Add");
    EXPECT_EQ(first->GetValue<int32_t>("score"), 21);
    EXPECT_EQ(second->GetValue<int32_t>("score"), 21);
}

TEST_F(FlowchartRun, ALongBlockRunsToItsEndInOneCall) {
    std::string commands;
    // The comma goes before every entry except the first, since JSON allows no trailing comma.
    for (int i = 0; i < 5000; ++i) commands += std::string(i ? "," : "") + R"({"type": "SetVariable", "variable": "n", "operator": "+=", "value": 1})";
    eng::Flowchart* f = Make(R"({"variables": [{"key": "n", "type": "int"}], "blocks": [{"name": "A", "commands": [)" +
                             commands + "]}]}");
    // No frame is stepped after this call, so all 5000 commands must run inside it; a limit on
    // commands per frame would leave n short.
    f->ExecuteBlock("A");
    EXPECT_EQ(f->GetValue<int32_t>("n"), 5000);
    EXPECT_FALSE(f->HasExecutingBlocks());
}

// The Say that finds no dialog logs an error and continues, but it still uses up its showCount of
// 1. The second run therefore shows nothing, even though a dialog now exists.
TEST_F(FlowchartRun, SayWithoutADialogSkipsTheLineAndShowCountLimitsRepeats) {
    eng::Flowchart* f = Make(R"({"variables": [{"key": "trace", "type": "string"}], "blocks": [{"name": "A", "commands": [
        {"type": "Say", "text": "once", "showAlways": false, "showCount": 1}, {"type": "Mark", "mark": "x"}]}]})");
    f->ExecuteBlock("A");
    EXPECT_EQ(Trace(f), "x");
    EXPECT_EQ(logs->Count(eng::LogLevel::Error, "there is no say dialog"), 1);
    eng::SayDialog* dialog = MakeSayDialog();
    f->ExecuteBlock("A");   // the count is used up: no line, no wait
    EXPECT_EQ(Trace(f), "xx");
    EXPECT_EQ(dialog->StoryTextShown(), "");
}

}  // namespace

// A counting loop made of calls: the blocks call each other round by round, a million times over,
// and the run neither deepens the stack nor stops early.
struct LoopCase {
    const char* name;
    std::string blocks;   // the flowchart's blocks; "Loop" starts it, "n" counts the rounds
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class CallLoops : public FlowchartRun, public ::testing::WithParamInterface<LoopCase> {};

// Each round adds 1 to n and calls on while n is below 1000000, so the last round is the one that
// reaches the limit. An executing block cannot be started again, so a block must have ended before
// the loop comes back to it.
TEST_P(CallLoops, GoRoundAMillionTimesAndTheFlowchartPlaysOn) {
    eng::Flowchart* f = Make(R"({"variables": [{"key": "n", "type": "int"}, {"key": "trace", "type": "string"}],
      "blocks": [)" + GetParam().blocks + R"(,
        {"name": "After", "commands": [{"type": "Mark", "mark": "after"}]}]})");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->ExecuteBlock("Loop"));
    EXPECT_EQ(f->GetValue<int32_t>("n"), 1000000);
    EXPECT_FALSE(f->HasExecutingBlocks());
    // Without a text fragment the count covers all lines of that level, so the loop has to finish
    // without a single error or warning.
    EXPECT_EQ(logs->Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(logs->Count(eng::LogLevel::Warning), 0);
    ASSERT_TRUE(f->ExecuteBlock("After"));
    EXPECT_EQ(Trace(f), "after");
    // The loop can be started again once it is over.
    ASSERT_TRUE(f->ExecuteBlock("Loop"));
    // The variable n keeps its 1000000 from the first run. This run adds 1, finds the limit
    // already passed and ends after one round.
    EXPECT_EQ(f->GetValue<int32_t>("n"), 1000001);
}

// The lambda makes the case name part of the test name. GoogleTest accepts only letters, digits
// and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CallLoops,
    ::testing::Values(
        LoopCase{"ABlockCallingItself", R"({"name": "Loop", "commands": [
            {"type": "SetVariable", "variable": "n", "operator": "+=", "value": 1},
            {"type": "If", "variable": "n", "operator": "<", "value": 1000000},
            {"type": "Call", "block": "Loop"},
            {"type": "End"}]})"},
        LoopCase{"ARingOfTwo", R"({"name": "Loop", "commands": [
            {"type": "SetVariable", "variable": "n", "operator": "+=", "value": 1},
            {"type": "If", "variable": "n", "operator": "<", "value": 1000000},
            {"type": "Call", "block": "Other", "mode": "Stop"},
            {"type": "End"}]},
          {"name": "Other", "commands": [{"type": "Call", "block": "Loop", "mode": "Stop"}]})"}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// Calls that wait on the block they call nest; a chain longer than the bound stops its flowchart
// with one error, and another flowchart runs on untouched.
TEST_F(FlowchartRun, ACallChainPastTheDepthBoundStopsItsFlowchartAlone) {
    // Deriving the length from the bound keeps the chain too long if the bound changes.
    const int length = eng::Block::MaxCallDepth + 20;
    std::string blocks;
    // Each block counts itself before calling the next, so n tells how many blocks started. The
    // "x" mark comes after the waiting call and would show a caller resuming.
    for (int i = 0; i < length; ++i)
        blocks += std::string(i ? "," : "") + R"({"name": "B)" + std::to_string(i) + R"(", "commands": [
            {"type": "SetVariable", "variable": "n", "operator": "+=", "value": 1},
            {"type": "Call", "block": "B)" + std::to_string(i + 1) + R"(", "mode": "WaitUntilFinished"},
            {"type": "Mark", "mark": "x"}]})";
    // The last call needs an existing target, because a template that names a missing block is
    // refused as a whole. This block itself is never reached.
    blocks += R"(,{"name": "B)" + std::to_string(length) + R"(", "commands": [{"type": "Mark", "mark": "end"}]})";
    eng::Flowchart* deep = Make(R"({"name": "Deep", "variables": [{"key": "n", "type": "int"}, {"key": "trace", "type": "string"}],
      "blocks": [)" + blocks + "]}");
    eng::Flowchart* other = Make(R"({"name": "Other", "variables": [{"key": "trace", "type": "string"}],
      "blocks": [{"name": "Init", "commands": [{"type": "Mark", "mark": "a"}, {"type": "Wait", "duration": 0.1},
                                               {"type": "Mark", "mark": "b"}]}]})");
    ASSERT_NE(deep, nullptr);
    ASSERT_NE(other, nullptr);
    // The other flowchart is already holding on its Wait when the deep one is stopped, so a stop
    // that reached too far would cut it off before its "b".
    ASSERT_TRUE(other->ExecuteBlock("Init"));

    deep->ExecuteBlock("B0");
    // B0 to B255 each add 1, which makes 256; the start of B256 is the one refused.
    EXPECT_EQ(deep->GetValue<int32_t>("n"), eng::Block::MaxCallDepth);
    EXPECT_FALSE(deep->HasExecutingBlocks());
    EXPECT_EQ(Trace(deep), "") << "nothing after the refused call ran";
    EXPECT_EQ(logs->Count(eng::LogLevel::Error), 1);
    // The message spells out 256 and B256, so this text has to change together with MaxCallDepth.
    EXPECT_EQ(logs->Count(eng::LogLevel::Error, "The flowchart Deep starts blocks more than 256 deep (at the block B256); it is stopped"), 1);

    EXPECT_TRUE(other->HasExecutingBlocks());
    engine->StepFor(0.2);
    EXPECT_EQ(Trace(other), "ab");
    // Started again, the chain is refused at the same depth: the bound does not creep.
    deep->ExecuteBlock("B0");
    // The variable keeps its value between runs, so a second chain of equal depth brings it from
    // 256 to 512. A depth count left over from the first run would give less.
    EXPECT_EQ(deep->GetValue<int32_t>("n"), 2 * eng::Block::MaxCallDepth);
    EXPECT_EQ(logs->Count(eng::LogLevel::Error), 2);
}
