/*
 * Takes the settings popup from the popup system and checks both what its controls show and what
 * using them changes outside it: stored preferences, track volumes, the selected language and the
 * consent form. Take hands over the popup as it comes, while Open also presents it and steps the
 * engine until its animation ends, which the presses need. State that the popup should start from,
 * such as age, currency, consent, language or volume, is written before the popup is taken.
 * Consent, localization and the sale-of-data prompt are reached through statics, so the fixture
 * clears them around each test.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "framework/ui/QuarnControls.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/ConsentManagement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/localization/Localization.h"
#include "services/settings/AudioSliderControl.h"
#include "shell/settings/SettingsPopup.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {
namespace {

// The shipped settings popup, taken from its template over the shell's globals and the root's
// audio facade; an adult player by default.
class Settings : public SpineWorld {
protected:
    // The base world comes up first. Localization and consent are then cleared before MakeGlobals,
    // so that the globals start without a language or a consent left by an earlier test.
    void SetUp() override {
        SpineWorld::SetUp();
        Localization::ResetForTests();
        eng::ConsentManagement::ResetForTests();
        MakeGlobals();
        eng::PlayerPrefs::SetInt("PlayerAge", 30);
    }
    void TearDown() override {
        eng::ConsentManagement::ResetForTests();
        // The prompt is static and may hold a lambda that refers to a local of the finished test,
        // so it must not outlive that test.
        SettingsPopup::SetSaleOfDataPrompt(nullptr);
        SpineWorld::TearDown();
        Localization::ResetForTests();
    }
    SettingsPopup* Take() { return Quarn::PopUp()->GetPopup<SettingsPopup>(SettingsPopup::PopupName); }
    // Taken, presented and opened, so that its buttons take presses.
    SettingsPopup* Open() {
        SettingsPopup* settings = Take();
        if (settings == nullptr) return nullptr;
        settings->Present();
        engine->StepUntil([settings] { return !settings->animating; }, 100);
        return settings;
    }
    // A null object, an object without a Button and a refused press all give false, so the result
    // of a Find can be passed in unchecked.
    static bool Press(eng::GameObject* object) {
        auto* button = object != nullptr ? object->GetComponent<eng::Button>() : nullptr;
        return button != nullptr && button->Press();
    }
    // These read the volume applied to the track, not the saved slider value, so a test can tell
    // storing a volume from applying it.
    float Music() const { return audio->GetTrackVolume("MUSIC"); }
    float Effects() const { return audio->GetTrackVolume("SFX"); }
};

TEST_F(Settings, TheShippedPopupHoldsItsSlidersSelectorAndPrivacyButtons) {
    SettingsPopup* settings = Take();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->sfxSlider);
    EXPECT_TRUE(settings->musicSlider);
    ASSERT_TRUE(settings->languageSelect);
    EXPECT_EQ(settings->languageSelect->options.size(), 3u);
    EXPECT_TRUE(settings->buttonGDPR);
    EXPECT_TRUE(settings->buttonCCPA);
    // The two log counts catch complaints about the template that the pointer checks above would
    // not reveal.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "unknown component type"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Template value"), 0);
}

// One row holds the stored values and the visibility they should give. Age decides first: at 12
// the button is hidden even with qa at 1. At 30 it shows for USD, for no currency or for a tester,
// and EUR without qa hides it.
struct SaleOfDataCase {
    const char* name;
    int qa;
    const char* currency;   // nullptr: none recorded
    int age;
    bool shown;
};
// GoogleTest finds this by argument lookup and prints the row's name instead of the raw bytes of
// the struct.
void PrintTo(const SaleOfDataCase& c, std::ostream* os) { *os << c.name; }

class SaleOfDataButton : public Settings, public ::testing::WithParamInterface<SaleOfDataCase> {};

TEST_P(SaleOfDataButton, ShowsForAdultsInTheUnitedStatesUnknownCountriesOrTesters) {
    const SaleOfDataCase& c = GetParam();
    eng::PlayerPrefs::SetInt("IsQAPlaying", c.qa);
    // A null currency leaves the preference unwritten, which is a different case from storing an
    // empty string.
    if (c.currency != nullptr) eng::PlayerPrefs::SetString("CountryCurrencyCode", c.currency);
    eng::PlayerPrefs::SetInt("PlayerAge", c.age);
    SettingsPopup* settings = Take();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->buttonCCPA->ActiveSelf(), c.shown);   // the template hides it
}

// The last argument turns the row's name into the test's suffix, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, SaleOfDataButton,
                         ::testing::Values(SaleOfDataCase{"NoCurrencyRecorded", 0, nullptr, 30, true},
                                           SaleOfDataCase{"Dollars", 0, "USD", 30, true},
                                           SaleOfDataCase{"Euros", 0, "EUR", 30, false},
                                           SaleOfDataCase{"TesterAnywhere", 1, "EUR", 30, true},
                                           SaleOfDataCase{"MinorInTheUnitedStates", 0, "USD", 12, false},
                                           SaleOfDataCase{"MinorTester", 1, "USD", 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, TheConsentButtonShowsOnlyOnceConsentWasObtainedAndOpensThePrivacyOptions) {
    SettingsPopup* before = Take();
    EXPECT_FALSE(before->buttonGDPR->ActiveSelf());
    EXPECT_TRUE(log->Contains("turnOff GDPR Button"));
    // The first popup has to be gone, which takes a frame, so that Open below cannot return the
    // same object with its button already hidden.
    eng::Destroy(before->gameObject());
    engine->Step();

    eng::ConsentManagement::LoadAndShowConsentFormIfRequired([](eng::ConsentStatus) {});
    ASSERT_TRUE(eng::ConsentManagement::PressConsent());
    SettingsPopup* after = Open();
    ASSERT_TRUE(after->buttonGDPR->ActiveSelf());
    ASSERT_TRUE(Press(after->buttonGDPR.Get()));
    EXPECT_EQ(eng::ConsentManagement::OpenFormName(), "privacy options");
}

TEST_F(Settings, TheSaleOfDataButtonOpensThePromptTheToolsSet) {
    int prompts = 0;
    SettingsPopup::SetSaleOfDataPrompt([&] { ++prompts; });
    SettingsPopup* settings = Open();
    ASSERT_TRUE(settings->buttonCCPA->ActiveSelf());
    ASSERT_TRUE(Press(settings->buttonCCPA.Get()));
    EXPECT_EQ(prompts, 1);
}

TEST_F(Settings, TheSelectorShowsTheLanguageInUseAndItsArrowsChooseAnother) {
    ASSERT_NE(Localization::Instance(), nullptr);
    // Index 1 is selected before the popup opens, so the selector can show it only by reading the
    // current language.
    Localization::Instance()->SelectLanguage(1);
    SettingsPopup* settings = Open();
    QuarnSelect& select = *settings->languageSelect;
    EXPECT_EQ(select.index, 1);
    EXPECT_EQ(select.label->text, "Español");

    ASSERT_TRUE(Press(eng::GameObject::Find("Next")));
    EXPECT_EQ(Localization::Instance()->SelectedLanguage(), 2);
    EXPECT_EQ(select.label->text, "Deutsch");
    EXPECT_EQ(eng::PlayerPrefs::GetString(Localization::preferenceKey, ""), "de");
    ASSERT_TRUE(Press(eng::GameObject::Find("Next")));   // wraps round to the first
    EXPECT_EQ(Localization::Instance()->SelectedLanguage(), 0);
    // Previous wraps the other way: from index 0 it goes to the last one, 2.
    ASSERT_TRUE(Press(eng::GameObject::Find("Previous")));
    EXPECT_EQ(Localization::Instance()->SelectedLanguage(), 2);
}

TEST_F(Settings, OnlyTheThreeLanguagesCanBeChosen) {
    SettingsPopup* settings = Take();
    settings->ChangeLanguage(1);
    ASSERT_NE(Localization::Instance(), nullptr);
    EXPECT_EQ(Localization::Instance()->SelectedLanguage(), 1);
    // Valid indices run from 0 to 2. Here 3 is one past the end and -1 is before the start, and
    // neither may disturb the earlier choice of 1.
    settings->ChangeLanguage(3);
    settings->ChangeLanguage(-1);
    EXPECT_EQ(Localization::Instance()->SelectedLanguage(), 1);
}

TEST_F(Settings, TheSlidersShowTheSavedVolumesAndMovingOneStoresAndAppliesIt) {
    cues->SaveSFXValue(0.25f);
    SettingsPopup* settings = Take();
    EXPECT_FLOAT_EQ(settings->sfxSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(settings->musicSlider->value(), cues->GetMusicValue());

    settings->musicSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(cues->GetMusicValue(), 0.5f);
    // Half way gives -40 and zero gives -80, two points on the straight line -80 + 80 * value.
    EXPECT_NEAR(Music(), -40.f, 1e-3f);
    settings->sfxSlider->SetValue(0.f);
    EXPECT_FLOAT_EQ(cues->GetSFXValue(), 0.f);
    EXPECT_NEAR(Effects(), -80.f, 1e-3f);
}

TEST_F(Settings, TheNotificationsSwitchWritesTheSwitchAndItsCloseButtonClosesIt) {
    SettingsPopup* settings = Open();
    auto* notifications = eng::GameObject::FindObjectOfType<ToggleNotifications>();
    ASSERT_NE(notifications, nullptr);
    ASSERT_TRUE(notifications->_toggleBox && notifications->statusOn && notifications->statusOff);
    EXPECT_TRUE(notifications->_toggleBox->isOn());
    notifications->_toggleBox->SetIsOn(false);
    // The fallback is 1, so a 0 can only have been written by the switch.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("NotifcationsRegistered", 1), 0);
    EXPECT_FALSE(notifications->statusOn->ActiveSelf());
    EXPECT_TRUE(notifications->statusOff->ActiveSelf());
    ASSERT_TRUE(settings->_closeButton);
    settings->_closeButton->Press();
    // Closing is not immediate; the popup leaves the stack while these frames run.
    engine->StepFor(1.0);
    EXPECT_EQ(Quarn::PopUp()->Top(), nullptr);
}

}  // namespace
}  // namespace bm::test
