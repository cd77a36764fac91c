/*
 * Checks operations on saved variables by the stored text, the return value, the change event and
 * the log they leave. The table test takes an index into OperationCases, stores the starting text
 * and calls ApplyOperation on the variable's definition. The list tests enter one level higher,
 * through JSONAssimilation with text or VariablesAssimilation with a record, and check what a
 * refused entry does to the other entries and to the answer. Expected results lean on the
 * variables' defaults, such as 7 for Days, so a changed default changes the numbers here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "tests/testmain/CaseNames.h"

namespace bm::test {
namespace {

using eng::LogLevel;

// With before empty, the operation starts from the variable's default. A refusal must then leave
// after empty as well: addition on a date does not store the default it looked at.
struct OperationCase {
    const char* what;
    const char* id;
    std::optional<std::string> before;   // nothing: nothing stored yet
    // Held as a plain number and cast in the test, so that codes without a name can be tried too;
    // the log then shows the number itself, as in "9 Int 3".
    int32_t operation;
    std::string operand;
    std::optional<std::string> after;    // the stored text afterwards (nothing: still none)
    // Both refusals answer false, keep the stored text and raise no change event. They differ in
    // the error logged: the type does not allow the operation, or a text does not parse as the
    // type.
    enum Outcome { Applied, RefusedForType, Unreadable } outcome;
    // Operation, type and current value, in that order. With nothing stored the value is the
    // default, hence "Reset Int 7".
    std::string logLine;                 // the line written before the operation
};

// Results are compared as text, so the rows also fix range and formatting. 2147483000 + 1000 would
// be 2147484000 and stops at 2147483647; 7 / 2 drops its fraction and gives 3; one third has seven
// digits as a float and fifteen as a double. Floor takes the root given by the operand: 27 with 3
// gives 3. The two ends of the code range differ: 9 counts as applied and keeps the value, while
// -2 is refused.
std::vector<OperationCase> OperationCases() {
    return {
        {"addition", ids::Days, "3", 2, "2", "5", OperationCase::Applied, "Addition Int 3"},
        {"subtraction", ids::Days, "3", 3, "5", "-2", OperationCase::Applied, "Subtraction Int 3"},
        {"multiplication", ids::Ratio, "1.5", 4, "3", "4.5", OperationCase::Applied, "Multiplication Double 1.5"},
        {"exponentiation", ids::Days, "3", 7, "2", "9", OperationCase::Applied, "Exponentiation Int 3"},
        {"int divided by zero saturates upwards", ids::Days, "3", 5, "0", "2147483647", OperationCase::Applied, "Division Int 3"},
        {"negative int divided by zero", ids::Days, "-3", 5, "0", "-2147483648", OperationCase::Applied, "Division Int -3"},
        {"zero divided by zero", ids::Days, "0", 5, "0", "0", OperationCase::Applied, "Division Int 0"},
        {"int result beyond range", ids::Days, "2147483000", 2, "1000", "2147483647", OperationCase::Applied, "Addition Int 2147483000"},
        {"int result truncated", ids::Days, "7", 5, "2", "3", OperationCase::Applied, "Division Int 7"},
        {"float divided by zero", ids::Volume, "1", 5, "0", "Infinity", OperationCase::Applied, "Division Float 1"},
        {"float one third", ids::Volume, "1", 5, "3", "0.3333333", OperationCase::Applied, "Division Float 1"},
        {"double one third", ids::Ratio, "1", 5, "3", "0.333333333333333", OperationCase::Applied, "Division Double 1"},
        {"modulus keeps the dividend's sign", ids::Days, "-7", 6, "3", "-1", OperationCase::Applied, "Modulus Int -7"},
        {"floor is the square root", ids::Ratio, "16", 8, "2", "4", OperationCase::Applied, "Floor Double 16"},
        {"floor is the cube root", ids::Ratio, "27", 8, "3", "3", OperationCase::Applied, "Floor Double 27"},
        {"negation of an int", ids::Days, "5", 1, "", "-5", OperationCase::Applied, "Negation Int 5"},
        {"negation of a float in double form", ids::Volume, "0.1", 1, "", "-0.1", OperationCase::Applied, "Negation Float 0.1"},
        {"negation of a bool", ids::Flag, "False", 1, "", "True", OperationCase::Applied, "Negation Bool False"},
        {"negation of the default", ids::Flag, std::nullopt, 1, "", "True", OperationCase::Applied, "Negation Bool False"},
        {"assign does not check the type", ids::Days, "3", 0, "abc", "abc", OperationCase::Applied, "Assign Int 3"},
        {"reset writes the default", ids::Days, std::nullopt, -1, "", "7", OperationCase::Applied, "Reset Int 7"},
        {"a code beyond the list keeps the value", ids::Days, "3", 9, "5", "3", OperationCase::Applied, "9 Int 3"},
        {"negation of a date", ids::Date, "2024-01-01 00:00:00.0000000", 1, "", "2024-01-01 00:00:00.0000000", OperationCase::RefusedForType,
         "Negation DateTime 2024-01-01 00:00:00.0000000"},
        {"addition on a date", ids::Date, std::nullopt, 2, "1", std::nullopt, OperationCase::RefusedForType, "Addition DateTime 2020-01-02"},
        {"addition on a text", ids::Name, "a", 2, "1", "a", OperationCase::RefusedForType, "Addition String a"},
        {"negation of a text", ids::Name, "a", 1, "", "a", OperationCase::RefusedForType, "Negation String a"},
        {"addition on a bool", ids::Flag, "True", 2, "1", "True", OperationCase::RefusedForType, "Addition Bool True"},
        {"negation of a record", ids::Quest, std::nullopt, 1, "", std::nullopt, OperationCase::RefusedForType, "Negation Null "},
        {"a code below reset", ids::Days, "3", -2, "1", "3", OperationCase::RefusedForType, "-2 Int 3"},
        {"a current text that is no number", ids::Days, "abc", 2, "1", "abc", OperationCase::Unreadable, "Addition Int abc"},
        {"an operand that is no number", ids::Days, "3", 2, "x", "3", OperationCase::Unreadable, "Addition Int 3"},
        {"a bool that does not read", ids::Flag, "maybe", 1, "", "maybe", OperationCase::Unreadable, "Negation Bool maybe"},
    };
}

// The parameter is a row index, not the row itself; the test and the name generator both look the
// row up again.
class SaveVariableOperation : public SaveTest, public ::testing::WithParamInterface<int> {};

TEST_P(SaveVariableOperation, AppliesOrRefusesAsTheTableSays) {
    // Copied, because the table is a temporary that is gone after this statement; a reference to
    // its element would dangle.
    const OperationCase c = OperationCases()[GetParam()];
    // Stores the text as it stands, without a check against the type. That is how "abc" gets into
    // an int for the unreadable rows.
    if (c.before) Controller()->SetVariableValue(G(c.id), *c.before);
    VariableBase* definition = SaveManager::GetPersistentVariableBase(G(c.id));
    int changes = 0;
    // Subscribed after the starting value is stored, so that write is not counted as a change.
    definition->ChangeVariableEvent.Add([&] { ++changes; });
    // Drops what the setup logged; the first entry must be the one ApplyOperation writes.
    log->Clear();

    const SaveManager::OperationOnVariable operation{c.id, c.operand, static_cast<VarOperations>(c.operation)};
    const bool applied = c.outcome == OperationCase::Applied;
    EXPECT_EQ(SaveManager::ApplyOperation(definition, operation), applied) << c.what;
    EXPECT_EQ(StoredValue(c.id), c.after) << c.what;
    // An applied operation raises the event once even if the value stays the same, as with 0 / 0
    // or code 9.
    EXPECT_EQ(changes, applied ? 1 : 0) << c.what;
    // Fatal, since front() on an empty list is undefined.
    ASSERT_FALSE(log->Entries().empty()) << c.what;
    // rfind from position 0 can match only at the start, which makes this a prefix check. The date
    // rows need it: "2020-01-02" stands for a longer text.
    EXPECT_EQ(log->Entries().front().text.rfind(c.logLine, 0), 0u) << c.what << ": " << log->Entries().front().text;
    EXPECT_EQ(log->Count(LogLevel::Error, "Invalid operation for variable type"),
              c.outcome == OperationCase::RefusedForType ? 1 : 0) << c.what;
    EXPECT_EQ(log->Count(LogLevel::Error, "does not read as"), c.outcome == OperationCase::Unreadable ? 1 : 0) << c.what;
}
// GoogleTest accepts only letters, digits and underscores in a generated name, and each name once.
// The descriptions contain blanks, so they go through CaseName, and a new row needs a description
// of its own.
INSTANTIATE_TEST_SUITE_P(Table, SaveVariableOperation, ::testing::Range(0, static_cast<int>(OperationCases().size())),
                         [](const ::testing::TestParamInfo<int>& info) { return eng::test::CaseName(OperationCases()[info.param].what); });

using SaveOperationLists = SaveTest;

// Days starts at its default 7, so the two passes give 7 + 2 = 9 and 9 + 2 = 11. A list is not
// remembered as done; sending it again adds again.
TEST_F(SaveOperationLists, AListAppliedTwiceAppliesEveryOperationTwice) {
    const std::string list = std::string("{\"Variables\":[{\"idVariable\":\"") + ids::Days +
                             "\",\"value\":\"2\",\"operation\":2},{\"idVariable\":\"" + ids::Name +
                             "\",\"value\":\"Bo\"}]}";
    EXPECT_TRUE(SaveManager::JSONAssimilation(list));
    EXPECT_TRUE(SaveManager::JSONAssimilation(list));
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 11);
    EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>(G(ids::Name)), "Bo");   // no operation: Assign
    EXPECT_TRUE(SaveController::IsDirty());
}

// Three entries fail in two ways: the date does not allow addition, while the malformed id and the
// unknown one both name no variable. The good entry stands last, so Days becomes 4 only if the
// loop carries on past the failures.
TEST_F(SaveOperationLists, AListReportsFailureWhenAnyOperationWasNotAppliedButGoesOn) {
    const std::string list = std::string("{\"Variables\":[") + "{\"idVariable\":\"" + ids::Date +
                             "\",\"value\":\"1\",\"operation\":2}," + "{\"idVariable\":\"not a guid\",\"value\":\"1\"}," +
                             "{\"idVariable\":\"" + ids::Unknown + "\",\"value\":\"1\"}," + "{\"idVariable\":\"" +
                             ids::Days + "\",\"value\":\"4\",\"operation\":0}]}";
    EXPECT_FALSE(SaveManager::JSONAssimilation(list));
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 4);
    EXPECT_EQ(log->Count(LogLevel::Error, "Invalid operation for variable type"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "names no saved variable"), 2);
}

TEST_F(SaveOperationLists, UnreadableListsApplyNothingAndSaySo) {
    for (const char* text : {"", "nope", "[]", "{\"Variables\":5}", "{\"Variables\":[3]}"}) {
        // Each text must log the error once by itself, so the previous text's entry has to go.
        log->Clear();
        EXPECT_FALSE(SaveManager::JSONAssimilation(text)) << text;
        EXPECT_EQ(log->Count(LogLevel::Error, "not a readable list"), 1) << text;
    }
    EXPECT_TRUE(SaveManager::JSONAssimilation("{}"));   // an empty list
    // Counted after all the texts, so a value stored by any one of them would show.
    EXPECT_EQ(Controller()->UserValuesCount(), 0u);
}

struct WrongMemberCase {
    const char* what;
    // Pasted as raw JSON behind the id and a comma, so it must be a valid run of members without a
    // comma at either end.
    const char* members;   // of the operation on Days, which holds 3
    const char* member;    // the one named in the warning
};
// GoogleTest finds this by argument lookup and shows the description instead of the bytes of the
// struct.
void PrintTo(const WrongMemberCase& c, std::ostream* os) { *os << c.what; }

class SaveOperationWithAWrongMember : public SaveTest, public ::testing::WithParamInterface<WrongMemberCase> {};

// Applied with the member at its default, the operation would write what nobody sent: a code that
// is not a number became an assignment, an operand that is not a text an empty one.
TEST_P(SaveOperationWithAWrongMember, IsRefusedTheRestOfTheListAppliedAndTheListAnswersFalse) {
    const WrongMemberCase& c = GetParam();
    // 3 differs from what a mistaken run would store: assigning gives "2", adding gives 5, a reset
    // gives 7.
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 3);
    const std::string list = std::string("{\"Variables\":[{\"idVariable\":\"") + ids::Days + "\"," + c.members +
                             "},{\"idVariable\":\"" + ids::Name + "\",\"value\":\"Bo\"}]}";
    EXPECT_FALSE(SaveManager::JSONAssimilation(list)) << c.what;
    EXPECT_EQ(StoredValue(ids::Days), "3") << c.what;
    EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>(G(ids::Name)), "Bo") << c.what;
    // Two entries are expected: a warning that names the member, then an error that names the
    // variable and says the operation is refused.
    EXPECT_EQ(log->Count(LogLevel::Warning, std::string("\"") + c.member + "\" of SaveManager::OperationOnVariable"), 1)
        << c.what;
    EXPECT_EQ(log->Count(LogLevel::Error, "User:Days has a member of the wrong type; it is refused"), 1) << c.what;
}

// The last case has an operand the operation does not need, since a reset writes the default. Its
// wrong type still gets the operation refused.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveOperationWithAWrongMember,
    ::testing::Values(WrongMemberCase{"code as text", "\"operation\":\"2\",\"value\":\"2\"", "operation"},
                      WrongMemberCase{"code with a fraction", "\"operation\":2.5,\"value\":\"2\"", "operation"},
                      WrongMemberCase{"code null", "\"operation\":null,\"value\":\"2\"", "operation"},
                      WrongMemberCase{"operand as number", "\"operation\":0,\"value\":5", "value"},
                      WrongMemberCase{"operand of a reset", "\"operation\":-1,\"value\":5", "value"}));

// Overwrite succeeds although Variables is an object and not an array. The wrong shape is carried
// in the unreadable flag, which keeps the record from passing for an empty list, a form that is
// accepted.
TEST_F(SaveOperationLists, AListOfTheWrongShapeIsRefusedThroughTheRecordFormToo) {
    SaveManager::OperationsOnVariables operations;
    ASSERT_TRUE(eng::RecordJson::Overwrite("{\"Variables\":{\"idVariable\":\"x\"}}", operations));
    EXPECT_TRUE(operations.unreadable);
    EXPECT_FALSE(SaveManager::VariablesAssimilation(operations));
}

// The order counts. Volume starts at 0.75, so adding 0.25 gives 1 and negating gives -1; the other
// way round would end at -0.5.
TEST_F(SaveOperationLists, VariablesAssimilationTakesTheRecordForm) {
    SaveManager::OperationsOnVariables operations;
    operations.Variables.push_back({ids::Volume, "0.25", VarOperations::Addition});
    operations.Variables.push_back({ids::Volume, "", VarOperations::Negation});
    EXPECT_EQ(operations.Variables[0].guidVariable(), G(ids::Volume));
    EXPECT_TRUE(SaveManager::VariablesAssimilation(operations));
    EXPECT_EQ(StoredValue(ids::Volume), "-1");
    // A missing definition is answered with false, so the result of a failed lookup can be passed
    // on directly.
    EXPECT_FALSE(SaveManager::ApplyOperation(nullptr, operations.Variables[0]));
}

}  // namespace
}  // namespace bm::test
