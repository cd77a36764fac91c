/*
 * Checks the components that put localised text, fonts and pictures on interface objects. Tests
 * build an object, fill in the component's fields, let it wake and then change the language or run
 * frames, reading the result from the text, image or rectangle beside it. Labels register with the
 * Localization instance and are redrawn on a language change, whereas the font component reads the
 * language only when it is enabled. The last tests check the tool that reports characters a font
 * lacks.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/localization/LocalizedTextComponents.h"
#include "tests/services/localization/LocalizationTestSupport.h"

namespace {

using bm::Localization;
using bm::LocalizeQuarnGlyphtextUGUI;
using eng::TextAlignment;

// Localised labels on interface texts in the fonts world (Spanish, language 1, is right to left);
// 0.1 s frames.
class LocalisedLabels : public loctest::FontsWorld {
protected:
    // A label showing `key`, with the text's alignment set before the component wakes.
    LocalizeQuarnGlyphtextUGUI* Label(const std::string& key, TextAlignment alignment = TextAlignment::TopLeft,
                                      bool keepAlignment = false) {
        // The object is switched off while it is put together and switched on at the end, so the
        // label wakes with its text, key and alignment in place. On an active object it would wake
        // before `text` was set.
        eng::GameObject* object = eng::GameObject::Create("Label");
        object->SetActive(false);
        eng::Text* text = object->AddComponent<eng::Text>();
        text->alignment = alignment;
        auto* label = object->AddComponent<LocalizeQuarnGlyphtextUGUI>();
        label->text = text;
        label->key = key;
        label->maintainTextAlignment = keepAlignment;
        // Material 1 is the shadow in the packs of the fonts world, which tells an applied id
        // apart from the default first material.
        label->MaterialId = 1;
        object->SetActive(true);
        return label;
    }
    // Takes the language's position in the index, not its code: 0 English, 1 Spanish. The world's
    // settings must be present, since the instance is null without them.
    static void Choose(int language) { Localization::Instance()->SelectLanguage(language); }

    // Built with the fixture, so it exists before SetUp, and it is still there while TearDown
    // resets the services.
    eng::Engine engine;
};

// After the switch to Spanish nothing is called on the label itself; text, font and material must
// all follow from the language change.
TEST_F(LocalisedLabels, ALabelShowsItsTextInTheLanguageFontAndMaterialOnceEnabled) {
    LocalizeQuarnGlyphtextUGUI* label = Label("Hello");
    EXPECT_EQ(label->text->text, "Hello");
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_NE(label->text->font, nullptr);
    EXPECT_EQ(label->text->font->name, "Latin SDF");
    EXPECT_EQ(label->text->fontSharedMaterial, "Latin Shadow");
    Choose(1);
    EXPECT_EQ(label->text->text, "Hola");
    EXPECT_EQ(label->text->font->name, "Curly SDF");
    EXPECT_EQ(label->text->fontSharedMaterial, "Curly Shadow");
}

// Each AddParameter redraws at once. After clearing, 3 fills slot 0 and slot 1 stays visible as
// "{1}". A label without parameters shows its text unformatted, slots and all.
TEST_F(LocalisedLabels, ParametersFormatTheTextAndNumbersStayInvariant) {
    LocalizeQuarnGlyphtextUGUI* label = Label("Greet");
    label->AddParameter("Pip");
    label->AddParameter(2.5f);
    EXPECT_EQ(label->text->text, "Hi Pip, 2.5 left");
    label->ClearParameters();
    label->AddParameter(3);
    EXPECT_EQ(label->text->text, "Hi 3, {1} left");
    LocalizeQuarnGlyphtextUGUI* plain = Label("Greet");
    EXPECT_EQ(plain->text->text, "Hi {0}, {1} left");
    EXPECT_EQ(Label("Nope")->text->text, "[Nope]");
}

// The designed alignment is set before the label wakes; the two results are read after switching
// to Spanish and then back to English.
struct AlignmentCase {
    const char* name;
    TextAlignment designed;
    bool keep;
    TextAlignment inRightToLeft;
    TextAlignment backInLeftToRight;
};
void PrintTo(const AlignmentCase& c, std::ostream* os) { *os << c.name; }

class LocalizedAlignment : public LocalisedLabels, public ::testing::WithParamInterface<AlignmentCase> {};

// The label wakes in English, so it is first drawn left to right. Only the horizontal side is
// mirrored: TopLeft becomes TopRight and keeps its height.
TEST_P(LocalizedAlignment, FollowsTheLanguageDirectionUnlessKeptOrCentred) {
    const AlignmentCase c = GetParam();
    LocalizeQuarnGlyphtextUGUI* label = Label("Hello", c.designed, c.keep);
    Choose(1);
    EXPECT_EQ(label->text->alignment, c.inRightToLeft);
    Choose(0);
    EXPECT_EQ(label->text->alignment, c.backInLeftToRight);
}

// The Right case shows that the side follows the language rather than the design: it ends on Left.
// Centred and justified texts have no side to mirror, and the kept cases stay as designed through
// both switches.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizedAlignment,
    ::testing::Values(AlignmentCase{"TopLeft", TextAlignment::TopLeft, false, TextAlignment::TopRight, TextAlignment::TopLeft},
                      AlignmentCase{"Left", TextAlignment::Left, false, TextAlignment::Right, TextAlignment::Left},
                      AlignmentCase{"BottomLeft", TextAlignment::BottomLeft, false, TextAlignment::BottomRight,
                                    TextAlignment::BottomLeft},
                      // A right-aligned text in a left-to-right language turns left at its first drawing.
                      AlignmentCase{"Right", TextAlignment::Right, false, TextAlignment::Right, TextAlignment::Left},
                      AlignmentCase{"Centred", TextAlignment::Center, false, TextAlignment::Center, TextAlignment::Center},
                      AlignmentCase{"Justified", TextAlignment::Justified, false, TextAlignment::Justified,
                                    TextAlignment::Justified},
                      AlignmentCase{"KeptLeft", TextAlignment::Left, true, TextAlignment::Left, TextAlignment::Left},
                      AlignmentCase{"KeptRight", TextAlignment::TopRight, true, TextAlignment::TopRight, TextAlignment::TopRight}),
    [](const ::testing::TestParamInfo<AlignmentCase>& info) { return std::string(info.param.name); });

TEST_F(LocalisedLabels, ADestroyedLabelIsNeverDrawnAgain) {
    LocalizeQuarnGlyphtextUGUI* gone = Label("Hello");
    LocalizeQuarnGlyphtextUGUI* kept = Label("Hello");
    eng::Destroy(gone->gameObject());
    // The frame lets the destruction finish before the language changes.
    engine.Tick(0.1);
    // Drawing the destroyed one would touch freed memory (the sanitizer build sees it).
    Choose(1);
    EXPECT_EQ(kept->text->text, "Hola");
    // Just the surviving label may still be registered; a count of 2 would mean the destroyed one
    // had left its callback behind.
    EXPECT_EQ(Localization::Instance()->Localize.Count(), 1u);
}

// The label registers when it is enabled, so disabling and enabling again must not add a second
// entry, which would draw it twice per language change.
TEST_F(LocalisedLabels, EnablingTwiceRegistersOnce) {
    LocalizeQuarnGlyphtextUGUI* label = Label("Hello");
    label->SetEnabled(false);
    label->SetEnabled(true);
    EXPECT_EQ(Localization::Instance()->Localize.Count(), 1u);
}

// Switching to Spanish leaves the Latin font in place, because this component does not listen for
// the change; disabling and enabling makes it read the language again. With no material chosen it
// takes the first one, the outline.
TEST_F(LocalisedLabels, TheFontComponentTakesTheLanguageFontOnEachEnableOnly) {
    eng::GameObject* object = eng::GameObject::Create("FontOnly");
    object->SetActive(false);
    auto* font = object->AddComponent<bm::LocalizeQuarnTextFont>();
    font->text = object->AddComponent<eng::Text>();
    object->SetActive(true);
    EXPECT_EQ(font->text->font->name, "Latin SDF");
    EXPECT_EQ(font->text->fontSharedMaterial, "Latin Outline");
    Choose(1);
    EXPECT_EQ(font->text->font->name, "Latin SDF");
    font->SetEnabled(false);
    font->SetEnabled(true);
    EXPECT_EQ(font->text->font->name, "Curly SDF");
}

// The order of `data` matters: the first entry is the default, shown when the device's language
// gives no usable text.
struct DeviceTextCase {
    const char* name;
    const char* deviceLanguage;
    std::vector<bm::LocalizationString::LocalizationData> data;
    const char* shown;
};

TEST_F(LocalisedLabels, TheDeviceLanguageTextFallsBackToTheFirstEntry) {
    // In the empty-entry case the first Spanish entry decides: being empty it leads back to
    // "Play", and the later "Otra" is not tried.
    const DeviceTextCase cases[] = {
        {"own language", "es", {{"en", "Play"}, {"es", "Jugar"}}, "Jugar"},
        {"no entry", "fr", {{"en", "Play"}, {"es", "Jugar"}}, "Play"},
        {"empty entry", "es", {{"en", "Play"}, {"es", ""}, {"es", "Otra"}}, "Play"},
        {"first entry is not searched", "es", {{"es", "Uno"}, {"en", "Two"}}, "Uno"},
    };
    for (const DeviceTextCase& c : cases) {
        // Set before the object is switched on, since the component picks its text as it wakes.
        eng::DeviceLocale::Set(c.deviceLanguage, "");
        eng::GameObject* object = eng::GameObject::Create("Text");
        object->SetActive(false);
        auto* text = object->AddComponent<eng::Text>();
        auto* chosen = object->AddComponent<bm::LocalizationString>();
        chosen->mydata = c.data;
        chosen->replaceStrings = {{"Play", "Play now"}};
        object->SetActive(true);
        // Replacements apply to the chosen text, so the rows that end in "Play" are expected as
        // "Play now"; the others do not contain it.
        const std::string expected = std::string(c.shown) == "Play" ? "Play now" : c.shown;
        EXPECT_EQ(text->text, expected) << c.name;
    }
}

// Without the record the placeholder stays in the text and one warning is logged. The record is
// then written without unloading resources, so the second object only gets the name if the earlier
// failure was not remembered. Both occurrences in its text are replaced.
TEST_F(LocalisedLabels, GameNameIsFilledFromItsRecordOrWarnedAbout) {
    eng::GameObject* object = eng::GameObject::Create("Text");
    object->SetActive(false);
    auto* text = object->AddComponent<eng::Text>();
    object->AddComponent<bm::LocalizationString>()->mydata = {{"en", "Welcome to {GameName}!"}};
    object->SetActive(true);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "GameNameData not found in Resources/BasicPackage"), 1);
    EXPECT_EQ(text->text, "Welcome to {GameName}!");

    eng::test::WriteFile(folder.path() / "data/BasicPackage/GameNameData.json", R"({"gameName":"Brackenmoor"})");
    eng::GameObject* second = eng::GameObject::Create("Text2");
    second->SetActive(false);
    auto* named = second->AddComponent<eng::Text>();
    second->AddComponent<bm::LocalizationString>()->mydata = {{"en", "{GameName} & {GameName}"}};
    second->SetActive(true);
    EXPECT_EQ(named->text, "Brackenmoor & Brackenmoor");
}

TEST_F(LocalisedLabels, TheTitlePictureShowsItsFirstSpriteOneSecondInOrSwitchesOff) {
    // Unlike the labels, this object is active when the component is added, so its picture and
    // sprites arrive after it wakes but before the first frame.
    auto make = [](std::vector<std::string> sprites) {
        eng::GameObject* object = eng::GameObject::Create("Title");
        auto* title = object->AddComponent<bm::LocalizedTittle>();
        title->picture = object->AddComponent<eng::Image>();
        title->Tittles = std::move(sprites);
        return title;
    };
    bm::LocalizedTittle* shown = make({"Title_en", "Title_es"});
    bm::LocalizedTittle* empty = make({});
    // Nine frames of 0.1 s make 0.9 s, still too early. Two more reach 1.1 s, which passes the
    // one-second mark without depending on how ten tenths add up in floating point.
    for (int i = 0; i < 9; ++i) engine.Tick(0.1);
    EXPECT_EQ(shown->picture->sprite, "");
    engine.Tick(0.1);
    engine.Tick(0.1);
    EXPECT_EQ(shown->picture->sprite, "Title_en");
    // With no sprites to show, the component switches its whole object off.
    EXPECT_FALSE(empty->gameObject()->ActiveSelf());
}

TEST_F(LocalisedLabels, TheGrowingBoxTakesThePreferredHeightUpToItsCapLateInTheFrame) {
    eng::GameObject* object = eng::GameObject::Create("Box");
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {100.f, 40.f};
    auto* text = object->AddComponent<eng::Text>();
    text->fontSize = 100.f;   // a line is 120 high; a cell 50 wide, two to a line
    auto* box = object->AddComponent<bm::ResizeGlyphtx>();
    box->textRectTransform = rect;
    box->text = text;
    engine.Tick(0.1);

    text->SetText("abcd");   // 2 lines: 240
    // Changing the text does not resize the box by itself; the height moves only with the next
    // frame.
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 40.f);
    engine.Tick(0.1);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 240.f);
    // Only the height follows the text. The width must stay 100, as it decides how many characters
    // fit on a line.
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 100.f);

    text->SetText("abcdefgh");   // 4 lines: 480, capped
    engine.Tick(0.1);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 350.f);

    // One letter would need 120, so a height still at 350 shows that a disabled box no longer
    // follows its text.
    box->SetEnabled(false);
    text->SetText("a");
    engine.Tick(0.1);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 350.f);
}

}  // namespace

namespace {

// Works on whole characters, not bytes, so "é" is matched as one. The blank is in the font and not
// reported. Of x, y, x, ñ, z, ñ the repeats drop out, leaving x, y, ñ, z.
TEST(FontCheck, MissingCharactersComeInOrderOfFirstAppearanceEachOnce) {
    eng::TextFont font;
    font.characters = "abc é";
    const std::vector<std::string> missing = bm::CheckGlyphtxFont::FindMissingChars("abxyéxñz ñ", font);
    EXPECT_EQ(missing, (std::vector<std::string>{"x", "y", "ñ", "z"}));
    EXPECT_TRUE(bm::CheckGlyphtxFont::FindMissingChars("", font).empty());
}

TEST(FontCheck, ItsFirstFrameLogsOneLinePerLanguage) {
    eng::Engine engine;
    auto log = eng::LogCapture::Start();
    auto* check = eng::GameObject::Create("Check")->AddComponent<bm::CheckGlyphtxFont>();
    // An old entry is planted so that the last check can show that the first frame replaces the
    // list instead of adding to it.
    check->missingCharsRU = {"ы"};
    engine.Step();
    log->Stop();
    for (const char* line : {"China: ", "Japan: ", "Korean: ", "Original: ", "Russian: ", "Thai: ", "Vietnamese: "})
        EXPECT_EQ(log->Count(eng::LogLevel::Log, line), 1) << line;
    EXPECT_TRUE(check->missingCharsRU.empty());
}

}  // namespace
