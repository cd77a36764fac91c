/*
 * Drives the settings screens: the volume slider, the notification toggle, the quit and website
 * buttons, and the two support-mail components, ContactHelpSettings and ContactHelp. Outgoing
 * mails and links are read back from eng::UrlOpener, whose record the fixture clears before and
 * after a test. The stored "PlayerAge" decides the path of a mail: an adult's is composed at once,
 * a minor's only after a confirmation is accepted. The fixture starts as an adult, so a test about
 * minors has to call Minor() before it builds the component.
 */
#include <gtest/gtest.h>

#include <ostream>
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
#include "services/popups/ModalPopup.h"
#include "services/settings/OutAppMessage.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using bm::ContactHelpSettings;
using bm::EInquiryHelp;

// The link recorder, consent state, device report, product name and localization are reached
// through static calls, so they outlive the test object. SetUp and TearDown put them back between
// them, so that one test does not see what another left behind.
class Settings : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        bm::Localization::ResetForTests();
        eng::UrlOpener::ClearForTests();
        eng::ConsentManagement::ResetForTests();
        // These values come back in the mail body: the names as "System: Pixel Test - Android 14",
        // 0.85 as "Battery Level: 85" and 3812 as "Memory: 3812". Changing them here breaks the
        // body checks below.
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
        ServicesWorld::TearDown();
        bm::Localization::ResetForTests();
    }
    static void Adult() { eng::PlayerPrefs::SetInt("PlayerAge", 30); }
    static void Minor() { eng::PlayerPrefs::SetInt("PlayerAge", 12); }

    // Builds the component on an inactive object, so its texts and message name are set before
    // activation lets its start-up code run. The frame that follows gives that code its turn, and
    // callers can read userIDText and mailTitle straight away.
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

struct SliderCase {
    bool optimized;
    float value;
    float decibels;
};
void PrintTo(const SliderCase& c, std::ostream* os) { *os << "value " << c.value << (c.optimized ? ", optimized" : ""); }

class SliderLevel : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderLevel, MapsThePositionToDecibels) {
    bm::AudioSliderControl control;
    control.useOptimizedVolume = GetParam().optimized;
    EXPECT_FLOAT_EQ(control.LevelFor(GetParam().value), GetParam().decibels);
}

// The plain rows fit -70 * (1 - value), so 0.5 gives -35. The optimized row at 0.5 gives -52.5,
// only a quarter of the way up from -70 instead of half. Position 1.5 lies past the end and is
// held at 0 dB, and both curves meet at -70 for position 0.
INSTANTIATE_TEST_SUITE_P(Table, SliderLevel,
                         ::testing::Values(SliderCase{false, 0.5f, -35.f}, SliderCase{true, 0.5f, -52.5f},
                                           SliderCase{false, 1.5f, 0.f}, SliderCase{true, 0.f, -70.f},
                                           SliderCase{false, 0.f, -70.f}));

TEST_F(Settings, SliderFirstStartGoesToFullLevelAndStoresOne) {
    eng::GameObject* go = eng::GameObject::Create("SfxSlider");
    auto* slider = go->AddComponent<eng::Slider>();
    auto* control = go->AddComponent<bm::AudioSliderControl>();
    control->_audioChannel = bm::ACollectionGroup::SFX;
    // No "SFX" position is stored yet, so the control's start-up writes 1 itself and brings the
    // channel to 0 dB.
    Frames(1);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("SFX", -1.f), 1.f);
    EXPECT_FLOAT_EQ(facade->GetVolumeForTrack(bm::ACollectionGroup::SFX), 0.f);
    slider->SetValue(0.5f);   // the level follows, the stored position waits for the release
    EXPECT_FLOAT_EQ(facade->GetVolumeForTrack(bm::ACollectionGroup::SFX), -35.f);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("SFX", -1.f), 1.f);
    // The release is what stores the position; until then the stored value is still 1 although the
    // channel already plays at -35.
    control->OnPointerUp();
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("SFX", -1.f), 0.5f);
}

TEST_F(Settings, NotificationsToggleWritesTheSwitch) {
    eng::GameObject* go = eng::GameObject::Create("Toggle");
    // Both components are attached before activation, so the toggle is already there when
    // ToggleNotifications starts.
    go->SetActive(false);
    auto* toggle = go->AddComponent<eng::Toggle>();
    go->AddComponent<bm::ToggleNotifications>();
    go->SetActive(true);
    toggle->SetIsOn(false);
    // The fallback of -1 tells a switch that was never written from one stored as 0.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("NotifcationsRegistered", -1), 0);
    EXPECT_TRUE(log->Contains("Toggle value : False"));
    toggle->SetIsOn(true);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("NotifcationsRegistered", -1), 1);
}

TEST_F(Settings, QuitPopupEndsTheGameAndTheWebsiteButtonOpensItsAddress) {
    eng::GameObject* go = eng::GameObject::Create("QuitPopup");
    go->AddComponent<bm::QuitPopup>()->Quit();
    // Quitting is read back as a flag and the test goes on running, which is why the website
    // button can still be tried on the same object.
    EXPECT_TRUE(eng::Application::IsQuitting());
    go->AddComponent<bm::GoToWebsite>()->Go_to_website("https://example.org/privacy");
    EXPECT_EQ(eng::UrlOpener::OpenedLinks(), (std::vector<std::string>{"https://example.org/privacy"}));
}

// The characters are reordered as well as the hyphen dropped: "ab-cd" becomes "adcb", not "abcd".
// The fixture test on adults expects the same string behind "ID: ".
TEST(SupportDisplayId, WalksTheIdentifierDroppingHyphens) {
    EXPECT_EQ(ContactHelpSettings::DisplayId("ab-cd"), "adcb");
    EXPECT_EQ(ContactHelpSettings::DisplayId(""), "");
}

// Escaping works on UTF-8 bytes, so the single character U+2019 turns into three groups,
// %E2%80%99. A blank becomes %20 rather than a plus, and the ampersand becomes %26 because a bare
// one separates fields in a URL query.
TEST(SupportEscape, PercentEncodesUtf8AndBlanks) {
    EXPECT_EQ(ContactHelpSettings::MyEscapeURL("a b&c\u2019"), "a%20b%26c%E2%80%99");
}

TEST_F(Settings, SupportMailCarriesTheSubjectAndDeviceReport) {
    ContactHelpSettings* support = MakeSupport();
    // The subject is put together from the product name set in SetUp, this version and the chosen
    // inquiry, so all of them must be in place before SendEmail.
    support->versionToShow = "2.3";
    support->SetInquiry(EInquiryHelp::Bug);
    support->SendEmail();
    const auto mails = eng::UrlOpener::ComposedMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].address, support->supportAddress);
    EXPECT_EQ(mails[0].subject, "Brackenmoor - :2.3 - BUG");
    const std::string& body = mails[0].body;
    // Searching backwards from position 0 can match only there, so this checks that the body
    // starts with the sentence.
    EXPECT_EQ(body.rfind("The next information will help us understand your issue.", 0), 0u);
    EXPECT_NE(body.find("\r\n\r\nSystem: Pixel Test - Android 14\r\n"), std::string::npos);
    // The fraction 0.85 is written as a whole percentage, and the sign after it marks the age
    // group: plus for an adult, minus for a minor.
    EXPECT_NE(body.find("\r\nBattery Level: 85 +\r\n"), std::string::npos);
    EXPECT_NE(body.find("\r\nMemory: 3812"), std::string::npos);
    EXPECT_NE(body.find("\r\nLanguage: "), std::string::npos);
    EXPECT_NE(body.find("in case you don\u2019t hear from us soon."), std::string::npos);
    // With no inquiry chosen the last part goes together with its separator, leaving no dangling "
    // - ".
    support->SetInquiry(EInquiryHelp::None);
    EXPECT_EQ(support->MailSubject(), "Brackenmoor - :2.3");
}

// The identifier and the age have to be stored before MakeSupport, because the texts are already
// filled when it returns. A minor gets neither the label nor the userID, and the title shows the
// address for children.
TEST_F(Settings, AdultsSeeTheirIdAndMinorsNone) {
    eng::DeviceInfo::SetUniqueIdentifier("ab-cd");
    EXPECT_EQ(MakeSupport()->userIDText->text, "ID: adcb");
    Minor();
    ContactHelpSettings* young = MakeSupport();
    EXPECT_EQ(young->userIDText->text, "");
    EXPECT_EQ(young->userID, "");
    EXPECT_EQ(young->mailTitle->text, young->kidsSupportAddress);
}

// For a minor SendEmail only presents the confirmation; the mail is composed by the press on its
// accept button. The mail then goes to the children's address with the minus mark in its report.
TEST_F(Settings, MinorConfirmsBeforeTheMailOpensAndOneAcceptClosesOnePopup) {
    Minor();
    // The support section sits in a popup of its own, which the confirmation goes over.
    eng::GameObject* below = eng::GameObject::Create("SupportPopup", popups->gameObject());
    auto* settings = below->AddComponent<bm::ModalWithClosePopup>();
    popups->PresentNavigationItem(settings);
    Settle();
    ContactHelpSettings* support = MakeSupport();
    support->SendEmail();
    Settle();
    EXPECT_TRUE(eng::UrlOpener::ComposedMails().empty());
    // If the settings popup were still on top, the cast would give null and the assertion would
    // stop the test before the button is touched.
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

// When no confirmation can be shown, SendEmail gives up with a log line instead of falling through
// to the mail.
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
    // The callback holds a reference to the local counter, so the button has to be pressed within
    // this test. A count of exactly 1 also rules out a second call while the popup closes.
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

// Covers ContactHelp, which takes its confirmation from a template route instead of the popup
// stack used above. Shown() therefore looks for the message in the scene, and null means that none
// is up.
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
    // The static back-button switch is off while the message is up and must be on again once it
    // has gone, or the back key would stay dead for other popups.
    EXPECT_FALSE(bm::PopupNavigationController::AllowBackButton);
    EXPECT_TRUE(eng::UrlOpener::ComposedMails().empty());
    message->acceptButton->Press();
    Frames(1);
    ASSERT_EQ(eng::UrlOpener::ComposedMails().size(), 1u);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(bm::PopupNavigationController::AllowBackButton);
}

// The message answers the back key itself even though it has turned the general back handling off.
// Closing this way counts as a refusal: no link is opened.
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
    // The record is not cleared between the two calls, so a mail from the minor's attempt would
    // raise the count to two.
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
