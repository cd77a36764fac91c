/*
 * Checks the keys record, the merge that completes it from the built-in set, and the source text
 * made from it. A record holds two parallel lists: the namespace at a position owns the variable
 * table at the same position, so the tests edit both lists together. UpdateJSON is called on a
 * default-built record, fills the passed record in place and returns its JSON text; ClassesText
 * and AppKeysText then turn that record into the generated texts. The first tests work in memory,
 * later ones compare with golden files and the tree's own files, and the KeysFileRun tests do a
 * whole run on copies in a folder of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "devtools/samples/keysfile/KeysFileGenerator.h"
#include "devtools/samples/keysfile/VarCheckerData.h"
#include "framework/tools/GeneratedKeysFile.h"
#include "framework/tools/KeysFile.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/CaseNames.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::KeysFileGenerator;
using bm::VarCheckerData;
using bm::VarCheckerDataMember;

const std::filesystem::path kFixtures = std::filesystem::path(BM_TEST_FIXTURES_DIR) / "keysfile";
// The parent of the data folder, so that "data/VarCheckerData.json" and the paths from InTree are
// resolved from the root of the tree.
const std::filesystem::path kTree = std::filesystem::path(BM_TEST_DATA_DIR).parent_path();

// Parses a record and reports the parser's reason on failure. It uses EXPECT because ASSERT cannot
// be used in a function that returns a value; after a failure the test goes on with the built-in
// record instead of reading an empty optional.
VarCheckerData Read(const std::string& text) {
    std::string why;
    std::optional<VarCheckerData> record = VarCheckerData::FromJson(text, &why);
    EXPECT_TRUE(record) << why;
    return record ? *record : VarCheckerData();
}

// A stored record without the attribution namespace and with one namespace of its own.
VarCheckerData WithoutAttribution() {
    VarCheckerData record;
    // Position 3 is AdjustKeys in the built-in order. Name and table are erased together, or the
    // pairs behind them would shift apart. The added "Languages" then takes position 3 itself,
    // which is what makes the later insertion visible.
    record.Namespace.erase(record.Namespace.begin() + 3);
    record.Class.erase(record.Class.begin() + 3);
    record.Namespace.push_back("Languages");
    record.Class.emplace_back(std::vector<std::string>{"MainFont"}, std::vector<std::string>{"Relay"});
    return record;
}

TEST(KeysRecordMerge, AMissingAttributionNamespaceIsInsertedAtPosition3WithIts28Defaults) {
    VarCheckerData record = WithoutAttribution();
    // The default-built record on the left supplies the defaults; the argument is the one that
    // changes. AdjustKeys goes back in at 3 and pushes "Languages" to 4 along with its table.
    VarCheckerData().UpdateJSON(record);
    ASSERT_EQ(record.Namespace, (std::vector<std::string>{"", "RirezUrurizedi", "Firebase", "AdjustKeys", "Languages"}));
    const VarCheckerDataMember& attribution = record.Class[3];
    // An ASSERT, as the lines below index up to 27 and would read past the end of a shorter table.
    ASSERT_EQ(attribution.Variable.size(), 28u);
    EXPECT_EQ(attribution.Variable.front(), "Token_Android");
    EXPECT_EQ(attribution.Variable.back(), "Subscription_Purchase_IOS");
    EXPECT_EQ(attribution.Value[0], "xxxxxxxxxxxx");
    EXPECT_EQ(attribution.Value[1], "xxxxxxxxxxxx");
    for (size_t i = 2; i < 28; ++i) EXPECT_EQ(attribution.Value[i], "xxxxxx") << attribution.Variable[i];
    EXPECT_EQ(record.Class[4].Variable, std::vector<std::string>{"MainFont"});   // its own stays
}

TEST(KeysRecordMerge, AFullRecordComesBackUnchanged) {
    const std::string stored = eng::test::ReadFile(kTree / "data" / "VarCheckerData.json");
    VarCheckerData record = Read(stored);
    // Compared as text, so key order and layout of the written JSON count too, not just the
    // values.
    EXPECT_EQ(VarCheckerData().UpdateJSON(record), stored);
}

TEST(KeysRecordMerge, AMissingVariableGoesToItsPlaceWithItsDefaultAndStoredValuesStay) {
    VarCheckerData record;
    // Three kinds of difference in one table: a built-in variable is gone, a stored value differs
    // from its default, and a variable of the record's own is added. The merge may repair the
    // first but has to leave the other two alone. The removed name stood at index 2, so it must
    // come back there and not at the end.
    record.Class[1].RemoveVariable("Ironsource_IOSNormal");
    record.Class[1].Value[0] = "Tuftling";
    record.Class[1].AddVariable("CheatsPublicKey", "key");
    VarCheckerData().UpdateJSON(record);
    EXPECT_EQ(record.Class[1].Variable[2], "Ironsource_IOSNormal");
    EXPECT_EQ(record.Class[1].Value[2], "c1e07b94");
    EXPECT_EQ(record.Class[1].Value[0], "Tuftling");
    EXPECT_EQ(record.GetStativVar("RirezUrurizedi", "CheatsPublicKey"), "key");
}

// Mended: a namespace is found by its name, so a record whose namespaces stand in another order gets
// each missing variable in its own namespace, not in whichever sits at the built-in position.
TEST(KeysRecordMerge, NamespacesAreMatchedByNameNotByPosition) {
    VarCheckerData record;
    // Names and tables are swapped alike, so the record stays valid and differs from the built-in
    // set in order alone.
    std::swap(record.Namespace[1], record.Namespace[2]);
    std::swap(record.Class[1], record.Class[2]);
    record.Class[1].RemoveVariable("GoogleWebClientId");   // Firebase, now at position 1
    // Matching by position would hold the table at 1 against RirezUrurizedi's defaults. The stored
    // order also has to survive the merge: Firebase is still expected at 1 afterwards.
    VarCheckerData().UpdateJSON(record);
    EXPECT_EQ(record.Namespace[1], "Firebase");
    EXPECT_EQ(record.Class[1].Variable, (std::vector<std::string>{"FirebaseURL", "GoogleWebClientId"}));
    EXPECT_EQ(record.Class[2].Variable.size(), 11u);   // RirezUrurizedi got nothing of Firebase's
    EXPECT_FALSE(record.GetStativVar("RirezUrurizedi", "GoogleWebClientId"));
}

TEST(KeysRecordMembers, AddAndRemoveKeepNamesAndValuesPaired) {
    VarCheckerDataMember member(VarCheckerData::Table{{"A", "B"}, {"1"}});
    EXPECT_EQ(member.Value, (std::vector<std::string>{"1", ""}));   // a missing value is empty
    // A name already present is ignored and keeps its value: "A" stays "1" and does not become
    // "again". An empty name is ignored as well.
    member.AddVariable("A", "again");
    member.AddVariable("", "x");
    member.AddVariable("C", "3");
    EXPECT_EQ(member.Variable, (std::vector<std::string>{"A", "B", "C"}));
    member.RemoveVariable("B");
    // An index past the end and an unknown name both leave the member as it is. The final lists
    // show that removing "B" also took the empty value at the same index, leaving "3" paired with
    // "C".
    member.RemoveVariable(7);
    member.RemoveVariable("Z");
    EXPECT_EQ(member.Variable, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(member.Value, (std::vector<std::string>{"1", "3"}));
}

TEST(KeysRecordQueries, TellBuiltInNamespacesVariablesAndDefaults) {
    // This record is not merged, so position 3 holds "Languages" where the built-in set has
    // AdjustKeys. Queries by position must therefore look at the name found there and not at the
    // number.
    VarCheckerData record = WithoutAttribution();
    int at = 0;
    EXPECT_TRUE(record.IsSystemCollection("Firebase", at));
    EXPECT_EQ(at, 2);
    EXPECT_FALSE(record.IsSystemCollection(3, at));   // "Languages" sits there
    // A failed lookup overwrites the position with -1, so the 2 from the call before does not
    // linger.
    EXPECT_EQ(at, -1);
    EXPECT_TRUE(record.IsSystemVar(1, 0));
    EXPECT_TRUE(record.IsSystemVar("RirezUrurizedi", "IDGame"));
    EXPECT_FALSE(record.IsSystemVar("Languages", 0));
    EXPECT_FALSE(record.IsSystemVar("Nowhere", "IDGame"));
    // A position past the last namespace answers false, like an unknown name.
    EXPECT_FALSE(record.IsSystemVar(9, "IDGame"));
    // Index 10 is the last of the 11 built-in variables of this namespace.
    EXPECT_EQ(record.DefaultValue("RirezUrurizedi", 10), "0");
    // The record does hold a value here, "Relay", but a default exists just for built-in
    // variables, so the result is empty.
    EXPECT_FALSE(record.DefaultValue("Languages", 0));
    EXPECT_EQ(record.GetStativVar("Languages", "MainFont"), "Relay");
    EXPECT_FALSE(record.GetStativVar("Languages", "Thai"));
}

std::string Generated(const VarCheckerData& record) { return KeysFileGenerator::ClassesText(record); }

TEST(KeysFileClasses, TheGlobalNamespaceHasNoBlockAndNoIndent) {
    VarCheckerData record;
    const std::string text = Generated(record);
    // Searching backwards from position 0 can match at the start alone, so this tests that the
    // text begins with the record's comment.
    EXPECT_EQ(text.rfind(record.comment, 0), 0u);
    // The global namespace has an empty name, so its struct starts in the first column and its
    // members have one tab. Inside a named namespace both move one tab further in.
    EXPECT_NE(text.find("\nstruct KeysFile\n{\n\tstatic constexpr const char* RateURL_IOS = "), std::string::npos);
    EXPECT_NE(text.find("\nnamespace Firebase\n{\n\tstruct KeysFile\n\t{\n\t\tstatic constexpr const char* FirebaseURL"),
              std::string::npos);
    // This text would appear if the empty name were written out as a block.
    EXPECT_EQ(text.find("namespace \n"), std::string::npos);
}

TEST(KeysFileClasses, AnEmptiedNamespaceIsLeftOut) {
    VarCheckerData record;
    record.Class[2].RemoveVariable("FirebaseURL");
    record.Class[2].RemoveVariable("GoogleWebClientId");
    const std::string text = Generated(record);
    // The search covers the whole text, so neither the block nor a leftover FirebaseURL may
    // remain. The check on AdjustKeys shows that skipping one namespace does not end the output.
    EXPECT_EQ(text.find("Firebase"), std::string::npos);
    EXPECT_NE(text.find("namespace AdjustKeys"), std::string::npos);
}

// The raw value, and the characters expected between the quotes of the generated literal.
struct EscapeCase {
    std::string name, value, written;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's bytes.
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
class KeysFileEscaping : public ::testing::TestWithParam<EscapeCase> {};

// Mended: a value is written as a string literal's contents, so no value can end the literal or
// add source of its own.
TEST_P(KeysFileEscaping, EveryValueIsWrittenEscaped) {
    VarCheckerData record;
    record.Class[0] = VarCheckerDataMember({"Text"}, {GetParam().value});
    // The pattern includes the closing quote and semicolon, so extra characters after the expected
    // contents fail the test.
    EXPECT_NE(Generated(record).find("static constexpr const char* Text = \"" + GetParam().written + "\";"),
              std::string::npos);
}

// Byte 1 followed by "7" must be written as \001 and then 7: an octal escape ends after three
// digits, while a hexadecimal one would take the 7 in as well. For the same reason the literals
// here are split after \xB1 and \x01, so that the next character is not read as part of the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Values, KeysFileEscaping,
    ::testing::Values(EscapeCase{"quote and backslash", "say \"hi\" \\o/", "say \\\"hi\\\" \\\\o/"},
                      EscapeCase{"closing the literal", "\"; int x = 1; //", "\\\"; int x = 1; //"},
                      EscapeCase{"line breaks and tab", "a\nb\r\tc", "a\\nb\\r\\tc"},
                      EscapeCase{"control byte then digit", std::string("x\x01") + "7", "x\\0017"},
                      EscapeCase{"non-ASCII kept", "Ca\xC3\xB1" "a", "Ca\xC3\xB1" "a"}),
    [](const auto& info) { return eng::test::CaseName(info.param.name); });

TEST(KeysFileClasses, TheOutputEqualsTheGoldenFileByteForByte) {
    VarCheckerData record = Read(eng::test::ReadFile(kFixtures / "record.json"));
    // The fixture goes through the merge first, so a change in the merge can show up in both
    // comparisons, as can a change in the writing.
    VarCheckerData().UpdateJSON(record);
    EXPECT_EQ(Generated(record), eng::test::ReadFile(kFixtures / "GeneratedKeysFile.golden"));
    EXPECT_EQ(KeysFileGenerator::AppKeysText(record), eng::test::ReadFile(kFixtures / "AppKeys.golden"));
}

TEST(KeysFileClasses, TheCompiledClassesHoldWhatTheGameReads) {
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    // The compiled constants are held against what the game's accessors return under this data
    // root. Wrapping a constant in std::string makes the comparison one of contents and not of
    // pointers.
    EXPECT_EQ(std::string(RirezUrurizedi::KeysFile::ProjectName), bm::KeysFile::ProjectName());
    EXPECT_EQ(std::string(RirezUrurizedi::KeysFile::DefaultShareText), bm::KeysFile::DefaultShareText());
    EXPECT_EQ(std::string(RirezUrurizedi::KeysFile::CheatsPublicKey), bm::KeysFile::CheatsPublicKey());
    EXPECT_EQ(std::string(AdjustKeys::KeysFile::Token_Android), "xxxxxxxxxxxx");
    EXPECT_EQ(std::string(AdjustKeys::KeysFile::Subscription_Purchase_IOS), "xxxxxx");
    EXPECT_EQ(std::string(::KeysFile::RateURL_IOS_China).rfind("https://", 0), 0u);
    EXPECT_NE(std::string(Languages::KeysFile::Japan), "");
}

// Reads the tree without writing to it. It fails when the record, the classes or the app keys were
// changed and the other files were not generated again.
TEST(KeysFileInTree, RunningTheGeneratorOnTheTreeRewritesNothing) {
    const KeysFileGenerator::Paths tree = KeysFileGenerator::InTree(kTree);
    VarCheckerData record = Read(eng::test::ReadFile(tree.record));
    EXPECT_EQ(VarCheckerData().UpdateJSON(record), eng::test::ReadFile(tree.record));
    EXPECT_EQ(KeysFileGenerator::ClassesText(record), eng::test::ReadFile(tree.classes));
    EXPECT_EQ(KeysFileGenerator::AppKeysText(record), eng::test::ReadFile(tree.appKeys));
}

// A copy of the tree's three files in a folder of its own.
class KeysFileRun : public ::testing::Test {
protected:
    void SetUp() override {
        paths = KeysFileGenerator::InTree(dir.path());
        const KeysFileGenerator::Paths tree = KeysFileGenerator::InTree(kTree);
        eng::test::WriteFile(paths.record, eng::test::ReadFile(tree.record));
        eng::test::WriteFile(paths.classes, eng::test::ReadFile(tree.classes));
        eng::test::WriteFile(paths.appKeys, eng::test::ReadFile(tree.appKeys));
    }
    // Empties both streams before the run, so the messages a test searches come from this run
    // alone. The result is the exit code, 0 or 1.
    int Run() {
        out.str("");
        err.str("");
        return KeysFileGenerator::Run(paths, out, err);
    }
    eng::test::TempDir dir{"bm-keysfile"};
    KeysFileGenerator::Paths paths;
    std::ostringstream out, err;
};

TEST_F(KeysFileRun, WritesTheThreeFilesFromTheRecord) {
    const std::string appKeys = eng::test::ReadFile(paths.appKeys);
    // One output is made stale and the other removed, so the run has to replace a file as well as
    // create one.
    eng::test::WriteFile(paths.appKeys, "{}");
    std::filesystem::remove(paths.classes);
    EXPECT_EQ(Run(), 0) << err.str();
    EXPECT_EQ(eng::test::ReadFile(paths.appKeys), appKeys);
    EXPECT_EQ(eng::test::ReadFile(paths.classes), eng::test::ReadFile(KeysFileGenerator::InTree(kTree).classes));
    EXPECT_NE(out.str().find("is up to date"), std::string::npos);   // the record itself
}

struct BrokenRecord {
    std::string name, text, reason;
};
void PrintTo(const BrokenRecord& c, std::ostream* os) { *os << c.name; }
// KeysFileRun already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class UnreadableRecord : public KeysFileRun, public ::testing::WithParamInterface<BrokenRecord> {};

TEST_P(UnreadableRecord, ExitsNonZeroWithAClearErrorAndKeepsTheOldFiles) {
    const std::string appKeys = eng::test::ReadFile(paths.appKeys);
    const std::string classes = eng::test::ReadFile(paths.classes);
    // This case is picked by its name and its text is not used: the file has to be absent, not
    // empty.
    if (GetParam().name == "missing") std::filesystem::remove(paths.record);
    else eng::test::WriteFile(paths.record, GetParam().text);
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(err.str().find(GetParam().reason), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("nothing was written"), std::string::npos);
    // Both outputs must keep their old contents, so the record has to be found bad before the
    // first write.
    EXPECT_EQ(eng::test::ReadFile(paths.appKeys), appKeys);
    EXPECT_EQ(eng::test::ReadFile(paths.classes), classes);
}

// The cases that parse break one rule at a time. "namespace twice" has two tables for its two
// names, so the counts agree and the repeated name is the one thing left to find. "A = 1; B" would
// end up as code in the generated struct if names were not checked.
INSTANTIATE_TEST_SUITE_P(
    Records, UnreadableRecord,
    ::testing::Values(BrokenRecord{"missing", "", "cannot read the keys record"},
                      BrokenRecord{"truncated", "{\"Namespace\": [\"\", \"Rirez", "the text is no JSON object"},
                      BrokenRecord{"counts differ", "{\"Namespace\": [\"\"], \"Class\": []}", "namespaces but"},
                      BrokenRecord{"names and values differ",
                                   "{\"Namespace\": [\"\"], \"Class\": [{\"Variable\": [\"A\"], \"Value\": []}]}",
                                   "different counts"},
                      BrokenRecord{"name is no identifier",
                                   "{\"Namespace\": [\"\"], \"Class\": [{\"Variable\": [\"A = 1; B\"], \"Value\": [\"\"]}]}",
                                   "is no identifier"},
                      BrokenRecord{"namespace twice",
                                   "{\"Namespace\": [\"X\", \"X\"], \"Class\": [{\"Variable\": [], \"Value\": []}, "
                                   "{\"Variable\": [], \"Value\": []}]}",
                                   "named twice"}),
    [](const auto& info) { return eng::test::CaseName(info.param.name); });

TEST_F(KeysFileRun, AFolderThatCannotBeWrittenFailsAndGoesNoFurther) {
    eng::test::WriteFile(paths.appKeys, "{}");   // stale: a run that went on would rewrite it
    // The file goes first because std::filesystem::remove deletes a folder only when it is empty.
    std::filesystem::remove(paths.classes);
    std::filesystem::remove(paths.classes.parent_path());   // the classes' folder is gone
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
    EXPECT_EQ(eng::test::ReadFile(paths.appKeys), "{}");
}

TEST(KeysRecordResource, IsTheShippedRecordReadOnce) {
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    const VarCheckerData& record = VarCheckerData::Instance();
    // Equal addresses show that the second call hands back the same object and does not load
    // another.
    EXPECT_EQ(&VarCheckerData::Instance(), &record);
    EXPECT_EQ(record.Namespace.back(), "Languages");
    EXPECT_EQ(record.GetStativVar("RirezUrurizedi", "ProjectName"), bm::KeysFile::ProjectName());
}

TEST(KeysRecordResource, AMissingRecordIsTheBuiltInSetWithAnError) {
    eng::test::TempDir empty{"bm-no-keys"};
    // Points at a folder without a record. In one process, a record loaded under another data root
    // must not be carried over into this test.
    eng::Resources::SetDataRoot(empty.path());
    // Capture starts before Instance is called, since the error is logged while the record is
    // loaded. Just one such entry is expected.
    auto log = eng::LogCapture::Start();
    const VarCheckerData& record = VarCheckerData::Instance();
    EXPECT_EQ(record.Namespace, (std::vector<std::string>{"", "RirezUrurizedi", "Firebase", "AdjustKeys"}));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "The keys record VarCheckerData cannot be read: it is missing"), 1);
    log->Stop();
}

}  // namespace
