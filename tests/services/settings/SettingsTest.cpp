#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/ConsentManagement.h"
#include "platform/services/DeviceReport.h"
#include "platform/services/UrlOpener.h"
#include "services/localization/Localization.h"
#include "services/settings/AudioSliderControl.h"
#include "services/settings/ContactHelpSettings.h"
#include "platform/engine/Input.h"
#include "services/settings/LinkOutOfGamePopup.h"
#include "services/settings/OutAppMessage.h"
#include "services/settings/SettingsPopup.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using bm::ContactHelpSettings;
using bm::EInquiryHelp;
using bm::SettingsPopup;

class Settings : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        bm::Localization::ResetForTests();
        eng::UrlOpener::ClearForTests();
        eng::ConsentManagement::ResetForTests();
        eng::DeviceReport::Set({"Pixel Test", "Android 14", 0.85f, 3812});
        eng::Application::SetProductName("Brackenmoor");
        MakeRoot();
        Adult();
    }
    void TearDown() override {
        eng::DeviceReport::ResetForTests();
        eng::DeviceInfo::SetUniqueIdentifier("");
        eng::Application::SetProductName("App");
        eng::UrlOpener::ClearForTests();
        eng::ConsentManagement::ResetForTests();
        bm::SettingsPopup::SetSaleOfDataPrompt(nullptr);
        ServicesWorld::TearDown();
        bm::Localization::ResetForTests();
    }
    static void Adult() { eng::PlayerPrefs::SetInt("PlayerAge", 30); }
    static void Minor() { eng::PlayerPrefs::SetInt("PlayerAge", 12); }

    // A settings popup with its two privacy buttons, woken after its fields are set.
    SettingsPopup* MakeSettings(bool ccpaShownByDesigners = false) {
        eng::GameObject* go = eng::GameObject::Create("SettingsPopup", popups->gameObject());
        go->SetActive(false);
        auto* settings = go->AddComponent<SettingsPopup>();
        settings->buttonGDPR = eng::GameObject::Create("GDPR", go);
        settings->buttonCCPA = eng::GameObject::Create("CCPA", go);
        settings->buttonCCPA->SetActive(ccpaShownByDesigners);
        go->SetActive(true);
        return settings;
    }
    ContactHelpSettings* MakeSupport(const std::string& outAppMessage = "GenericOk") {
        eng::GameObject* go = eng::GameObject::Create("Support");
        go->SetActive(false);
        auto* support = go->AddComponent<ContactHelpSettings>();
        support->outAppMessage = outAppMessage;
        support->userIDText = eng::GameObject::Create("Id", go)->AddComponent<eng::Text>();
        support->mailTitle = eng::GameObject::Create("Mail", go)->AddComponent<eng::Text>();
        go->SetActive(true);
        Frames(1);
        return support;
    }
};

struct SaleOfDataCase {
    const char* name;
    int qa;
    const char* currency;   // nullptr: none recorded
    int age;
    bool shown;
};

class SaleOfDataButton : public Settings, public ::testing::WithParamInterface<SaleOfDataCase> {};

TEST_P(SaleOfDataButton, ShowsForAdultsInTheUnitedStatesUnknownCountriesOrTesters) {
    const SaleOfDataCase& c = GetParam();
    eng::PlayerPrefs::SetInt("IsQAPlaying", c.qa);
    if (c.currency != nullptr) eng::PlayerPrefs::SetString("CountryCurrencyCode", c.currency);
    eng::PlayerPrefs::SetInt("PlayerAge", c.age);
    SettingsPopup* settings = MakeSettings();
    EXPECT_EQ(settings->buttonCCPA->ActiveSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, SaleOfDataButton,
                         ::testing::Values(SaleOfDataCase{"NoCurrencyRecorded", 0, nullptr, 30, true},
                                           SaleOfDataCase{"Dollars", 0, "USD", 30, true},
                                           SaleOfDataCase{"Euros", 0, "EUR", 30, false},
                                           SaleOfDataCase{"TesterAnywhere", 1, "EUR", 30, true},
                                           SaleOfDataCase{"MinorInTheUnitedStates", 0, "USD", 12, false},
                                           SaleOfDataCase{"MinorTester", 1, "USD", 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, ConsentButtonShowsOnlyOnceConsentWasObtained) {
    SettingsPopup* before = MakeSettings();
    EXPECT_FALSE(before->buttonGDPR->ActiveSelf());
    EXPECT_TRUE(log->Contains("turnOff GDPR Button"));
    eng::ConsentManagement::LoadAndShowConsentFormIfRequired([](eng::ConsentStatus) {});
    ASSERT_TRUE(eng::ConsentManagement::PressConsent());
    SettingsPopup* after = MakeSettings();
    EXPECT_TRUE(after->buttonGDPR->ActiveSelf());
    after->OpenConsentSettings_GDPR();
    EXPECT_EQ(eng::ConsentManagement::OpenFormName(), "privacy options");
}

TEST_F(Settings, LanguageChoiceTakesOnlyTheThreeLanguages) {
    SettingsPopup* settings = MakeSettings();
    settings->ChangeLanguage(1);
    ASSERT_NE(bm::Localization::Instance(), nullptr);
    EXPECT_EQ(bm::Localization::Instance()->SelectedLanguage(), 1);
    settings->ChangeLanguage(3);
    settings->ChangeLanguage(-1);
    EXPECT_EQ(bm::Localization::Instance()->SelectedLanguage(), 1);
    settings->Present();
    EXPECT_EQ(settings->languageSelect, 1);
}

TEST_F(Settings, VolumeSettingsStoreAndApplyAtOnce) {
    SettingsPopup* settings = MakeSettings();
    settings->SetMusicValue(0.5f);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("MUSIC", -1.f), 0.5f);
    EXPECT_FLOAT_EQ(facade->GetVolumeForTrack(bm::ACollectionGroup::MUSIC), -40.f);
}

TEST_F(Settings, SaleOfDataButtonOpensThePromptTheToolsSet) {
    int prompts = 0;
    SettingsPopup::SetSaleOfDataPrompt([&] { ++prompts; });
    MakeSettings()->PrivacySettings_CCPA();
    EXPECT_EQ(prompts, 1);
}

struct SliderCase {
    bool optimized;
    float value;
    float decibels;
};

class SliderLevel : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderLevel, MapsThePositionToDecibels) {
    bm::AudioSliderControl control;
    control.useOptimizedVolume = GetParam().optimized;
    EXPECT_FLOAT_EQ(control.LevelFor(GetParam().value), GetParam().decibels);
}

INSTANTIATE_TEST_SUITE_P(Table, SliderLevel,
                         ::testing::Values(SliderCase{false, 0.5f, -35.f}, SliderCase{true, 0.5f, -52.5f},
                                           SliderCase{false, 1.5f, 0.f}, SliderCase{true, 0.f, -70.f},
                                           SliderCase{false, 0.f, -70.f}));

TEST_F(Settings, SliderFirstStartGoesToFullLevelAndStoresOne) {
    eng::GameObject* go = eng::GameObject::Create("SfxSlider");
    auto* slider = go->AddComponent<eng::Slider>();
    auto* control = go->AddComponent<bm::AudioSliderControl>();
    control->_audioChannel = bm::ACollectionGroup::SFX;
    Frames(1);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("SFX", -1.f), 1.f);
    EXPECT_FLOAT_EQ(facade->GetVolumeForTrack(bm::ACollectionGroup::SFX), 0.f);
    slider->SetValue(0.5f);   // the level follows, the stored position waits for the release
    EXPECT_FLOAT_EQ(facade->GetVolumeForTrack(bm::ACollectionGroup::SFX), -35.f);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("SFX", -1.f), 1.f);
    control->OnPointerUp();
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("SFX", -1.f), 0.5f);
}

TEST_F(Settings, NotificationsToggleWritesTheSwitch) {
    eng::GameObject* go = eng::GameObject::Create("Toggle");
    go->SetActive(false);
    auto* toggle = go->AddComponent<eng::Toggle>();
    go->AddComponent<bm::ToggleNotifications>();
    go->SetActive(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("NotifcationsRegistered", -1), 0);
    EXPECT_TRUE(log->Contains("Toggle value : False"));
    toggle->SetIsOn(true);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("NotifcationsRegistered", -1), 1);
}

TEST_F(Settings, QuitPopupEndsTheGameAndTheWebsiteButtonOpensItsAddress) {
    eng::GameObject* go = eng::GameObject::Create("QuitPopup");
    go->AddComponent<bm::QuitPopup>()->Quit();
    EXPECT_TRUE(eng::Application::IsQuitting());
    go->AddComponent<bm::GoToWebsite>()->Go_to_website("https://example.org/privacy");
    EXPECT_EQ(eng::UrlOpener::OpenedLinks(), (std::vector<std::string>{"https://example.org/privacy"}));
}

TEST(SupportDisplayId, WalksTheIdentifierDroppingHyphens) {
    EXPECT_EQ(ContactHelpSettings::DisplayId("ab-cd"), "adcb");
    EXPECT_EQ(ContactHelpSettings::DisplayId(""), "");
}

TEST(SupportEscape, PercentEncodesUtf8AndBlanks) {
    EXPECT_EQ(ContactHelpSettings::MyEscapeURL("a b&c\u2019"), "a%20b%26c%E2%80%99");
}

TEST_F(Settings, SupportMailCarriesTheSubjectAndDeviceReport) {
    ContactHelpSettings* support = MakeSupport();
    support->versionToShow = "2.3";
    support->SetInquiry(EInquiryHelp::Bug);
    support->SendEmail();
    const auto mails = eng::UrlOpener::ComposedMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].address, support->supportAddress);
    EXPECT_EQ(mails[0].subject, "Brackenmoor - :2.3 - BUG");
    const std::string& body = mails[0].body;
    EXPECT_EQ(body.rfind("The next information will help us understand your issue.", 0), 0u);
    EXPECT_NE(body.find("\r\n\r\nSystem: Pixel Test - Android 14\r\n"), std::string::npos);
    EXPECT_NE(body.find("\r\nBattery Level: 85 +\r\n"), std::string::npos);
    EXPECT_NE(body.find("\r\nMemory: 3812"), std::string::npos);
    EXPECT_NE(body.find("\r\nLanguage: "), std::string::npos);
    EXPECT_NE(body.find("in case you don\u2019t hear from us soon."), std::string::npos);
    support->SetInquiry(EInquiryHelp::None);
    EXPECT_EQ(support->MailSubject(), "Brackenmoor - :2.3");
}

TEST_F(Settings, AdultsSeeTheirIdAndMinorsNone) {
    eng::DeviceInfo::SetUniqueIdentifier("ab-cd");
    EXPECT_EQ(MakeSupport()->userIDText->text, "ID: adcb");
    Minor();
    ContactHelpSettings* young = MakeSupport();
    EXPECT_EQ(young->userIDText->text, "");
    EXPECT_EQ(young->userID, "");
    EXPECT_EQ(young->mailTitle->text, young->kidsSupportAddress);
}

TEST_F(Settings, MinorConfirmsBeforeTheMailOpensAndOneAcceptClosesOnePopup) {
    Minor();
    SettingsPopup* settings = MakeSettings();
    popups->PresentNavigationItem(settings);
    Settle();
    ContactHelpSettings* support = MakeSupport();
    support->SendEmail();
    Settle();
    EXPECT_TRUE(eng::UrlOpener::ComposedMails().empty());
    auto* confirm = dynamic_cast<bm::LinkOutOfGamePopup*>(popups->Top());
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->_acceptButton);
    confirm->_acceptButton->Press();
    Settle();
    const auto mails = eng::UrlOpener::ComposedMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].address, support->kidsSupportAddress);
    EXPECT_NE(mails[0].body.find("Battery Level: 85 -"), std::string::npos);
    EXPECT_EQ(popups->Top(), settings);   // the settings popup under the confirmation stays open
}

TEST_F(Settings, MinorWithoutAConfirmationNeverLeavesTheGame) {
    Minor();
    ContactHelpSettings* support = MakeSupport("");
    support->SendEmail();
    EXPECT_TRUE(eng::UrlOpener::OpenedLinks().empty());
    EXPECT_TRUE(log->Contains("nothing opened"));
}

TEST_F(Settings, LinkConfirmationOpensItsAddressThenCallsBack) {
    auto* confirm = popups->GetPopup<bm::LinkOutOfGamePopup>("LinkOutOfGamePopup");
    ASSERT_NE(confirm, nullptr);
    int called = 0;
    confirm->SetMessage("Visit?", "https://example.org/help", [&] { ++called; });
    popups->PresentNavigationItem(confirm);
    Settle();
    EXPECT_EQ(confirm->content->text, "Visit?");
    confirm->_acceptButton->Press();
    Settle();
    EXPECT_EQ(called, 1);
    ASSERT_EQ(eng::UrlOpener::OpenedLinks().size(), 1u);
    EXPECT_EQ(eng::UrlOpener::OpenedLinks()[0], "https://example.org/help");
    EXPECT_FALSE(popups->IsAnyPopupOpen());
}

}  // namespace

namespace {

class OutOfApp : public Settings {
protected:
    bm::ContactHelp* MakeTwin(const std::string& route = "Popups/OutAppMessage") {
        eng::GameObject* go = eng::GameObject::Create("Help");
        go->SetActive(false);
        auto* help = go->AddComponent<bm::ContactHelp>();
        help->outAppPopupRoute = route;
        help->outAppMessage = "GenericOk";
        go->SetActive(true);
        Frames(1);
        return help;
    }
    static bm::OutAppMessage* Shown() { return eng::FindObjectOfType<bm::OutAppMessage>(); }
};

TEST_F(OutOfApp, MinorAcceptsTheMessageBeforeTheMailOpens) {
    Minor();
    bm::ContactHelp* help = MakeTwin();
    help->SendEmail();
    bm::OutAppMessage* message = Shown();
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(bm::PopupNavigationController::AllowBackButton);
    EXPECT_TRUE(eng::UrlOpener::ComposedMails().empty());
    message->acceptButton->Press();
    Frames(1);
    ASSERT_EQ(eng::UrlOpener::ComposedMails().size(), 1u);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(bm::PopupNavigationController::AllowBackButton);
}

TEST_F(OutOfApp, BackKeyClosesTheMessageAndGivesTheBackKeyBack) {
    Minor();
    MakeTwin()->SendEmail();
    ASSERT_NE(Shown(), nullptr);
    eng::Input::InjectBackKey();
    Frames(2);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(bm::PopupNavigationController::AllowBackButton);
    EXPECT_TRUE(eng::UrlOpener::OpenedLinks().empty());
}

TEST_F(OutOfApp, MissingTemplateKeepsAMinorInTheGameAndSendsAnAdultsMailAtOnce) {
    Minor();
    MakeTwin("Popups/NoSuchMessage")->SendEmail();
    EXPECT_TRUE(eng::UrlOpener::OpenedLinks().empty());
    Adult();
    MakeTwin("Popups/NoSuchMessage")->SendEmail();
    EXPECT_EQ(eng::UrlOpener::ComposedMails().size(), 1u);
}

TEST_F(OutOfApp, TwinMarksTheReportByTheStoredAgeAlone) {
    eng::PlayerPrefs::SetInt("PlayerAge", 12);
    EXPECT_NE(MakeTwin()->MailBody().find("Battery Level: 85 -"), std::string::npos);
    eng::PlayerPrefs::SetInt("PlayerAge", 40);
    eng::PlayerPrefs::SetInt("GDPROut", 1);   // opted out: a minor for the popup, yet an adult by age
    EXPECT_NE(MakeTwin()->MailBody().find("Battery Level: 85 +"), std::string::npos);
}

}  // namespace
