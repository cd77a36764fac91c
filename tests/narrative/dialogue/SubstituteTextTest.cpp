/*
 * Checks how tokens in a line are replaced: `{$...}` by a flowchart or saved variable, `{%...%}`
 * by a localised text. The fixture writes its own tables and makes an engine, `WithName` builds a
 * flowchart with one variable, and a table of cases compares input with output. Separate tests
 * cover the limit on passes, absent localisation settings and tokens that look like a collection
 * and a name. A token that finds nothing comes back in square brackets without its braces.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/save/SaveManager.h"
#include "narrative/dialogue/SubstituteText.h"
#include "platform/engine/Engine.h"
#include "platform/flowchart/FlowchartRuntime.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "tests/services/localization/LocalizationTestSupport.h"

namespace {

using bm::SubstituteText;

constexpr const char* kSavedName = "3e0c4b1a-9d7f-4f2a-b6e5-8c1d2a3b4c5d";   // "Player:Name", default "Pip"

// The localisation world's tables with dialogue keys: a greeting, and two texts that name each
// other in the {%key%} form (which the tables themselves leave as written).
class Substitution : public loctest::LocalizationWorld {
protected:
    void SetUp() override {
        LocalizationWorld::SetUp();
        // The rows are added to the defaults before the tables are written, so the standard keys
        // stay available beside the new ones.
        auto rows = DefaultRows();
        rows.push_back({"greeting", "Good morning", "Buenos días"});
        rows.push_back({"ping", "ping {%pong%}", ""});
        rows.push_back({"pong", "pong {%ping%}", ""});
        WriteData(rows);
        // The flowchart runtime is cleared before the engine is made, so nothing from an earlier
        // test is left in it.
        eng::ResetFlowchartRuntimeForTests();
        engine = std::make_unique<eng::Engine>();
    }
    void TearDown() override {
        // The engine is destroyed while the runtime and the localisation world still stand; only
        // then are those reset.
        engine.reset();
        eng::ResetFlowchartRuntimeForTests();
        LocalizationWorld::TearDown();
    }

    // A flowchart with one variable "name" of the given scope and value.
    eng::Flowchart* WithName(const std::string& scope, const std::string& value) {
        // The doubled braces matter: the inner pair makes the variable's object, the outer pair
        // the array that holds it.
        eng::Json json = {{"name", "Talk"},
                          {"variables", {{{"key", "name"}, {"type", "string"}, {"scope", scope}, {"value", value}}}}};
        return eng::FlowchartTemplate::Parse(json, "Talk")->Instantiate();
    }

    std::unique_ptr<eng::Engine> engine;
};

// The fields are filled by position in the table below. `name` becomes part of the test's name, so
// it must be unique and hold only letters, digits or underscores.
struct TextCase {
    std::string name, scope, value, input, expected;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a test class, so only the parameter interface is added; `TestWithParam`
// would bring in a second test base.
class Lines : public Substitution, public ::testing::WithParamInterface<TextCase> {};

TEST_P(Lines, ResolveTheirTokens) {
    const TextCase& c = GetParam();
    EXPECT_EQ(SubstituteText::SubstituteVariables(c.input, WithName(c.scope, c.value)), c.expected);
}

// A value put into the line is not searched again for variable tokens, so `{$name}` holding
// `{$name}` ends as `{$name}` and cannot loop. It is still searched for localisation keys:
// `{%greeting%}, friend` becomes "Good morning, friend". Scope counts too, since a public variable
// is not found by its plain name and gives `[$name]`.
INSTANTIATE_TEST_SUITE_P(
    Table, Lines,
    ::testing::Values(
        TextCase{"PrivateVariable", "Private", "Pip", "Hello {$name}", "Hello Pip"},
        TextCase{"OnlyAPublicOne", "Public", "Pip", "Hello {$name}", "Hello [$name]"},
        TextCase{"LocalisationKey", "Private", "", "{%greeting%}!", "Good morning!"},
        TextCase{"LocalisationKeyWithoutClosingSign", "Private", "", "{%greeting}!", "Good morning!"},
        TextCase{"UnknownLocalisationKey", "Private", "", "{%farewell%}", "[%farewell]"},
        TextCase{"SavedVariableByGuid", "Private", "", std::string("It is {$") + kSavedName + "}", "It is Pip"},
        TextCase{"UnknownGuid", "Private", "", "{$0e0c4b1a-9d7f-4f2a-b6e5-8c1d2a3b4c5d}",
                 "[$0e0c4b1a-9d7f-4f2a-b6e5-8c1d2a3b4c5d]"},
        TextCase{"GuidInsideAKey", "Private", "", std::string("{$saved:") + kSavedName + "}", "Pip"},
        TextCase{"NoBraces", "Private", "Pip", "Plain text", "Plain text"},
        TextCase{"NotATokenAtAll", "Private", "Pip", "{$ name} {%}", "{$ name} {%}"},
        // Safety: values are never read for variable tokens.
        TextCase{"AValueHoldingASavedGuid", "Private", std::string("{$") + kSavedName + "}", "{$name}",
                 std::string("{$") + kSavedName + "}"},
        TextCase{"AValueHoldingItself", "Private", "{$name}", "{$name}!", "{$name}!"},
        TextCase{"AValueHoldingALocalisationKey", "Private", "{%greeting%}, friend", "{$name}", "Good morning, friend"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Substitution, TextsThatNameEachOtherStopAfterFivePasses) {
    // Pass by pass: `{%ping%}`, `ping {%pong%}`, `ping pong {%ping%}`, `ping pong ping {%pong%}`,
    // and last `ping pong ping pong {%ping%}`. Without the limit the two texts would go on naming
    // each other for ever.
    const std::string out = SubstituteText::SubstituteVariables("{$name}", WithName("Private", "{%ping%}"));
    // pass 1 the value, passes 2-5 four localised texts; the fifth text's key is left as written.
    EXPECT_EQ(out, "ping pong ping pong {%ping%}");
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "still holds keys after 5 passes"), 1);
}

TEST_F(Substitution, WithoutLocalisationSettingsKeysStayBracketedAndTheLineSaysSo) {
    // The root is moved to a folder without data before the reset, so the localisation that comes
    // up afterwards cannot find the fixture's tables. No flowchart is needed, as the line holds no
    // variable.
    eng::Resources::SetDataRoot(folder.path() / "nothing");
    bm::Localization::ResetForTests();
    EXPECT_EQ(SubstituteText::SubstituteVariables("{%greeting%}", nullptr), "[%greeting]");
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "No existe un archivo de configuracion de Lingrove!!!!!"), 1);
}

TEST_F(Substitution, ACollectionAndNameKeyIsAVariableTokenWithoutAGuid) {
    // {$Player:Name} is the localisation's placeholder of a saved variable, left to its handler.
    EXPECT_EQ(SubstituteText::SubstituteVariables("[{$Player:Name}]", nullptr), "[[$Player:Name]]");
    // "1" is neither a variable of this flowchart nor a GUID, so it is bracketed like any unknown
    // name.
    EXPECT_EQ(SubstituteText::SubstituteVariables("Hi {$1}", WithName("Private", "x")), "Hi [$1]");
}

}  // namespace
