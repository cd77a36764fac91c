/*
 * Checks which fonts and material pack go with a language, how their resource paths are derived,
 * and what is unloaded on a switch. In the test world languages 0, 1 and 2 use the Latin, Curly
 * and Round fonts, and language 3 has none. Whether an asset was unloaded is seen by loading it
 * again and comparing pointers: the same instance means it stayed cached, another one means it was
 * read afresh. The tests keep hold of the old pointers meanwhile, so a new instance cannot turn up
 * at the old address.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/Font.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "services/localization/Localization.h"
#include "tests/services/localization/LocalizationTestSupport.h"

namespace {

using bm::FontMaterialPack;
using bm::Localization;
using eng::Resources;

// The world's languages with fonts of their own (see FontsWorld).
class LocalizationFonts : public loctest::FontsWorld {
protected:
    // Joins the plain font, the SDF font and the pack's first material into one string, with "-"
    // for a missing part, so a single comparison covers all three. An empty pack reads the same as
    // no pack.
    static std::string Names(const Localization& record) {
        const auto pack = record.CurrentFontMaterial();
        return (record.CurrentFont() ? record.CurrentFont()->name : "-") + " | " +
               (record.CurrentGtxFont() ? record.CurrentGtxFont()->name : "-") + " | " +
               (pack && !pack->materials.empty() ? pack->materials.front() : "-");
    }
};

struct PathCase {
    const char* asset;
    // For both fields std::nullopt means that no path can be derived, which is not the same as an
    // empty path.
    std::optional<std::string> font;
    std::optional<std::string> pack;
};

TEST(LocalizationFontPaths, ResourcePathIsAfterResourcesUpToTheLastDotAndThePackSitsInTheFontsFolder) {
    // Cutting at the last dot keeps the "v2" of "Kodchasal.v2.asset". For the pack, the file name
    // is replaced by "MaterialPack" in the same folder. A .ttf gives a font path but no pack, and
    // a path without a Resources folder or without an extension gives neither.
    const PathCase cases[] = {
        {"Assets/Resources/Fonts/Relay/Relay-Bold.ttf", "Fonts/Relay/Relay-Bold", std::nullopt},
        {"Assets/Resources/Fonts/Relay/Relay-Bold SDF.asset", "Fonts/Relay/Relay-Bold SDF", "Fonts/Relay/MaterialPack"},
        {"Assets/Resources/Fonts/Thai/Sub/Kodchasal.v2.asset", "Fonts/Thai/Sub/Kodchasal.v2", "Fonts/Thai/Sub/MaterialPack"},
        {"Assets/Resources/Loose.asset", "Loose", std::nullopt},   // no folder to hold a pack
        {"Assets/Fonts/Relay/Relay-Bold SDF.asset", std::nullopt, std::nullopt},
        {"Assets/Resources/Fonts/NoExtension", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const PathCase& c : cases) {
        // Adds the asset path to a failure message, as the checks below do not name the row they
        // belong to.
        SCOPED_TRACE(c.asset);
        EXPECT_EQ(Localization::FontResourcePath(c.asset), c.font);
        EXPECT_EQ(Localization::MaterialPackPath(c.asset), c.pack);
    }
}

TEST_F(LocalizationFonts, FirstUseLoadsTheChosenLanguagesFontsAndTheMaterialPackBesideThem) {
    // Stored before the first Instance() call, so Spanish is the first language loaded and no
    // switch takes place.
    eng::PlayerPrefs::SetString(Localization::preferenceKey, "es");
    const Localization* record = Localization::Instance();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Names(*record), "Curly | Curly SDF | Curly Outline");
    // Equal pointers show that the record holds the very pack cached under the path beside the
    // font.
    EXPECT_EQ(record->CurrentFontMaterial(), Resources::Load<FontMaterialPack>("Fonts/Curly/MaterialPack"));
}

TEST_F(LocalizationFonts, SwitchingLanguageUnloadsTheReplacedFontsButNeverTheFallbacks) {
    Localization* record = Localization::Instance();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->SelectedLanguage(), 0);
    // Language 0 is the fallback. Its three assets are kept here to compare with after every
    // switch below.
    const auto latin = record->CurrentFont();
    const auto latinSdf = record->CurrentGtxFont();
    const auto latinPack = record->CurrentFontMaterial();
    ASSERT_EQ(Names(*record), "Latin | Latin SDF | Latin Outline");

    record->SelectLanguage(1);
    EXPECT_EQ(Names(*record), "Curly | Curly SDF | Curly Outline");
    // The fallback's assets stay cached: loading them again gives the very same instances.
    EXPECT_EQ(Resources::Load<eng::Font>("Fonts/Latin/Latin"), latin);
    EXPECT_EQ(Resources::Load<eng::TextFont>("Fonts/Latin/Latin SDF"), latinSdf);
    EXPECT_EQ(Resources::Load<FontMaterialPack>("Fonts/Latin/MaterialPack"), latinPack);

    const auto curly = record->CurrentFont();
    const auto curlySdf = record->CurrentGtxFont();
    const auto curlyPack = record->CurrentFontMaterial();
    const auto spanish = Resources::Load<bm::LanguageObject>("Lingrove/language_es");
    // The record uses the cached language table itself, so a different instance after the switch
    // means that this table was unloaded.
    ASSERT_EQ(spanish.get(), record->SelectedLanguageObject());
    // The baseline for the checks after the switch: while Spanish is selected, loading its font
    // again still gives the same instance.
    ASSERT_EQ(Resources::Load<eng::Font>("Fonts/Curly/Curly"), curly);
    record->SelectLanguage(2);
    EXPECT_EQ(Names(*record), "Round | Round SDF | Round Outline");
    // What the new language replaced was unloaded: the next load reads the files afresh.
    EXPECT_NE(Resources::Load<eng::Font>("Fonts/Curly/Curly"), curly);
    EXPECT_NE(Resources::Load<eng::TextFont>("Fonts/Curly/Curly SDF"), curlySdf);
    EXPECT_NE(Resources::Load<FontMaterialPack>("Fonts/Curly/MaterialPack"), curlyPack);
    // The replaced language's table is unloaded along with its fonts and pack.
    EXPECT_NE(Resources::Load<bm::LanguageObject>("Lingrove/language_es"), spanish);

    // Coming back to the fallback finds its first instances again, although two other languages
    // were selected in between.
    record->SelectLanguage(0);
    EXPECT_EQ(record->CurrentFont(), latin);
    EXPECT_EQ(record->CurrentGtxFont(), latinSdf);
    EXPECT_EQ(record->CurrentFontMaterial(), latinPack);
}

TEST_F(LocalizationFonts, ALanguageWithoutFontsLeavesNoneAndUnloadsTheOldOnes) {
    Localization* record = Localization::Instance();
    ASSERT_NE(record, nullptr);
    record->SelectLanguage(2);
    // Held across the switch so that the last check compares against an instance that still
    // exists.
    const auto round = record->CurrentFont();
    ASSERT_NE(round, nullptr);
    record->SelectLanguage(3);   // the template language names no fonts
    // Nothing is borrowed from the fallback: a language without fonts leaves all three parts
    // empty.
    EXPECT_EQ(Names(*record), "- | - | -");
    EXPECT_NE(Resources::Load<eng::Font>("Fonts/Round/Round"), round);
}

}  // namespace
