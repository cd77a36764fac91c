/*
 * Checks that values read and written through SaveManager with a C++ type turn into the stored
 * text and back as the definitions demand. A write goes in by key, is converted to the
 * definition's type and lands in the controller as text; the tests then look at that text, the
 * dirty flag and the captured log. Reads run the other way, often from raw text planted straight
 * in the controller. The suites are aliases of SaveTest or classes derived from it, so each test
 * starts from the same definitions with nothing stored. The two table suites take a row number and
 * look the row up in a freshly built vector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "tests/testmain/CaseNames.h"
#include "platform/core/RecordJson.h"
#include "framework/save/PersistentVariable.h"
#include "framework/save/VariableInfo.h"

namespace bm::test {
namespace {

using eng::LogLevel;

// A small record for the variables that hold JSON. The defaulted comparison matters because a
// failed or empty read is expected to equal Record{}, that is an empty id and count 0.
struct Record {
    std::string id;
    int32_t count = 0;
    bool operator==(const Record&) const = default;
};
// The member names and their order show up in stored text: Record{"a", 1} is expected as
// {"id":"a","count":1}. Reordering or renaming members here breaks the literal strings in the
// tests below.
ENG_RECORD(Record, id, count);

// ---- keys -----------------------------------------------------------------------------------

using SaveKeys = SaveTest;

// The caller's default of -1 differs from both the written 12 and the definition's default of 7,
// so a failed read tells whether the key was not found or the stored value was missed. A third
// part after a second colon is ignored.
TEST_F(SaveKeys, EveryKeyFormReachesTheSameVariable) {
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 12);
    const std::vector<std::pair<const char*, std::function<int32_t()>>> reads = {
        {"guid", [] { return SaveManager::GetPersistentVariable<int32_t>(G(ids::Days), -1); }},
        {"guid text", [] { return SaveManager::GetPersistentVariable<int32_t>(ids::Days, -1); }},
        {"pair text", [] { return SaveManager::GetPersistentVariable<int32_t>("User:Days", -1); }},
        {"pair text, extra part", [] { return SaveManager::GetPersistentVariable<int32_t>("User:Days:more", -1); }},
        {"collection and name", [] { return SaveManager::GetPersistentVariable<int32_t>("User", "Days", -1); }},
    };
    for (const auto& [what, read] : reads) EXPECT_EQ(read(), 12) << what;

    // StoredValue looks the variable up by GUID whatever form the write used, so a form that
    // resolved to another variable would show up as a mismatch.
    const std::vector<std::pair<const char*, std::function<void(int32_t)>>> writes = {
        {"guid", [](int32_t v) { SaveManager::SetPersistentVariable(G(ids::Days), v); }},
        {"guid text", [](int32_t v) { SaveManager::SetPersistentVariable(ids::Days, v); }},
        {"pair text", [](int32_t v) { SaveManager::SetPersistentVariable("User:Days", v); }},
        {"collection and name", [](int32_t v) { SaveManager::SetPersistentVariable("User", "Days", v); }},
    };
    int32_t value = 20;
    for (const auto& [what, write] : writes) {
        // The value grows before each write (21, 22, 23, 24), so a form that stored nothing would
        // leave the previous number behind and fail instead of passing on an old result.
        write(++value);
        EXPECT_EQ(StoredValue(ids::Days), std::to_string(value)) << what;
    }
}

// The upper-case key is the GUID of Days with its letters changed: as text it matches nothing. The
// last three keys cover empty text and a pair with one side empty.
TEST_F(SaveKeys, KeysThatNameNoDefinitionAnswerTheCallersDefaultAndWriteNothing) {
    const std::vector<const char*> keys = {"User:Nope", "Nope:Days", ids::Unknown, "B2D5B21E-2679-4D9F-89C9-C0260D1C4687",
                                           "", "User:", ":Days"};
    for (const char* key : keys) {
        // Declared inside the loop so that a true left by one key cannot hide a key that fails to
        // set it.
        bool def = false;
        EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(key, &def, 99), 99) << key;
        EXPECT_TRUE(def) << key;
        EXPECT_FALSE(SaveManager::ExistPersistentVariable(key)) << key;
        SaveManager::SetPersistentVariable(key, 5);
    }
    SaveManager::SetPersistentVariable(eng::Guid::Empty(), 5);
    SaveManager::SetPersistentVariable("User", "Nope", 5);
    // An unknown key is an ordinary miss, not an error: no entry appears, the save is not marked
    // dirty and neither a warning nor an error is logged.
    EXPECT_EQ(Controller()->UserValuesCount(), 0u);
    EXPECT_FALSE(SaveController::IsDirty());
    EXPECT_EQ(log->Count(LogLevel::Warning) + log->Count(LogLevel::Error), 0);
}

// Upper is the definition whose GUID text is held in capitals. Text lookup compares characters, so
// its lower-case form misses, while a parsed Guid has no case and finds it.
TEST_F(SaveKeys, GuidTextMatchesTheDefinitionsTextExactlyWhileAGuidMatchesAnyCase) {
    const eng::Guid upper = G(ids::Upper);
    EXPECT_NE(SaveManager::GetPersistentVariableBase(ids::Upper), nullptr);
    EXPECT_EQ(SaveManager::GetPersistentVariableBase(upper.ToString()), nullptr);   // lowercase text
    EXPECT_EQ(SaveManager::GetPersistentVariableBase(upper), SaveManager::GetPersistentVariableBase(ids::Upper));
    EXPECT_EQ(SaveManager::GetPersistentVariableBase("User:Days"), SaveManager::GetPersistentVariableBase(G(ids::Days)));
    // A definition that names no collection is still reached by its GUID.
    EXPECT_NE(SaveManager::GetPersistentVariableBase(G(ids::Orphan)), nullptr);
    // The pair form goes by way of a collection, so a definition that belongs to none cannot be
    // found by name, although its GUID works.
    EXPECT_EQ(SaveManager::GetPersistentVariableBase("Nowhere", "Orphan"), nullptr);
    EXPECT_TRUE(SaveManager::ExistCollection("User"));
    EXPECT_FALSE(SaveManager::ExistCollection("user"));
    // Stored entries always carry the lowercase text.
    SaveManager::SetPersistentVariable(upper, 3);
    // Stored() reads PlayerPrefs rather than the controller, so the entries have to be serialized
    // before the text can be searched.
    SaveManager::Serialize();
    EXPECT_NE(Stored().find(upper.ToString()), std::string::npos);
}

// ---- typed reads --------------------------------------------------------------------------------

using SaveTypedRead = SaveTest;

// The order of preference is stored value, then definition's default, then caller's default. For
// Days that is 8 once written, 7 before that, and never the caller's 5. The flag is true while the
// answer comes from a default, and saved() changes with the first write.
TEST_F(SaveTypedRead, TheDefinitionsDefaultWinsOverTheCallersUntilSomethingIsStored) {
    bool def = false;
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days), &def, 5), 7);
    EXPECT_TRUE(def);
    EXPECT_FALSE(SaveManager::GetPersistentVariableBase(G(ids::Days))->saved());
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 8);
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days), &def, 5), 8);
    EXPECT_FALSE(def);
    EXPECT_TRUE(SaveManager::GetPersistentVariableBase(G(ids::Days))->saved());
    EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>("User", "Name", &def, "x"), "Nobody");
    EXPECT_EQ(SaveManager::GetPersistentVariable<eng::DateTime>(G(ids::Date)), eng::DateTime(2020, 1, 2, 3, 4, 5));
    EXPECT_EQ(SaveManager::GetPersistentVariable<double>(G(ids::Ratio)), 0.5);
    EXPECT_EQ(SaveManager::GetPersistentVariable<float>(G(ids::Volume)), 0.75f);
    // The caller passes true, so a false answer can only come from the definition's own default.
    EXPECT_FALSE(SaveManager::GetPersistentVariable<bool>(G(ids::Flag), true));
}

// One row of the read table. The check is a function and not an expected value because the rows
// read different types, and it must run after the text has been planted.
struct ReadCase {
    const char* what;
    const char* id;
    std::string stored;
    std::function<bool()> check;
};

// The parameter is an index into ReadCases(), so adding a row needs no change to the suite.
class SaveTextReading : public SaveTest, public ::testing::WithParamInterface<int> {};

// Also called while gtest registers the tests, before any SetUp has run, to count and name the
// rows. Building the table must therefore not touch the save system; the lambdas that do are run
// from the test body.
std::vector<ReadCase> ReadCases() {
    using SM = SaveManager;
    // Blanks around numbers and booleans are dropped but kept in a String. A comma counts as a
    // thousands separator, so "1,000.5" is 1000.5. The fraction of a second has seven digits, so
    // .1000000 is 100 milliseconds. Empty text for a record is a valid empty record, not a
    // failure.
    return {
        {"int with blanks around", ids::Days, " 12 ", [] { return SM::GetPersistentVariable<int32_t>(G(ids::Days)) == 12; }},
        {"int with a plus sign", ids::Days, "+5", [] { return SM::GetPersistentVariable<int32_t>(G(ids::Days)) == 5; }},
        {"smallest int", ids::Days, "-2147483648", [] { return SM::GetPersistentVariable<int32_t>(G(ids::Days)) == INT32_MIN; }},
        {"int read as double", ids::Days, "12", [] { return SM::GetPersistentVariable<double>(G(ids::Days)) == 12.0; }},
        {"float with a thousands separator", ids::Volume, "1,000.5", [] { return SM::GetPersistentVariable<float>(G(ids::Volume)) == 1000.5f; }},
        {"float with an exponent", ids::Volume, "2.5e3", [] { return SM::GetPersistentVariable<float>(G(ids::Volume)) == 2500.f; }},
        {"negative infinity", ids::Volume, "-Infinity", [] { return SM::GetPersistentVariable<float>(G(ids::Volume)) == -INFINITY; }},
        {"not a number", ids::Ratio, "NaN", [] { return std::isnan(SM::GetPersistentVariable<double>(G(ids::Ratio))); }},
        {"true with blanks", ids::Flag, "  true ", [] { return SM::GetPersistentVariable<bool>(G(ids::Flag)); }},
        {"capital false", ids::Flag, "FALSE", [] { return !SM::GetPersistentVariable<bool>(G(ids::Flag), true); }},
        {"date and time", ids::Date, "2024-05-06 07:08:09.1000000",
         [] { return SM::GetPersistentVariable<eng::DateTime>(G(ids::Date)) == eng::DateTime(2024, 5, 6, 7, 8, 9, 100); }},
        {"date alone", ids::Date, "2024-05-06",
         [] { return SM::GetPersistentVariable<eng::DateTime>(G(ids::Date)) == eng::DateTime(2024, 5, 6); }},
        {"text kept as is", ids::Name, " as is ", [] { return SM::GetPersistentVariable<std::string>(G(ids::Name)) == " as is "; }},
        {"record", ids::Quest, "{\"id\":\"a\",\"count\":2}",
         [] { return SM::GetPersistentVariable<Record>(G(ids::Quest)) == Record{"a", 2}; }},
        {"empty record text", ids::Quest, "", [] { return SM::GetPersistentVariable<Record>(G(ids::Quest)) == Record{}; }},
    };
}

TEST_P(SaveTextReading, ReadsTheDefaultTextForms) {
    // Taken as a copy, since the vector returned by ReadCases() is gone at the end of this
    // statement.
    const ReadCase c = ReadCases()[GetParam()];
    // Writing through the controller stores the text as given, without the conversion a typed
    // write would apply.
    Controller()->SetVariableValue(G(c.id), c.stored);
    EXPECT_TRUE(c.check()) << "stored \"" << c.stored << "\"";
    // Needed beside the check, because a fallback can give the same answer: the empty record row
    // expects Record{}, which is also what an unreadable record yields.
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
// Range excludes its upper end, so the indexes run from 0 to the last row. The test names come
// from the row's description, and gtest needs them to be distinct within the suite.
INSTANTIATE_TEST_SUITE_P(Table, SaveTextReading, ::testing::Range(0, static_cast<int>(ReadCases().size())),
                         [](const ::testing::TestParamInfo<int>& info) { return eng::test::CaseName(ReadCases()[info.param].what); });

TEST_F(SaveTypedRead, AStoredTextThatDoesNotConvertAnswersTheDefinitionsDefaultAndLogs) {
    struct Case {
        const char* id;
        const char* stored;
        std::function<bool()> check;
    };
    // The caller's defaults differ from the expected answers: Days must give 7, not 5, and Flag
    // must give false, not true. Quest read as a number gives 0 instead of the caller's 4, because
    // its definition has no number to offer and the empty value is used. Keep the Name row last:
    // the log is cleared before each case, so the search for record text after the loop sees this
    // row's entries.
    const std::vector<Case> cases = {
        {ids::Days, "abc", [] { return SaveManager::GetPersistentVariable<int32_t>(G(ids::Days), 5) == 7; }},
        {ids::Days, "1.5", [] { return SaveManager::GetPersistentVariable<int32_t>(G(ids::Days), 5) == 7; }},
        {ids::Flag, "yes", [] { return !SaveManager::GetPersistentVariable<bool>(G(ids::Flag), true); }},
        {ids::Ratio, "0,5e", [] { return SaveManager::GetPersistentVariable<double>(G(ids::Ratio)) == 0.5; }},
        {ids::Date, "tomorrow",
         [] { return SaveManager::GetPersistentVariable<eng::DateTime>(G(ids::Date)) == eng::DateTime(2020, 1, 2, 3, 4, 5); }},
        {ids::Quest, "{broken", [] { return SaveManager::GetPersistentVariable<Record>(G(ids::Quest)) == Record{}; }},
        // A record variable read as a number, a text variable read as a record.
        {ids::Quest, "5", [] { return SaveManager::GetPersistentVariable<int32_t>(G(ids::Quest), 4) == 0; }},
        {ids::Name, "{\"id\":\"a\"}", [] { return SaveManager::GetPersistentVariable<Record>(G(ids::Name)) == Record{}; }},
    };
    for (const Case& c : cases) {
        log->Clear();
        Controller()->SetVariableValue(G(c.id), c.stored);
        EXPECT_TRUE(c.check()) << c.stored;
        EXPECT_GE(log->Count(LogLevel::Error, "does not read as"), 1) << c.stored;
    }
    // Never the stored text itself in the log: it may be a record holding account ids.
    for (const eng::LogEntry& e : log->Entries()) EXPECT_EQ(e.text.find("{\"id\""), std::string::npos);
    // The answer came from no stored text.
    bool def = false;
    Controller()->SetVariableValue(G(ids::Days), "abc");
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days), &def), 7);
    // The flag tells where the answer came from, not whether an entry exists: Days does have one
    // here, holding "abc".
    EXPECT_TRUE(def);
}

// Broken has the default "oops" and nothing stored. Once a definition is found, the caller's 5 is
// not used even if its default is unreadable; the type's empty value, 0, is returned.
TEST_F(SaveTypedRead, ADefaultTextThatDoesNotConvertGivesTheEmptyValue) {
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Broken), 5), 0);
    // Counted before GetDefaultValue is called below, so that whatever that call logs stays out of
    // the count.
    EXPECT_EQ(log->Count(LogLevel::Error, "The default value of User:Broken does not read as Int"), 1);
    EXPECT_EQ(SaveManager::GetPersistentVariableBase(G(ids::Broken))->GetDefaultValue<int32_t>(), 0);
}

// ---- typed writes and conversions of a mismatched write ----------------------------------------

struct WriteCase {
    // One row of the write table. The two flags tell the outcomes apart: neither with a stored
    // text is a matching type, a warning alone is a converted value, both together are a failed
    // conversion, and neither with nothing stored is a record that met a non-record, or the
    // reverse.
    const char* what;
    const char* id;
    std::function<void()> write;
    // Compared with the stored text after the write, and also decides whether the save is expected
    // to be dirty.
    std::optional<std::string> stored;   // nothing: nothing written
    bool warning;                        // "The type dont match in "
    bool error;                          // "Invalid Cast in ...!!!"
};

// Fractions round to the nearest whole number and halves go to the even one: 1.5 and 2.5 both give
// 2, -2.5 gives -2 and 3.7 gives 4. A value an Int cannot hold, such as 3e9 or NaN, is refused
// rather than clamped, whereas 1e39 written to a Float is stored as Infinity.
std::vector<WriteCase> WriteCases() {
    using SM = SaveManager;
    // The lambdas capture this by value because they are called after the function has returned.
    const eng::DateTime date(2024, 1, 2, 3, 4, 5);
    // Expected texts show the target type's precision. A Float keeps seven digits, so 16777217
    // becomes 1.677722E+07. A Double keeps fifteen, so 0.1f, once widened, shows its real value
    // 0.100000001490116 instead of 0.1. Booleans are written as True and False, or as 1 when
    // stored in a number.
    return {
        {"int to Int", ids::Days, [] { SM::SetPersistentVariable<int32_t>(G(ids::Days), -3); }, "-3", false, false},
        {"float 1.5 to Int", ids::Days, [] { SM::SetPersistentVariable<float>(G(ids::Days), 1.5f); }, "2", true, false},
        {"float 2.5 to Int", ids::Days, [] { SM::SetPersistentVariable<float>(G(ids::Days), 2.5f); }, "2", true, false},
        {"float -2.5 to Int", ids::Days, [] { SM::SetPersistentVariable<float>(G(ids::Days), -2.5f); }, "-2", true, false},
        {"double 3.7 to Int", ids::Days, [] { SM::SetPersistentVariable<double>(G(ids::Days), 3.7); }, "4", true, false},
        {"float beyond Int", ids::Days, [] { SM::SetPersistentVariable<float>(G(ids::Days), 3e9f); }, std::nullopt, true, true},
        {"double NaN to Int", ids::Days, [] { SM::SetPersistentVariable<double>(G(ids::Days), NAN); }, std::nullopt, true, true},
        {"bool to Int", ids::Days, [] { SM::SetPersistentVariable<bool>(G(ids::Days), true); }, "1", true, false},
        {"date to Int", ids::Days, [date] { SM::SetPersistentVariable(G(ids::Days), date); }, std::nullopt, true, true},
        {"text to Int", ids::Days, [] { SM::SetPersistentVariable(G(ids::Days), " 42 "); }, "42", true, false},
        {"unreadable text to Int", ids::Days, [] { SM::SetPersistentVariable(G(ids::Days), "abc"); }, std::nullopt, true, true},
        {"int 1 to Bool", ids::Flag, [] { SM::SetPersistentVariable<int32_t>(G(ids::Flag), 1); }, "True", true, false},
        {"double 0 to Bool", ids::Flag, [] { SM::SetPersistentVariable<double>(G(ids::Flag), 0.0); }, "False", true, false},
        {"text to Bool", ids::Flag, [] { SM::SetPersistentVariable(G(ids::Flag), "TRUE"); }, "True", true, false},
        {"int to Float", ids::Volume, [] { SM::SetPersistentVariable<int32_t>(G(ids::Volume), 16777217); }, "1.677722E+07", true, false},
        {"double to Float", ids::Volume, [] { SM::SetPersistentVariable<double>(G(ids::Volume), 0.1); }, "0.1", true, false},
        {"double beyond Float", ids::Volume, [] { SM::SetPersistentVariable<double>(G(ids::Volume), 1e39); }, "Infinity", true, false},
        {"text with separators to Float", ids::Volume, [] { SM::SetPersistentVariable(G(ids::Volume), "1,234.5"); }, "1234.5", true, false},
        {"float widened to Double", ids::Ratio, [] { SM::SetPersistentVariable<float>(G(ids::Ratio), 0.1f); }, "0.100000001490116", true, false},
        {"bool to Double", ids::Ratio, [] { SM::SetPersistentVariable<bool>(G(ids::Ratio), true); }, "1", true, false},
        {"int to String", ids::Name, [] { SM::SetPersistentVariable<int32_t>(G(ids::Name), 5); }, "5", true, false},
        {"float to String", ids::Name, [] { SM::SetPersistentVariable<float>(G(ids::Name), 1e-5f); }, "1E-05", true, false},
        {"bool to String", ids::Name, [] { SM::SetPersistentVariable<bool>(G(ids::Name), false); }, "False", true, false},
        {"date to String", ids::Name, [date] { SM::SetPersistentVariable(G(ids::Name), date); }, "2024-01-02 03:04:05.0000000", true, false},
        {"text to DateTime", ids::Date, [] { SM::SetPersistentVariable(G(ids::Date), "2024-05-06 07:08:09"); }, "2024-05-06 07:08:09.0000000", true, false},
        {"unreadable text to DateTime", ids::Date, [] { SM::SetPersistentVariable(G(ids::Date), "x"); }, std::nullopt, true, true},
        {"int to DateTime", ids::Date, [] { SM::SetPersistentVariable<int32_t>(G(ids::Date), 5); }, std::nullopt, true, true},
        {"bool to DateTime", ids::Date, [] { SM::SetPersistentVariable<bool>(G(ids::Date), true); }, std::nullopt, true, true},
        {"record to String", ids::Name, [] { SM::SetPersistentVariable(G(ids::Name), Record{"a", 1}); }, std::nullopt, false, false},
        {"int to record", ids::Quest, [] { SM::SetPersistentVariable<int32_t>(G(ids::Quest), 1); }, std::nullopt, false, false},
        {"record to record", ids::Quest, [] { SM::SetPersistentVariable(G(ids::Quest), Record{"a", 1}); },
         "{\"id\":\"a\",\"count\":1}", false, false},
    };
}

class SaveMismatchedWrite : public SaveTest, public ::testing::WithParamInterface<int> {};

TEST_P(SaveMismatchedWrite, ConvertsOrRefusesAsTheTableSays) {
    const WriteCase c = WriteCases()[GetParam()];
    // Looked up for its name, which is part of both log messages; the assertion comes first
    // because the pointer is dereferenced further down.
    const VariableBase* definition = SaveManager::GetPersistentVariableBase(G(c.id));
    ASSERT_NE(definition, nullptr);
    c.write();
    EXPECT_EQ(StoredValue(c.id), c.stored) << c.what;
    // A refused write must leave the save unmarked. The flag is static, so one left set by an
    // earlier test would break the rows that store nothing.
    EXPECT_EQ(SaveController::IsDirty(), c.stored.has_value()) << c.what;
    EXPECT_EQ(log->Count(LogLevel::Warning, "The type dont match in " + definition->nameVariable), c.warning ? 1 : 0) << c.what;
    EXPECT_EQ(log->Count(LogLevel::Error, "Invalid Cast in " + definition->nameVariable + "!!!"), c.error ? 1 : 0) << c.what;
}
INSTANTIATE_TEST_SUITE_P(Table, SaveMismatchedWrite, ::testing::Range(0, static_cast<int>(WriteCases().size())),
                         [](const ::testing::TestParamInfo<int>& info) { return eng::test::CaseName(WriteCases()[info.param].what); });

using SaveTypedWrite = SaveTest;

// The handler reads the value back from the variable, so each recorded text proves the store was
// already updated when the event fired. Writing 3 twice gives two events, as equal values are not
// filtered out, and 4.4 is recorded as "4", after conversion.
TEST_F(SaveTypedWrite, EveryStoringWriteRaisesTheChangeEventOnceAfterTheStoreHoldsIt) {
    VariableBase* days = SaveManager::GetPersistentVariableBase(G(ids::Days));
    std::vector<std::string> seen;
    days->ChangeVariableEvent.Add([&] { seen.push_back(days->Value()); });
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 3);
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 3);
    SaveManager::SetPersistentVariable<float>(G(ids::Days), 4.4f);
    SaveManager::SetPersistentVariable(G(ids::Days), eng::DateTime());   // refused: no event
    // The text overload stores what it is given without checking it against Int, and it raises the
    // event like a typed write.
    days->Value("raw");
    Controller()->SetVariableValue(G(ids::Days), "direct");            // the editor's path: no event
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "3", "4", "raw"}));
}

// A text wrapped as a record is stored as a record is, in the form saves hold today.
TEST_F(SaveTypedWrite, AWrappedTextIsStoredAsItsOneMemberRecord) {
    // The quotes inside the text are escaped once here, as the record is turned into JSON.
    SaveManager::SetPersistentVariable(G(ids::Quest), genericClass{"say \"hi\""});
    EXPECT_EQ(StoredValue(ids::Quest), "{\"value\":\"say \\\"hi\\\"\"}");
    EXPECT_EQ(SaveManager::GetPersistentVariable<genericClass>(G(ids::Quest)), genericClass{"say \"hi\""});
    // Saving puts the record's JSON inside another JSON string, which escapes it a second time: an
    // inner quote that had one backslash now has three.
    SaveManager::Serialize();
    EXPECT_NE(Stored().find("{\"value\":\"{\\\"value\\\":\\\"say \\\\\\\"hi\\\\\\\"\\\"}\""), std::string::npos)
        << Stored();
}

// ---- handles -----------------------------------------------------------------------------------

using SaveHandles = SaveTest;

TEST_F(SaveHandles, AHandleReadsAndWritesThroughItsDefinition) {
    // The handle is const and can still write, because the value lives in the store and not in the
    // handle.
    const PersistentVariable<int32_t> days(ids::Days, "User", "Days", 5);
    EXPECT_EQ(days.Value(), 7);   // the definition's default, not the handle's
    days.Value(11);
    EXPECT_EQ(days.Value(), 11);
    EXPECT_EQ(days.ToString(), "11");
    EXPECT_EQ(days.Body(), SaveManager::GetPersistentVariableBase(G(ids::Days)));
    EXPECT_EQ(days.IdVariable(), G(ids::Days));
    EXPECT_EQ(days.Collection(), "User");
    EXPECT_EQ(days.Name(), "Days");

    // Built without the default of 5, and still equal to the first handle.
    const PersistentVariable<int32_t> sameVariable(ids::Days, "User", "Days");
    EXPECT_TRUE(days.Equals(sameVariable));
    EXPECT_TRUE(days.Equals(11));
    EXPECT_FALSE(days.Equals(12));
    // 11.0 has the same numeric value but is a double, and the comparison requires the handle's
    // own type.
    EXPECT_FALSE(days.Equals(11.0));   // another type
    // The hash follows the current value, so it changes with a write. A handle used as a key in a
    // hashed container would be lost there once its variable is written.
    EXPECT_EQ(days.GetHashCode(), std::hash<int32_t>()(11));

    const PersistentVariable<Record> quest(ids::Quest, "User", "Quest");
    EXPECT_EQ(quest.Value(), Record{});
    quest.Value(Record{"q", 2});
    EXPECT_EQ(quest.Value(), (Record{"q", 2}));
    // For a record the text is its JSON, the same form that is stored.
    EXPECT_EQ(quest.ToString(), "{\"id\":\"q\",\"count\":2}");
}

// With no definition the handle's own default is the last resort for Value(), but ToString() gives
// empty text and not "fallback".
TEST_F(SaveHandles, AHandleWithoutDefinitionAnswersItsDefaultAndIgnoresWrites) {
    const PersistentVariable<std::string> missing(ids::Unknown, "User", "Gone", "fallback");
    EXPECT_EQ(missing.Value(), "fallback");
    missing.Value("x");
    EXPECT_EQ(missing.Value(), "fallback");
    EXPECT_EQ(missing.Body(), nullptr);
    EXPECT_EQ(missing.ToString(), "");
    EXPECT_EQ(Controller()->UserValuesCount(), 0u);

    const PersistentVariable<int32_t> bad("not a guid", "User", "Bad", 3);
    // Checked before any read or write, so the error must come from building the handle. After
    // that it behaves like a handle whose definition is missing.
    EXPECT_EQ(log->Count(LogLevel::Error, "User:Bad has no valid GUID"), 1);
    bad.Value(4);
    EXPECT_EQ(bad.Value(), 3);
    EXPECT_EQ(Controller()->UserValuesCount(), 0u);
}

// ---- searches over the definitions --------------------------------------------------------------

using SaveSearch = SaveTest;

TEST_F(SaveSearch, AllKeysFollowCollectionAndMemberOrderAndTheTypeFilter) {
    const auto all = SaveManager::GetAllVariablesKeys();
    // Nine in User, two in Settings and two in DataStore.
    ASSERT_EQ(all.size(), 13u);   // the orphan belongs to no collection
    EXPECT_EQ(all.front(), (std::pair<std::string, std::string>{"User:Days", ids::Days}));
    EXPECT_EQ(all[8].first, "User:Upper");
    // The list gives the GUID in lower case even where the definition holds it in capitals.
    EXPECT_EQ(all[8].second, G(ids::Upper).ToString());
    EXPECT_EQ(all.back().first, "DataStore:Count");
    const auto ints = SaveManager::GetAllVariablesKeys(std::type_index(typeid(int32_t)));
    std::vector<std::string> names;
    for (const auto& [pair, id] : ints) names.push_back(pair);
    EXPECT_EQ(names, (std::vector<std::string>{"User:Days", "User:Broken", "User:Upper", "DataStore:Count"}));
    // Record variables count as text.
    const auto texts = SaveManager::GetAllVariablesKeys(std::type_index(typeid(std::string)));
    // These are Name and Slot, which are String, and Quest, which is a record.
    EXPECT_EQ(texts.size(), 3u);
}

// Case is ignored, and results keep the order of collections and members. Text without a colon is
// tried against both the collection name and the variable name; text with one is split, and each
// side is tried against its own part.
TEST_F(SaveSearch, MatchWithFollowsTheCheatToolsRules) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SaveManager::GetPersistentVariableMatchWith("user:"),
              (V{"User:Days", "User:Name", "User:Date", "User:Flag", "User:Ratio", "User:Volume", "User:Quest",
                 "User:Broken", "User:Upper"}));
    // Both DataStore entries are here because of their collection's name; neither Slot nor Count
    // contains "da".
    EXPECT_EQ(SaveManager::GetPersistentVariableMatchWith("da"),
              (V{"User:Days", "User:Date", "Settings:Daylight", "DataStore:Slot", "DataStore:Count"}));
    // With true the text must start a name, with false it may stand anywhere in it. That is why
    // "ay" finds nothing here but finds Days and Daylight in the next call.
    EXPECT_EQ(SaveManager::GetPersistentVariableMatchWith("ay", true), (V{}));
    EXPECT_EQ(SaveManager::GetPersistentVariableMatchWith("ay", false), (V{"User:Days", "Settings:Daylight"}));
    EXPECT_EQ(SaveManager::GetPersistentVariableMatchWith("USER:d"), (V{"User:Days", "User:Date"}));
    // Days, Name and others contain an "a", but no name in User starts with one.
    EXPECT_EQ(SaveManager::GetPersistentVariableMatchWith("user:a", true), (V{}));
    EXPECT_EQ(SaveManager::GetPersistentVariableMatchWith("da", false, std::type_index(typeid(bool))),
              (V{"Settings:Daylight"}));
    // Quest passes the text filter because records count as text here too.
    EXPECT_EQ(SaveManager::GetPersistentVariableMatchWith("ue", false, std::type_index(typeid(std::string))),
              (V{"User:Quest"}));
}

}  // namespace
}  // namespace bm::test
