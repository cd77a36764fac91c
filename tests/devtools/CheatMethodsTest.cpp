/*
 * Checks how cheat methods are registered, found by identifier, described and called with
 * arguments that arrive as text. A call names a class and a method and carries pairs of type name
 * and text. Each text is turned into a typed value, and the values must fit the method's
 * parameters before it runs. Besides the built-in test class, which reports its calls in the log,
 * the tests register a class of their own whose functions write to a shared static list. That list
 * is cleared before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "devtools/CheatMethods.h"
#include "devtools/TestCheatsDefinition.h"
#include "platform/core/Log.h"
#include "tests/testmain/CaseNames.h"

namespace {

using bm::CheatMethodInvokeInfo;
using bm::CheatMethodInvoker;
using bm::CheatSystemUtility;
using bm::CheatValue;

// Identifiers of the registered test class and of its method that takes an integer and a text.
// Lookups ignore case, so some tests write them in lower case.
constexpr const char* TestClass = "F95DD097-01B6-49FE-9173-C8303DAE263C";
constexpr const char* WithParameters = "224A15E3-1B11-46D4-A023-470ACC06A238";

// A class of the layer above, with operations the menu cannot list or cannot call rightly.
struct Recorded {
    // Static because the registered cheats are plain functions with no object to write to.
    static inline std::vector<std::string> calls;
};
void TakesList(std::vector<int> list, int32_t n) {
    Recorded::calls.push_back("list " + std::to_string(list.size()) + " " + std::to_string(n));
}
// Joins the arguments with bars so that one comparison covers all six. std::to_string prints six
// decimals, so 1.5 is recorded as 1.500000.
void TakesAll(std::string s, bool b, float f, int32_t i, double d, eng::DateTime t) {
    Recorded::calls.push_back(s + "|" + (b ? "T" : "F") + "|" + std::to_string(f) + "|" + std::to_string(i) + "|" +
                              std::to_string(d) + "|" + t.ToString());
}
// A function-local static gives the class one address for the whole run, so the registry can go on
// referring to it. The flag after a method's description marks it as internal, and the entry for n
// gives it the default "3". The list parameter has no built-in type name, so its name is passed in
// separately.
const bm::CheatClass& ExtraClass() {
    static const bm::CheatClass extra{
        "ExtraCheats",
        {"0F0E0D0C-0B0A-4909-8807-060504030201", "Extra"},
        {bm::MakeCheatMethod("TakesList", {"11111111-2222-4333-8444-555555555555", "list", false}, &TakesList,
                             {{"list"}, {"n", true, "3"}}, {"System.Collections.Generic.List"}),
         bm::MakeCheatMethod("TakesAll", {"66666666-7777-4888-8999-AAAAAAAAAAAA", "all", true}, &TakesAll,
                             {{"s"}, {"b"}, {"f"}, {"i"}, {"d"}, {"t"}})}};
    return extra;
}

class CheatRegistry : public ::testing::Test {
protected:
    // The capture starts after the class is registered, since one test requires that nothing at
    // all is logged.
    void SetUp() override {
        CheatSystemUtility::AddCheatClass(ExtraClass());
        Recorded::calls.clear();
        log = eng::LogCapture::Start();
    }
    void TearDown() override { log->Stop(); }
    static CheatMethodInvokeInfo Call(std::string classGuid, std::string methodGuid,
                                      std::vector<CheatMethodInvokeInfo::ParameterInfo> parameters) {
        CheatMethodInvokeInfo info;
        info.classGUID = std::move(classGuid);
        info.methodGUID = std::move(methodGuid);
        info.parameters = std::move(parameters);
        return info;
    }
    std::shared_ptr<eng::LogCapture> log;
};

TEST_F(CheatRegistry, FindsClassesAndOperationsByIdentifierInAnyCase) {
    const bm::CheatClass* found = CheatSystemUtility::GetClassByGuid("f95dd097-01b6-49fe-9173-c8303dae263c");
    ASSERT_NE(found, nullptr);
    // Compares addresses: the lookup must return the registered class itself, not an equal copy.
    EXPECT_EQ(found, &bm::TestCheatsDefinition::Class());
    const bm::CheatMethod* method = CheatSystemUtility::GetMethodInfoByGuid(*found, "224a15e3-1B11-46d4-A023-470acc06a238");
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->name, "DoSomethingWithParametersA");
    // Differs from the known identifier in its last digit alone, so a partial match would be
    // caught.
    EXPECT_EQ(CheatSystemUtility::GetClassByGuid("F95DD097-01B6-49FE-9173-C8303DAE263D"), nullptr);
    // A method identifier of another class finds nothing here.
    EXPECT_EQ(CheatSystemUtility::GetMethodInfoByGuid(*found, "4ED13DC3-8578-436B-B207-66BEDFF9606B"), nullptr);
}

TEST_F(CheatRegistry, InvokesAnOperationWithItsConvertedArguments) {
    // The called method logs its arguments at error level, so here an error line is the proof that
    // it ran with the right values.
    CheatMethodInvoker::Invoke(Call(TestClass, WithParameters, {{"System.Int32", "130"}, {"System.String", "x"}}));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "AAA with parameters int: 130, string: x"), 1);

    // The typed form the menu builds carries the same texts.
    const bm::CheatMethodInfo info(TestClass, WithParameters, false);
    // Goes the other way, from typed values to type names and texts. The integer 214341 becomes
    // "System.Int32" with "214341", and the result can be invoked like a call read from a bundle.
    const CheatMethodInvokeInfo built =
        CheatMethodInvoker::GetInvokeInfo(info, {CheatValue(int32_t{214341}), CheatValue(std::string("Tobug prro"))});
    ASSERT_EQ(built.parameters.size(), 2u);
    EXPECT_EQ(built.parameters[0].type, "System.Int32");
    EXPECT_EQ(built.parameters[0].value, "214341");
    CheatMethodInvoker::Invoke(built);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "AAA with parameters int: 214341, string: Tobug prro"), 1);
}

TEST_F(CheatRegistry, RefusesArgumentsThatDoNotParseOrDoNotFit) {
    struct Case {
        std::vector<CheatMethodInvokeInfo::ParameterInfo> parameters;
        const char* logged;
    };
    // The rows cover three separate checks: each text must parse as its named type, the number of
    // arguments must match, and each type must fit its parameter. System.Int64 is not a supported
    // name, so it fails as a parse error although 5 is a number. In the last row "5" is a good
    // string, but the first parameter wants an integer.
    const std::vector<Case> cases = {
        {{{"System.Int32", "abc"}, {"System.String", "x"}}, "The value cannot be parsed."},
        {{{"System.Int64", "5"}, {"System.String", "x"}}, "The value cannot be parsed."},
        {{{"System.Int32", "5"}}, "takes 2 arguments, not 1"},
        {{{"System.Int32", "5"}, {"System.String", "x"}, {"System.String", "y"}}, "takes 2 arguments, not 3"},
        {{{"System.String", "5"}, {"System.String", "x"}}, "another type than its parameter"},
    };
    for (const Case& c : cases) {
        // The capture is emptied for each row, so a message from one cannot satisfy the next.
        log->Clear();
        CheatMethodInvoker::Invoke(Call(TestClass, WithParameters, c.parameters));
        EXPECT_EQ(log->Count(eng::LogLevel::Error, c.logged), 1) << c.logged;
        EXPECT_EQ(log->Count("AAA with parameters"), 0) << c.logged;
    }
}

// Unlike bad arguments, which log an error, an unknown class or method is passed over without a
// line at any of the three levels.
TEST_F(CheatRegistry, IdentifiersThatNameNothingDoNothingSilently) {
    CheatMethodInvoker::Invoke(Call("00000000-0000-0000-0000-000000000000", WithParameters, {}));
    // The framework class's identifier with a test method's: another class, so nothing.
    CheatMethodInvoker::Invoke(Call("9D99A232-12D2-4E5C-B411-698E98A24CE7", WithParameters,
                                    {{"System.Int32", "1"}, {"System.String", "x"}}));
    EXPECT_EQ(log->Count(eng::LogLevel::Log) + log->Count(eng::LogLevel::Warning) + log->Count(eng::LogLevel::Error), 0);
}

TEST_F(CheatRegistry, ConvertsEachKindFromItsText) {
    CheatMethodInvoker::Invoke(Call("0f0e0d0c-0b0a-4909-8807-060504030201", "66666666-7777-4888-8999-aaaaaaaaaaaa",
                                    {{"System.String", " a b "},
                                     {"System.Boolean", " true "},
                                     {"System.Single", "1.5"},
                                     {"System.Int32", "-7"},
                                     {"System.Double", "2.25"},
                                     {"System.DateTime", "2024-05-01 13:45:12.5"}}));
    // Strings keep their spaces while the Boolean is trimmed. The date's fraction is written out
    // to seven digits, so .5 comes back as .5000000.
    ASSERT_EQ(Recorded::calls.size(), 1u);
    EXPECT_EQ(Recorded::calls[0], " a b |T|1.500000|-7|2.250000|2024-05-01 13:45:12.5000000");
}

// The text "[1]" is not converted: the function receives an empty list, while the integer beside
// it arrives as 4. The recorded call is therefore "list 0 4".
TEST_F(CheatRegistry, AParameterOfAnotherTypeIsUnlistedButRunsWithItsZeroValue) {
    CheatMethodInvoker::Invoke(Call("0F0E0D0C-0B0A-4909-8807-060504030201", "11111111-2222-4333-8444-555555555555",
                                    {{"System.Collections.Generic.List", "[1]"}, {"System.Int32", "4"}}));
    ASSERT_EQ(Recorded::calls.size(), 1u);
    EXPECT_EQ(Recorded::calls[0], "list 0 4");

    bool listedAll = false, listedList = false, listedTest = false;
    for (const bm::CheatMethodInfo& info : CheatMethodInvoker::GetAllCheatMethods()) {
        // The flags gather over the whole listing, because it holds the methods of all registered
        // classes and no order is assumed.
        listedAll |= info.methodName == "TakesAll";
        listedList |= info.methodName == "TakesList";
        if (info.methodName == "DoSomethingWithParametersA") {
            listedTest = true;
            EXPECT_EQ(info.className, "TestCheatsDefinition");
            EXPECT_EQ(info.classDescription, "Test Cheats Class Description");
            EXPECT_FALSE(info.isInternal);
            ASSERT_EQ(info.parameters.size(), 2u);
            EXPECT_EQ(info.parameters[0].internalType, "System.Int32");
            // The short type is the last part of the full name, as List is for the list parameter
            // in the next test.
            EXPECT_EQ(info.parameters[0].type, "Int32");
            EXPECT_EQ(info.parameters[1].name, "text");
        }
        if (info.methodName == "TakesAll") {
            EXPECT_TRUE(info.isInternal);
        }
    }
    EXPECT_TRUE(listedAll);
    EXPECT_FALSE(listedList);
    EXPECT_TRUE(listedTest);
}

// A description is built from the two identifiers alone and takes everything else from the
// registry. When either one is unknown the constructor throws, whereas invoking such a pair does
// nothing.
TEST_F(CheatRegistry, DescriptionsCarryDefaultsAndNameWhatIsMissing) {
    const bm::CheatMethodInfo info("0F0E0D0C-0B0A-4909-8807-060504030201", "11111111-2222-4333-8444-555555555555", true);
    ASSERT_EQ(info.parameters.size(), 2u);
    EXPECT_FALSE(info.parameters[0].hasDefaultValue);
    EXPECT_EQ(info.parameters[0].type, "List");
    EXPECT_TRUE(info.parameters[1].hasDefaultValue);
    EXPECT_EQ(info.parameters[1].defaultValue, std::optional<std::string>("3"));
    // The inner handler checks the message and then throws again, so that the outer macro still
    // sees the exception.
    EXPECT_THROW(
        {
            try {
                bm::CheatMethodInfo("F95DD097-01B6-49FE-9173-C8303DAE263C", "nothing", false);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "There's no Cheat Method in the class TestCheatsDefinition with the GUID nothing");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(bm::CheatMethodInfo("nothing", WithParameters, false), std::runtime_error);
}

// One text to be read as a named type, with what it should look like when written out again.
struct TextCase {
    const char* type;
    const char* text;
    std::optional<std::string> parsedBack;   // the value's own text, none when it does not parse
};
// Shows type and text in failure messages, with quotes so that spaces around the text can be seen.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.type << " \"" << c.text << "\""; }

class CheatArgumentTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(CheatArgumentTexts, ParseAsTheirTypeOrLogTheFailure) {
    const auto log = eng::LogCapture::Start();
    // Converts a single argument on its own, with no class or method involved.
    const std::optional<CheatValue> value = CheatMethodInvokeInfo::ParameterInfo{GetParam().type, GetParam().text}.GetValue();
    log->Stop();
    if (GetParam().parsedBack) {
        ASSERT_TRUE(value.has_value());
        // Compares the value's written form, not the input, so " +42 " has to come back as 42.
        EXPECT_EQ(bm::CheatValueText(*value), *GetParam().parsedBack);
        EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    } else {
        EXPECT_FALSE(value.has_value());
        EXPECT_EQ(log->Count(eng::LogLevel::Error, "The value cannot be parsed."), 1);
    }
}

// 2147483648 is one more than a 32-bit integer can hold, and 30 February is no calendar date, so
// both fail although they look well formed. "String" without its "System." prefix is not a known
// type. An empty text is a valid string but not a valid number.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CheatArgumentTexts,
    ::testing::Values(TextCase{"System.Boolean", "true", "True"}, TextCase{"System.Boolean", " FALSE ", "False"},
                      TextCase{"System.Boolean", "1", std::nullopt}, TextCase{"System.Int32", " +42 ", "42"},
                      TextCase{"System.Int32", "2147483648", std::nullopt}, TextCase{"System.Int32", "4.5", std::nullopt},
                      TextCase{"System.Single", "0.1", "0.1"}, TextCase{"System.Single", "x", std::nullopt},
                      TextCase{"System.Double", "-1e3", "-1000"}, TextCase{"System.Double", "", std::nullopt},
                      TextCase{"System.DateTime", "2024-02-30", std::nullopt},
                      TextCase{"System.String", "", ""}, TextCase{"String", "x", std::nullopt}),
    [](const auto& info) {
        // The index is added because texts that differ just in signs or spaces could end up with
        // the same name, and GoogleTest requires names to be unique.
        return eng::test::CaseName(std::string(info.param.type) + " " + info.param.text + " " + std::to_string(info.index));
    });

}  // namespace
