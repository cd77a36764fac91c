/*
 * Checks how Localization turns a key into the text shown. Most tests run on the fixture's own
 * tables and follow a lookup through its stages: the selected language, the fallback, then the
 * replacing of placeholders by arguments, other texts, saved variables and globals. They compare
 * the result and often the captured log too, because a missing text and an unknown key differ in
 * their warnings. One test reads the shipped tables instead, and the last ones cover the line
 * breaker and the material pack, which need no data at all.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "framework/clock/LocalizedTextSource.h"
#include "framework/save/SaveManager.h"
#include "services/localization/Localization.h"
#include "tests/services/localization/LocalizationTestSupport.h"

namespace {

using bm::Localization;

class LocalizedTexts : public loctest::LocalizationWorld {};

TEST_F(LocalizedTexts, AnUnknownKeyShowsInBracketsWithoutAWarning) {
    EXPECT_EQ(Localization::Get("Nope"), "[Nope]");
    EXPECT_EQ(log->Count(eng::LogLevel::Warning), 0);
    EXPECT_FALSE(Localization::KeyExist("Nope"));
    EXPECT_TRUE(Localization::KeyExist("Hello"));
}

// Spanish has to be selected first: with the English device the text of Empty would be found
// directly and nothing would be logged. The numbers in the warning are language indices, 1 for
// Spanish and 0 for the fallback.
TEST_F(LocalizedTexts, AnEmptyTextFallsBackWithAWarning) {
    Localization::SelectLanguage("es");
    EXPECT_EQ(Localization::Get("Hello"), "Hola");
    EXPECT_EQ(Localization::Get("Empty"), "Only in English");
    EXPECT_EQ(log->Count(eng::LogLevel::Warning,
                         "Could not find key Empty for current language 1. Falling back to 0 with Only in English"),
              1);
    // Missing in both: the key in brackets, after the same warning.
    EXPECT_EQ(Localization::Get("Gone"), "[Gone]");
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Could not find key Gone"), 1);
    // Asked for the fallback only: no warning for a text the selected language has.
    EXPECT_EQ(Localization::Get("Hello", true), "Hello");
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Could not find key Hello"), 0);
}

struct ArgumentCase {
    const char* name;
    const char* key;
    std::vector<std::string> variables;
    const char* expected;
};
// googletest finds this overload by argument type and prints the case's name in its messages;
// without it the struct would appear as raw bytes.
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from `Test`, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second `Test` base.
class Arguments : public loctest::LocalizationWorld, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(Arguments, FillTheNumberedPlaceholders) {
    const ArgumentCase& c = GetParam();
    EXPECT_EQ(Localization::GetText(c.key, false, c.variables), c.expected);
}

// A missing argument shows in brackets only if another placeholder was resolved: Pair with just
// "a" gives "a [$2]". Arguments reach nested texts as well: Outer takes in Inner, whose `{%Hello}`
// becomes "Hello" and whose `{$1}` becomes "Ann". Gone exists with an empty text, so inside Blank
// it leaves nothing, whereas asking for it directly gives "[Gone]". The case names become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Arguments,
    ::testing::Values(ArgumentCase{"BothGiven", "Pair", {"a", "b"}, "a b"},
                      ArgumentCase{"SecondMissing", "Pair", {"a"}, "a [$2]"},
                      // No placeholder resolved: the text comes back as written, braces and all.
                      ArgumentCase{"NoneResolved", "Third", {"a"}, "{$3}"},
                      ArgumentCase{"NoVariables", "Pair", {}, "{$1} {$2}"},
                      ArgumentCase{"Nested", "Outer", {"Ann"}, "Say Hello to Ann"},
                      ArgumentCase{"EmptyTextRemovesItsPlaceholder", "Blank", {}, "xy"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each level is looked up in Spanish: "Di {%Inner}" becomes "Di {%Hello} a {$1}", then "Di Hola a
// Ana".
TEST_F(LocalizedTexts, NestedTextsResolveInTheSelectedLanguage) {
    Localization::SelectLanguage("es");
    EXPECT_EQ(Localization::Get("Outer", "Ana"), "Di Hola a Ana");
}

// A key met again while it is still being expanded is put in brackets, which ends the recursion.
// LoopA gives "a ", then LoopB's "b ", then stops at LoopA. The count of 2 is one warning per
// lookup, taken before the free text is tried.
TEST_F(LocalizedTexts, ATextThatContainsItselfEnds) {
    EXPECT_EQ(Localization::Get("Self"), "again [%Self]");
    EXPECT_EQ(Localization::Get("LoopA"), "a b [%LoopA]");
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "contains itself"), 2);
    // The same through substitution of a free text.
    EXPECT_EQ(Localization::SubstituteVariables("{%Self}", {}), "again [%Self]");
}

// Values are inserted once and not scanned again, so a player's name or a global that looks like a
// placeholder stays literal. In the last line the outer brackets belong to the text itself:
// `[{$Unset}]` becomes "[[$Unset]]".
TEST_F(LocalizedTexts, SubstitutedValuesAreShownAsTheyAre) {
    bm::SaveManager::SetPersistentVariable<std::string>("Player", "Name", "{$1}{%Hello}");
    bm::SaveManager::SetGlobalVar<std::string>("Mood", "{$Player:Name}");
    // A partner named after a placeholder is shown by that name, never expanded.
    EXPECT_EQ(Localization::Get("Partner", "{$User:Name}"), "{$User:Name} waves");
    EXPECT_EQ(Localization::Get("Partner", "{%Hello}"), "{%Hello} waves");
    EXPECT_EQ(Localization::Get("Saved"), "{$1}{%Hello} / {$1}{%Hello} / [$Player:Nope]");
    EXPECT_EQ(Localization::Get("Global"), "[{$Player:Name}] [[$Unset]]");
}

TEST_F(LocalizedTexts, SavedVariablesAndGlobalsFillTheirPlaceholders) {
    // Nothing has been stored yet, so both forms, by name and by id, give the declared default
    // "Pip". Nope is not declared and shows in brackets.
    EXPECT_EQ(Localization::Get("Saved"), "Pip / Pip / [$Player:Nope]");
    bm::SaveManager::SetGlobalVar<int32_t>("Mood", 3);
    EXPECT_EQ(Localization::Get("Global"), "[3] [[$Unset]]");
}

// An empty cell (Empty) and an unknown column (Sound) both come back as nullopt, so a caller can't
// tell them apart.
TEST_F(LocalizedTexts, ParametersAreReadByKeyAndName) {
    EXPECT_EQ(Localization::GetCommand("Hello", "Anim"), std::optional<std::string>("wave"));
    EXPECT_EQ(Localization::GetCommand("Empty", "Anim"), std::nullopt);
    EXPECT_EQ(Localization::GetCommand("Hello", "Sound"), std::nullopt);
    EXPECT_TRUE(Localization::CommandExist("Hello"));
    EXPECT_FALSE(Localization::CommandExist("Nope"));
}

TEST_F(LocalizedTexts, AFormatTakesItsArgumentsAndLeavesUnfilledSlots) {
    loctest::LocalizationWorld::WriteData({{"Score", "{0} of {1} ({2}) {{0}}", ""}});
    // The new table counts only once the loaded resources and the service built from them are
    // dropped, so both calls must come before the next lookup.
    eng::Resources::UnloadAll();
    Localization::ResetForTests();
    // Slots 0 and 1 are filled, slot 2 has no argument and stays as written, and the doubled
    // braces turn into single ones without being filled.
    EXPECT_EQ(Localization::GetFormat("Score", {"3", "5"}), "3 of 5 ({2}) {0}");
}

// Without the settings record Instance() is null, while the static lookups still answer. The error
// is expected once although three calls came before the count, so a failed load must not be logged
// again on each call.
TEST_F(LocalizedTexts, WithoutSettingsEveryKeyShowsInBrackets) {
    std::filesystem::remove(folder.path() / "data/Localization.json");
    eng::Resources::UnloadAll();
    EXPECT_EQ(Localization::Get("Hello"), "[Hello]");
    EXPECT_FALSE(Localization::KeyExist("Hello"));
    EXPECT_EQ(Localization::Instance(), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Could not load Localization Settings from Resources"), 1);
    EXPECT_EQ(Localization::SubstituteVariables("{%Hello}!", {}), "{%Hello}!");
    EXPECT_TRUE(log->Contains("No existe un archivo de configuracion de Lingrove!!!!!"));
}

TEST_F(LocalizedTexts, TheServiceIsTheSourceOfTheToolsTexts) {
    Localization::RegisterAsTextSource();
    EXPECT_EQ(bm::LocalizedTextSource::Text("Hello"), "Hello");
    Localization::SelectLanguage("es");
    EXPECT_EQ(bm::LocalizedTextSource::Text("Hello"), "Hola");
    EXPECT_EQ(bm::LocalizedTextSource::Text("Nope"), "[Nope]");
    // The registered source is global and the fixture's TearDown does not clear it, so it is
    // removed here before the next test.
    bm::LocalizedTextSource::Register(nullptr);
}

// The game's own tables hold every text the start-up's tools ask for, in each language.
TEST(ShippedTexts, EveryLanguageHoldsTheToolsTexts) {
    eng::test::SaveFolderScope folder{"bm_loc_shipped"};
    bm::Localization::ResetForTests();
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    auto log = eng::LogCapture::Start();
    // "de" has to stay last: the heading compared after the loop is the German one.
    for (const char* code : {"en", "es", "de"}) {
        Localization::SelectLanguage(code);
        for (const char* key : {"CCPA_Heading", "CCPA_Body", "GDPR_OptOut", "GDPR_Return", "Closing_App", "GenericOk",
                                "General_ShortHours", "General_ShortMinutes"}) {
            const std::string text = Localization::Get(key);
            EXPECT_FALSE(text.empty()) << code << " " << key;
            // A bracket would mean a missing key or an unresolved name, a brace a placeholder left
            // unfilled.
            EXPECT_EQ(text.find('['), std::string::npos) << code << " " << key << ": " << text;
            EXPECT_EQ(text.find('{'), std::string::npos) << code << " " << key << ": " << text;
        }
    }
    // No warning at all means that none of these texts was borrowed from the fallback language.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(Localization::Get("CCPA_Heading"), "Meine Daten nicht verkaufen");
    log->Stop();
    // There is no fixture here, so the test resets the service itself. The checks above are
    // EXPECTs, which do not return early, so this line is reached even when one fails.
    bm::Localization::ResetForTests();
}

}  // namespace

namespace {

// Kept as a string of its own because a hex escape takes in all the hex digits after it: written
// in one literal, the "cd" that follows would become part of the last byte.
const std::string Z = "\xE2\x80\x8B";   // the zero-width space

struct BreakCase {
    const char* name;
    std::string text;
    int max;
    std::string expected;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, LongWordsGetInvisibleBreakPoints) {
    EXPECT_EQ(bm::Localization::BreakWithInvisibleSpaces(GetParam().text, GetParam().max), GetParam().expected);
}

// `max` is both the length up to which a text stays untouched, blanks included, and the limit for
// a single word. In the ten-letter case the second position counts the break already inserted: 3 +
// 1 + 3 = 7. Six accented letters with a limit of 4 get one break, after the third.
INSTANTIATE_TEST_SUITE_P(
    Table, LineBreaks,
    ::testing::Values(BreakCase{"ShortTextUnchanged", "ab cd", 5, "ab cd"},
                      BreakCase{"BlanksBecomeInvisible", "ab cd ef", 4, "ab" + Z + "cd" + Z + "ef"},
                      // 10 letters, at most 4: n = 2 breaks, step = 3, at 3 and 7.
                      BreakCase{"LongWordSplit", "abcdefghij", 4, "abc" + Z + "def" + Z + "ghij"},
                      BreakCase{"PlaceholderKeptWhole", "hi {$Player:LongName}", 4, "hi{$Player:LongName}"},
                      // Characters, not bytes: six two-byte letters split like six letters.
                      BreakCase{"CountsCharacters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4,
                                "\xC3\xA9\xC3\xA9\xC3\xA9" + Z + "\xC3\xA9\xC3\xA9\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

// GetMaterialIndex finds "Font Shadow" by "Shadow" alone, so the same style name works for
// different faces. An unknown name gives 0, which looks the same as finding the first material.
// Only an empty pack yields no material.
TEST(FontMaterials, AnIndexOutsideThePackGivesTheFirstMaterial) {
    bm::FontMaterialPack pack{{"Font Outline", "Font Shadow"}};
    EXPECT_EQ(pack.GetMaterial(1), "Font Shadow");
    EXPECT_EQ(pack.GetMaterial(5), "Font Outline");
    EXPECT_EQ(pack.GetMaterial(-1), "Font Outline");
    EXPECT_EQ(pack.GetMaterialIndex("Shadow"), 1);
    EXPECT_EQ(pack.GetMaterialIndex("Glow"), 0);
    EXPECT_EQ(bm::FontMaterialPack{}.GetMaterial(0), std::nullopt);
}

}  // namespace
