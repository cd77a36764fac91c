/*
 * Exercises how Localization picks, stores and switches the player's language. On first use a
 * stored code is tried, then the device's locale, then language 0; later changes are written to
 * PlayerPrefs and announced to listeners. The record is shared and makes its choice when first
 * used, so a test sets preferences and locale before touching it. The languages in the test tables
 * are 0 en, 1 es, 2 fr (also fr-CA) and 3 LANGUAGE_CODE.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/PlayerPrefs.h"
#include "platform/services/DeviceLocale.h"
#include "services/localization/LanguageDetect.h"
#include "services/localization/Localization.h"
#include "tests/services/localization/LocalizationTestSupport.h"

namespace {

using bm::Localization;
using eng::DeviceLocale;
using eng::PlayerPrefs;

class LanguageChoice : public loctest::LocalizationWorld {};

struct ChoiceCase {
    const char* name;
    const char* stored;   // nullptr: nothing stored
    const char* device;   // the phone's locale
    int selected;
    const char* storedAfter;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class FirstUse : public loctest::LocalizationWorld, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(FirstUse, StoredChoiceThenTheDevicesLanguageThenTheFallback) {
    const ChoiceCase& c = GetParam();
    if (c.stored) PlayerPrefs::SetString(Localization::preferenceKey, c.stored);
    ASSERT_TRUE(DeviceLocale::SetFromTag(c.device));
    // This first call to Instance() makes the choice, so the preference and the locale have to be
    // in place above it.
    ASSERT_NE(Localization::Instance(), nullptr);
    EXPECT_EQ(Localization::Instance()->SelectedLanguage(), c.selected);
    EXPECT_EQ(Stored(), c.storedAfter);
}

// A stored "fr-CA" is found as a second code of language 2 and rewritten as its first code, "fr".
// The unknown "xx" is replaced by the device's "es".
INSTANTIATE_TEST_SUITE_P(Table, FirstUse,
                         ::testing::Values(ChoiceCase{"StoredWins", "fr", "es-ES", 2, "fr"},
                                           ChoiceCase{"SecondCodeOfALanguage", "fr-CA", "es-ES", 2, "fr"},
                                           ChoiceCase{"StoredUnknownThenDevice", "xx", "es-MX", 1, "es"},
                                           ChoiceCase{"DeviceLanguage", nullptr, "es-ES", 1, "es"},
                                           ChoiceCase{"DeviceRegionalResource", nullptr, "fr-FR", 2, "fr"},
                                           // The app's resources name a language the tables lack.
                                           ChoiceCase{"DeviceUnknownThenFallback", nullptr, "ja-JP", 0, "<none>"},
                                           ChoiceCase{"NoResourceForTheDevice", nullptr, "pl-PL", 0, "<none>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageChoice, ChoosingTheSameLanguageWritesAndRaisesNothing) {
    Localization* record = Localization::Instance();
    int redraws = 0, changes = 0;
    record->Localize.Add([&] { ++redraws; });
    Localization::OnLanguageChanged().Add([&] { ++changes; });
    // Language 0 is already selected, so this must neither write a preference nor ask for a
    // redraw.
    record->SelectLanguage(0);
    EXPECT_FALSE(PlayerPrefs::HasKey(Localization::preferenceKey));
    EXPECT_EQ(redraws, 0);

    Localization::SelectLanguage("es");
    EXPECT_EQ(Stored(), "es");
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(changes, 1);
    // With the key removed, a needless second write would be visible: selecting "es" again must
    // leave it missing.
    PlayerPrefs::DeleteKey(Localization::preferenceKey);
    Localization::SelectLanguage("es");
    EXPECT_FALSE(PlayerPrefs::HasKey(Localization::preferenceKey));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(changes, 1);

    // A code the tables lack changes nothing and raises nothing.
    Localization::SelectLanguage("xx");
    EXPECT_EQ(record->SelectedLanguage(), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(LanguageChoice, TheChoiceSurvivesARestart) {
    Localization::SelectLanguage("es");
    // Imitates a restart by dropping the record, the loaded assets and the open preferences.
    // "Hola" can then come only from the stored code being read back.
    Localization::ResetForTests();
    eng::Resources::UnloadAll();
    PlayerPrefs::Close();
    EXPECT_EQ(Localization::Get("Hello"), "Hola");
}

TEST_F(LanguageChoice, AnOldStoredLanguageIsMigratedOnce) {
    PlayerPrefs::SetString("currentLanguage", "Spanish");
    // The old name decides, not this number: 3 would be the LANGUAGE_CODE entry, yet the result is
    // "es". Both old keys are removed, so there is nothing left to migrate next time.
    PlayerPrefs::SetInt("SAVED_LANGUAGE", 3);
    EXPECT_EQ(Localization::Get("Hello"), "Hola");
    EXPECT_EQ(Stored(), "es");
    EXPECT_FALSE(PlayerPrefs::HasKey("currentLanguage"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SAVED_LANGUAGE"));
    EXPECT_EQ(Localization::ConvertOldLanguage("German"), "de");
    // An unknown old name turns into "en" rather than an empty code.
    EXPECT_EQ(Localization::ConvertOldLanguage("Klingon"), "en");
}

TEST_F(LanguageChoice, UnsupportedAndUnfilledLanguages) {
    Localization* record = Localization::Instance();
    record->supportedLanguages = {0, 1};
    // A language outside the supported list is refused with a warning, and the current one stays.
    record->SetSelectedLanguage(2);
    EXPECT_EQ(record->SelectedLanguage(), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "2 is not a supported language."), 1);
    record->SelectLanguage(2);   // not offered: the fallback instead
    EXPECT_EQ(record->SelectedLanguage(), 0);
    record->SetSelectedLanguage(7);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "7 is not a supported language."), 1);

    // An empty list puts no limit on the choice, so language 3 is accepted now.
    record->supportedLanguages.clear();
    record->SetSelectedLanguage(3);   // applied, never stored
    EXPECT_EQ(record->SelectedLanguage(), 3);
    // The placeholder column is applied all the same; the error in the log is what draws attention
    // to it.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "LANGUAGE_CODE is missing from localization sheet (WARNING)"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(Localization::preferenceKey));
}

TEST_F(LanguageChoice, LanguagesAreListedAndDirected) {
    Localization* record = Localization::Instance();
    // A language with several codes is one entry, with its codes joined by a comma.
    EXPECT_EQ(record->LanguageCodes(), (std::vector<std::string>{"en", "es", "fr,fr-CA", "LANGUAGE_CODE"}));
    record->supportedLanguages = {2, 1};
    // The names follow the order of supportedLanguages, 2 before 1, not the order of the tables.
    EXPECT_EQ(record->EnglishLanguageNames(), (std::vector<std::string>{"French", "Spanish"}));
    record->SelectLanguage(1);
    EXPECT_EQ(record->SelectedLanguageIndex(), 1);
    // The test data marks Spanish as right to left, which the real language is not, so the
    // direction has to come from the tables.
    EXPECT_EQ(record->SelectedLanguageDirection(), bm::LanguageDirection::RightToLeft);
    EXPECT_EQ(Localization::GetLanguageIndex("fr-CA"), 2);
    // An unknown code gives 0, the same as English, so a caller cannot tell the two apart by this
    // result.
    EXPECT_EQ(Localization::GetLanguageIndex("xx"), 0);
}

class Redraw : public bm::ILocalize {
public:
    int calls = 0;
    void OnLocalize() override { ++calls; }
};

TEST_F(LanguageChoice, TextComponentsRedrawOnceForEachChange) {
    Redraw text;
    Localization::AddOnLocalizeEvent(&text);
    Localization::AddOnLocalizeEvent(&text);   // never registered twice
    EXPECT_EQ(text.calls, 2);                  // drawn at once each time
    Localization::SelectLanguage("es");
    // One more call, not two: a double registration would have made this 4.
    EXPECT_EQ(text.calls, 3);
    // The listener is registered by address and lives on the stack, so it has to be removed before
    // the test returns.
    Localization::RemoveOnLocalizeEvent(&text);
    Localization::SelectLanguage("en");
    EXPECT_EQ(text.calls, 3);
}

TEST_F(LanguageChoice, TheDevicesLanguageAsTheLocaleGivesIt) {
    EXPECT_EQ(bm::LanguageDetect::GetISODevice(), "en-US");
    DeviceLocale::SetNone();
    EXPECT_EQ(bm::LanguageDetect::GetISODevice(), "en");
    EXPECT_TRUE(log->Contains("locale null"));
    // Deleting the file is not enough while a loaded copy may be cached, hence the UnloadAll that
    // follows. Without the resource the detected language is "en", and the log says why.
    std::filesystem::remove(folder.path() / "data/AppResources/strings.json");
    eng::Resources::UnloadAll();
    EXPECT_EQ(bm::LanguageDetect::GetISODetected(), "en");
    EXPECT_TRUE(log->Contains("Null res"));
}

}  // namespace
