/*
 * Tests conditions that compare a saved variable with a constant or with a second variable. A test
 * stores a text, fills in a condition and calls Validate, which reads both sides as the type of
 * the tested variable and applies the operator. Data that cannot be read or compared makes the
 * condition false and logs an error, so the tests check the log as well as the result: empty for
 * ordinary comparisons, one matching line for broken data. The last test covers the static lists
 * of operators and default texts per type, which need no saved data.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "narrative/engine/NActivitySMVariable.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm {
namespace {

using Op = VariableCompareOperator;

// One row of the table: the stored text on the left, the constant on the right, and whether the
// comparison should hold.
struct ConditionCase {
    const char* name;
    std::string variable;   // GUID of the tested variable
    std::string stored;     // its stored text
    Op op;
    std::string constant;
    bool holds;
};
// Without this GoogleTest would print a failing parameter as raw bytes; with it the report shows
// the case name.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class SavedVariableConditionTable : public test::NarrativeWorld, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(SavedVariableConditionTable, ComparesTheStoredValueWithTheConstant) {
    const ConditionCase& c = GetParam();
    // Must come before Validate, which looks the variable up in the save store.
    SetVariable(c.variable, c.stored);
    NActivitySMVariable condition;
    condition.variableGUID = c.variable;
    condition.compareOperator = c.op;
    condition.comparedValue = c.constant;
    EXPECT_EQ(condition.Validate(), c.holds);
    // A comparison that is false and one that could not be made both return false; the empty log
    // shows that the values were really compared.
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

// Constants for dates are written day first, and one without a time means midnight, so 24 December
// 23:59:59 lies before "25/12/2024" and 25 December 00:00:00 does not. Strings and Bools have no
// order: LessThan fails for "apple" and "banana", while LessThanOrEquals holds for equal strings.
// Double and Record values are not compared at all: Equals fails for 2 and 2, and NotEquals holds
// for the same pair.
INSTANTIATE_TEST_SUITE_P(
    Types, SavedVariableConditionTable,
    ::testing::Values(
        ConditionCase{"IntAtLeastSevenHoldsAtSeven", test::vars::Int, "7", Op::GreaterThanOrEquals, "7", true},
        ConditionCase{"IntAboveSevenFailsAtSeven", test::vars::Int, "7", Op::GreaterThan, "7", false},
        ConditionCase{"IntAboveSevenHoldsAtEight", test::vars::Int, "8", Op::GreaterThan, "7", true},
        ConditionCase{"IntBelowSevenHoldsAtSix", test::vars::Int, "6", Op::LessThan, "7", true},
        ConditionCase{"IntAtMostSevenHoldsAtSeven", test::vars::Int, "7", Op::LessThanOrEquals, "7", true},
        ConditionCase{"IntNotSevenFailsAtSeven", test::vars::Int, "7", Op::NotEquals, "7", false},
        ConditionCase{"IntTakesSignsAndBlanks", test::vars::Int, "-3", Op::Equals, " -3 ", true},
        ConditionCase{"FloatComparesExactly", test::vars::Float, "0.25", Op::Equals, "0.25", true},
        ConditionCase{"FloatBelow", test::vars::Float, "0.25", Op::LessThan, "0.5", true},
        ConditionCase{"DateBeforeChristmasDay", test::vars::Date, "2024-12-24 23:59:59.0000000", Op::LessThan,
                      "25/12/2024", true},
        ConditionCase{"ChristmasDayIsNotBeforeItself", test::vars::Date, "2024-12-25 00:00:00.0000000", Op::LessThan,
                      "25/12/2024", false},
        ConditionCase{"DateWithAfternoonTimeReads", test::vars::Date, "2024-12-25 13:00:00.0000000", Op::Equals,
                      "25/12/2024 13:00:00", true},
        ConditionCase{"DateAfterMorning", test::vars::Date, "2024-12-25 13:00:00.0000000", Op::GreaterThan,
                      "25/12/2024 09:00:00", true},
        ConditionCase{"DateInTheSavesOwnForm", test::vars::Date, "2024-12-25 13:00:00.0000000", Op::GreaterThanOrEquals,
                      "2024-12-25 13:00:00.0000000", true},
        ConditionCase{"StringEqual", test::vars::String, "red", Op::Equals, "red", true},
        ConditionCase{"StringOther", test::vars::String, "red", Op::Equals, "blue", false},
        ConditionCase{"StringNotOther", test::vars::String, "red", Op::NotEquals, "blue", true},
        ConditionCase{"StringCaseCounts", test::vars::String, "red", Op::Equals, "Red", false},
        ConditionCase{"StringNeverLess", test::vars::String, "apple", Op::LessThan, "banana", false},
        ConditionCase{"StringAtMostIsEquality", test::vars::String, "red", Op::LessThanOrEquals, "red", true},
        ConditionCase{"BoolEqualInAnyCase", test::vars::Bool, "True", Op::Equals, "true", true},
        ConditionCase{"BoolNeverGreater", test::vars::Bool, "True", Op::GreaterThan, "false", false},
        ConditionCase{"DoubleEqualFails", test::vars::Double, "2", Op::Equals, "2", false},
        ConditionCase{"DoubleGreaterFails", test::vars::Double, "3", Op::GreaterThan, "2", false},
        ConditionCase{"DoubleNotEqualHolds", test::vars::Double, "2", Op::NotEquals, "2", true},
        ConditionCase{"RecordOnlyNotEqualHolds", test::vars::Record, "{}", Op::NotEquals, "{}", true}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

class SavedVariableConditions : public test::NarrativeWorld {};

TEST_F(SavedVariableConditions, ADefaultValueCountsWhenNothingIsStored) {
    // Nothing is stored in this test, so the "0" from the variable's definition stands in for the
    // value.
    NActivitySMVariable condition{test::vars::Int, Op::Equals, NActivitySMVariableComparisonMode::Constant, "", "0"};
    EXPECT_TRUE(condition.Validate());
}

TEST_F(SavedVariableConditions, TwoVariablesCompareAsTheTestedType) {
    SetVariable(test::vars::Int, "7");
    SetVariable(test::vars::OtherInt, "5");
    // The constant is chosen to show itself if it were used: 7 > 5 holds, but 7 > 100 would not.
    NActivitySMVariable condition{test::vars::Int, Op::GreaterThan, NActivitySMVariableComparisonMode::Variable,
                                  test::vars::OtherInt, "100"};
    EXPECT_TRUE(condition.Validate()) << "the constant is not read in Variable mode";
    // The same condition object is used again, so Validate must read the variables anew on each
    // call; 7 > 7 is false.
    SetVariable(test::vars::OtherInt, "7");
    EXPECT_FALSE(condition.Validate());

    // The types must match even though nothing was stored in the Bool; its type comes from the
    // definition.
    condition.comparedVariableGUID = test::vars::Bool;
    EXPECT_FALSE(condition.Validate());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Cannot compare Int type with Bool type."), 1);
}

TEST_F(SavedVariableConditions, AMissingComparedVariableIsANullType) {
    SetVariable(test::vars::Int, "7");
    // No definition has this GUID. On the compared side that counts as a variable of type Null, so
    // the failure is a type mismatch; on the tested side an unknown GUID is logged as not
    // existing.
    NActivitySMVariable condition{test::vars::Int, Op::Equals, NActivitySMVariableComparisonMode::Variable,
                                  "deadbeef-0000-4000-8000-000000000000", ""};
    EXPECT_FALSE(condition.Validate());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Cannot compare Int type with Null type."), 1);
}

// What the designers' data can get wrong: each fails the condition with its own log line.
struct BrokenCase {
    const char* name;
    std::string variable;
    // An empty text here means that nothing is stored before the check.
    std::string stored;
    std::string constant;
    // The text to look for among the logged errors.
    const char* logged;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenConditions : public test::NarrativeWorld, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenConditions, FailWithALog) {
    const BrokenCase& c = GetParam();
    // The cases with an unknown or malformed GUID have no variable to store into, so they leave
    // stored empty and skip this step.
    if (!c.stored.empty()) SetVariable(c.variable, c.stored);
    NActivitySMVariable condition;
    condition.variableGUID = c.variable;
    condition.compareOperator = Op::NotEquals;   // would hold for any two readable values that differ
    condition.comparedValue = c.constant;
    EXPECT_FALSE(condition.Validate());
    // Exactly one, so reporting the same failure twice would fail the test too.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, c.logged), 1);
}

// Each row has a single thing wrong, so the log line can only come from that: "seven" is paired
// with the readable constant 1, and "lots" with the readable value 7. In the first three the
// variable is not found, whatever the constant. Bool takes "True" and "true" but not "yes".
INSTANTIATE_TEST_SUITE_P(
    Designer, BrokenConditions,
    ::testing::Values(BrokenCase{"UnknownVariable", "deadbeef-0000-4000-8000-000000000000", "", "1", "does not exist"},
                      BrokenCase{"EmptyGuid", "", "", "1", "does not exist"},
                      BrokenCase{"GuidThatIsNoGuid", "not-a-guid", "", "1", "does not exist"},
                      BrokenCase{"StoredTextNotAnInt", test::vars::Int, "seven", "1", "does not read as Int"},
                      BrokenCase{"ConstantNotAnInt", test::vars::Int, "7", "lots", "does not read as Int"},
                      BrokenCase{"ConstantNotADate", test::vars::Date, "2024-12-25 13:00:00.0000000", "Christmas",
                                 "does not read as DateTime"},
                      BrokenCase{"ConstantNotABool", test::vars::Bool, "True", "yes", "does not read as Bool"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A plain TEST, because these functions are static and use neither the save store nor the clock.
TEST(SavedVariableCatalogue, OperatorsAndDefaultsPerType) {
    using T = PersistentTypeData::TypeData;
    // Only the operators that have a meaning for the type are listed, in line with the table
    // above, where ordering a Bool never holds.
    EXPECT_EQ(NActivitySMVariable::GetOperatorsByType(T::Bool),
              (std::vector<Op>{Op::Equals, Op::NotEquals}));
    EXPECT_EQ(NActivitySMVariable::GetOperatorsByType(T::String), (std::vector<Op>{Op::Equals, Op::NotEquals}));
    EXPECT_EQ(NActivitySMVariable::GetOperatorsByType(T::Int)->size(), 6u);
    // Dates take the full list, in the same order.
    EXPECT_EQ(NActivitySMVariable::GetOperatorsByType(T::DateTime), NActivitySMVariable::AllCompareOperators);
    // No list at all, which is different from an empty one: callers must check for a value before
    // using the result.
    EXPECT_FALSE(NActivitySMVariable::GetOperatorsByType(T::Double).has_value());
    EXPECT_FALSE(NActivitySMVariable::GetOperatorsByType(T::Null).has_value());

    // Defaults are texts in the form that a constant is written in, so Bool gives "False" and a
    // date is day first. Double has a default although it has no operators.
    EXPECT_EQ(NActivitySMVariable::GetDefaultValueByType(T::Int), "0");
    EXPECT_EQ(NActivitySMVariable::GetDefaultValueByType(T::Double), "0");
    EXPECT_EQ(NActivitySMVariable::GetDefaultValueByType(T::Float), "0");
    EXPECT_EQ(NActivitySMVariable::GetDefaultValueByType(T::Bool), "False");
    EXPECT_EQ(NActivitySMVariable::GetDefaultValueByType(T::DateTime), "01/01/0001");
    EXPECT_EQ(NActivitySMVariable::GetDefaultValueByType(T::String), "");
    // The time of day is dropped: 13:00 on the 25th becomes "25/12/2024", which as a constant
    // reads as midnight.
    EXPECT_EQ(NActivitySMVariable::DateToString(eng::DateTime(2024, 12, 25, 13, 0, 0)), "25/12/2024");
}

}  // namespace
}  // namespace bm
