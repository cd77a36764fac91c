/*
 * Checks how flowchart JSON becomes a template and how a template becomes flowcharts. Parse and
 * the loaders validate first: a bad definition gives null, or is left out of a folder's list, and
 * the reason is logged under its path. A valid template can be instantiated repeatedly, with each
 * flowchart starting from the declared values, and Instantiate can make a derived flowchart type.
 * The file tests write their own JSON into a temporary folder that stands in as the data root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Resources.h"
#include "tests/platform/flowchart/FlowchartTestSupport.h"

namespace {

using flowcharttest::FlowchartWorld;

struct RefusalCase {
    std::string name;
    std::string json;
    std::string logged;   // a fragment of the refusal line
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public FlowchartWorld, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, AreLoggedByNameAndGiveNothing) {
    const auto json = eng::ParseJson(GetParam().json);
    // The text has to be valid JSON here, so that the null below comes from the template's own
    // checks and not from the parser.
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(eng::FlowchartTemplate::Parse(*json, "Days/Day_7"), nullptr);
    // The named line may appear more than once, while the specific reason checked below must be
    // logged exactly once.
    EXPECT_GE(logs->Count(eng::LogLevel::Error, "The flowchart Days/Day_7"), 1);
    EXPECT_EQ(logs->Count(eng::LogLevel::Error, GetParam().logged), 1) << GetParam().logged;
}

// Each case holds one defect and is otherwise acceptable. In CallToAMissingBlockOfAChild, for
// example, the child exists and has a block Init, so only the name Nope can cause the refusal.
INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        RefusalCase{"NotAnObject", R"([1, 2])", "it is not a JSON object"},
        RefusalCase{"MenuToAMissingBlock",
                    R"({"blocks": [{"name": "Init", "commands": [{"type": "Menu", "text": "Go", "targetBlock": "Gone"}]}]})",
                    "names the missing block Gone"},
        RefusalCase{"CallToAMissingChild",
                    R"({"blocks": [{"name": "Init", "commands": [{"type": "Call", "flowchart": "Flowchart_9", "block": "Init"}]}]})",
                    "names the missing child flowchart Flowchart_9"},
        RefusalCase{"CallToAMissingBlockOfAChild",
                    R"({"blocks": [{"name": "Init", "commands": [{"type": "Call", "flowchart": "Flowchart_1", "block": "Nope"}]}],
                        "children": [{"name": "Flowchart_1", "blocks": [{"name": "Init"}]}]})",
                    "names the missing block Nope of Flowchart_1"},
        RefusalCase{"MissingVariable",
                    R"({"blocks": [{"name": "Init", "commands": [{"type": "SetVariable", "variable": "x", "value": 1}]}]})",
                    "names the missing variable x"},
        RefusalCase{"TwoBlocksOfOneName", R"({"blocks": [{"name": "Init"}, {"name": "Init"}]})", "declared twice"},
        RefusalCase{"ValueOfTheWrongType", R"({"variables": [{"key": "n", "type": "int", "value": "three"}]})",
                    "the value of the variable n is not a int"},
        RefusalCase{"UnknownScope", R"({"variables": [{"key": "n", "type": "int", "scope": 7}]})", "unknown \"scope\""},
        RefusalCase{"PropertyOfTheWrongKind",
                    R"({"blocks": [{"name": "Init", "commands": [{"type": "Wait", "duration": "long"}]}]})",
                    "has properties it cannot take"},
        RefusalCase{"CommandWithoutType", R"({"blocks": [{"name": "Init", "commands": [{"text": "hi"}]}]})",
                    "has no \"type\" text"},
        RefusalCase{"BadChild", R"({"children": [{"name": "Flowchart_2", "blocks": "none"}]})",
                    "its child flowchart Flowchart_2 is refused"}));

class FlowchartResources : public FlowchartWorld {
protected:
    void SetUp() override {
        FlowchartWorld::SetUp();
        // The folder carries the name of the running test, so tests of this fixture that run in
        // parallel processes do not overwrite each other's files.
        root = std::filesystem::temp_directory_path() /
               ("flowcharts-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An interrupted earlier run may have left files behind, and LoadAll would pick them up
        // along with those of this test.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Talks");
        eng::Resources::SetDataRoot(root);
    }
    void TearDown() override {
        // The data root is global state, so it is put back for the tests that follow, and before
        // the folder it points to is deleted.
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        std::filesystem::remove_all(root);
        FlowchartWorld::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // test loads it. The folder must exist already, which is why SetUp creates Talks.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
    std::filesystem::path root;
};

// The three files cover three outcomes: Day_1 is valid, Day_2 breaks off in the middle of its
// JSON, and Day_3 parses but calls a block it does not have. One refusal must not stop the rest of
// the folder from loading.
TEST_F(FlowchartResources, AFileThatDoesNotParseIsRefusedAndTheOthersLoad) {
    Write("Talks/Day_1.json", R"({"name": "Day_1", "blocks": [{"name": "Init"}]})");
    Write("Talks/Day_2.json", R"({"name": "Day_2", "blocks": [{"name": "Init",)");
    Write("Talks/Day_3.json", R"({"blocks": [{"name": "Init", "commands": [{"type": "Call", "block": "Later"}]}]})");
    const auto all = eng::FlowchartTemplate::LoadAll("Talks");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->Name(), "Day_1");
    EXPECT_EQ(logs->Count(eng::LogLevel::Error, "The flowchart Talks/Day_2 is refused"), 1);
    EXPECT_EQ(logs->Count(eng::LogLevel::Error, "The flowchart Talks/Day_3 is refused: it names the missing block Later"), 1);
    // A file that does not exist is treated like a bad one: null and a refusal line, not an
    // exception.
    EXPECT_EQ(eng::FlowchartTemplate::Load("Talks/Day_9"), nullptr);
    EXPECT_EQ(logs->Count(eng::LogLevel::Error, "The flowchart Talks/Day_9 is refused"), 1);
}

TEST_F(FlowchartResources, ATemplateGivesFlowchartsOfItsOwnStartValues) {
    Write("Talks/Day_1.json", R"({"variables": [{"key": "n", "type": "int", "value": 4}], "blocks": [{"name": "Init"}],
                                  "children": [{"name": "Flowchart_1"}, {"name": "Flowchart_10"}]})");
    const auto loaded = eng::FlowchartTemplate::Load("Talks/Day_1");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Name(), "Day_1");   // named after its file when it has no name
    eng::Flowchart* first = loaded->Instantiate();
    // Changing the first flowchart before making the second shows that they share no values: the
    // second still starts from the 4 in the file.
    first->SetValue("n", 9);
    eng::Flowchart* second = loaded->Instantiate();
    EXPECT_EQ(second->GetValue<int32_t>("n"), 4);
    EXPECT_EQ(second->Name(), "Day_1");
    ASSERT_EQ(second->ChildFlowcharts().size(), 2u);
    // The names Flowchart_1 and Flowchart_10 share a beginning, so the checks also show that
    // children keep their file order and are told apart.
    EXPECT_EQ(second->ChildFlowcharts()[1]->Name(), "Flowchart_10");
    EXPECT_EQ(second->FindChildFlowchart("Flowchart_1")->gameObject()->Parent(), second->gameObject());
}

// A game kind of flowchart that reads a field of its own from the flowchart file.
class Tagged : public eng::Flowchart {
public:
    std::string tag;
    // This runs for the children too, each with its own properties, which is how the child below
    // gets "child" and not the parent's "day".
    void LoadProperties(eng::Properties& p) override { tag = p.Text("tag"); }
};

TEST_F(FlowchartWorld, AFlowchartKindOfTheGameIsMadeWithItsOwnFields) {
    // Parsing knows nothing of Tagged; the "tag" fields stay with the template until Instantiate
    // names the type that reads them.
    const auto made = eng::FlowchartTemplate::Parse(*eng::ParseJson(R"({"name": "T", "tag": "day", "children": [{"name": "C", "tag": "child"}]})"), "T");
    Tagged* flowchart = made->Instantiate<Tagged>();
    EXPECT_EQ(flowchart->tag, "day");
    // The cast gives null for a plain Flowchart, so it proves that children are made as the same
    // type as their parent.
    auto* child = dynamic_cast<Tagged*>(flowchart->FindChildFlowchart("C"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->tag, "child");
}

}  // namespace
