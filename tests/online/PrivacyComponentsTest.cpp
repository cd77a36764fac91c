/*
 * Drives the privacy and consent components against the consent platform's test state: the
 * handlers that store opt-outs, the settings button that depends on the consent status, and the
 * start-up step that waits for the form. A test first puts the platform or the preferences into a
 * state, then wakes or runs a component, and reads back the flags, the status or the open form.
 * The platform's state is static: OnlineWorld resets it between tests, but a test that walks
 * through several states has to reset it itself.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "online/CCPA.h"
#include "online/consent/ConsentForm.h"
#include "online/privacy/ConsentSettings.h"
#include "online/privacy/SetPrivacyPreferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/online/OnlineTestSupport.h"

namespace {

using bm::CCPA;
using eng::ConsentManagement;
using eng::ConsentStatus;
using eng::PlayerPrefs;

class PrivacyComponents : public onlinetest::OnlineWorld {};

struct HandlerCase {
    const char* name;
    // A pointer to member lets one test body run all four handlers.
    void (bm::SetPrivacyPreferences::*handler)();
    const char* key;
    // The flag records an opt-out, so enabling tracking stores 0 and disabling it stores 1.
    int stored;
};
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.name; }

class PrivacyButtons : public onlinetest::OnlineWorld, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(PrivacyButtons, EachHandlerWritesOnlyItsOwnFlag) {
    const HandlerCase& c = GetParam();
    auto* buttons = eng::GameObject::Create("Privacy")->AddComponent<bm::SetPrivacyPreferences>();
    (buttons->*c.handler)();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.stored);
    // Wrapping the key in std::string compares the text; two bare character pointers would compare
    // addresses.
    const char* other = std::string(c.key) == CCPA::GDPROutKey ? CCPA::CCPAOutKey : CCPA::GDPROutKey;
    EXPECT_FALSE(PlayerPrefs::HasKey(other));
    // No age is stored in this test, so isMinor follows the flag just written.
    EXPECT_EQ(CCPA::isMinor(), c.stored == 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrivacyButtons,
    ::testing::Values(HandlerCase{"EnableGDPR", &bm::SetPrivacyPreferences::EnableGDPRTracking, CCPA::GDPROutKey, 0},
                      HandlerCase{"DisableGDPR", &bm::SetPrivacyPreferences::DisableGDPRTracking, CCPA::GDPROutKey, 1},
                      HandlerCase{"EnableCCPA", &bm::SetPrivacyPreferences::EnableCCPATracking, CCPA::CCPAOutKey, 0},
                      HandlerCase{"DisableCCPA", &bm::SetPrivacyPreferences::DisableCCPATracking, CCPA::CCPAOutKey, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Makes a consent-settings component whose button starts shown, with the platform at `status`.
eng::GameObject* ConsentButtonWith(ConsentStatus status, bm::ConsentSettings** settings) {
    // Obtained is reached the way a player reaches it: the region requires consent, the form
    // opens, and consent is pressed.
    if (status == ConsentStatus::Obtained) {
        ConsentManagement::SetRegionAnswer(ConsentStatus::Required);
        ConsentManagement::LoadAndShowConsentFormIfRequired(nullptr);
        ConsentManagement::PressConsent();
    } else if (status != ConsentStatus::Unknown) {
        // Unknown needs no call because it is the status after a reset; the other two follow from
        // the region's answer alone.
        ConsentManagement::SetRegionAnswer(status);
        ConsentManagement::LoadAndShowConsentFormIfRequired(nullptr);
    }
    // Checks the set-up itself, so that leftover platform state is reported here and not as a
    // wrong button.
    EXPECT_EQ(ConsentManagement::Status(), status);
    auto* button = eng::GameObject::Create("ConsentButton");
    auto* holder = eng::GameObject::Create("Settings");
    holder->SetActive(false);   // so the button is wired before the component wakes
    *settings = holder->AddComponent<bm::ConsentSettings>();
    (*settings)->button = button;
    // Waking settles whether the button shows: callers read ActiveSelf straight away, without
    // stepping the engine.
    holder->SetActive(true);
    return button;
}

TEST_F(PrivacyComponents, TheConsentButtonShowsOnlyOnceConsentWasObtained) {
    for (ConsentStatus status : {ConsentStatus::Unknown, ConsentStatus::Required, ConsentStatus::NotRequired}) {
        // Each pass must start from Unknown, or the form opened by the Required pass could carry
        // over into the next.
        ConsentManagement::ResetForTests();
        bm::ConsentSettings* settings = nullptr;
        EXPECT_FALSE(ConsentButtonWith(status, &settings)->ActiveSelf()) << eng::ToString(status);
    }
    ConsentManagement::ResetForTests();
    bm::ConsentSettings* settings = nullptr;
    EXPECT_TRUE(ConsentButtonWith(ConsentStatus::Obtained, &settings)->ActiveSelf());
}

TEST_F(PrivacyComponents, TheConsentButtonOpensThePrivacyOptionsForm) {
    bm::ConsentSettings* settings = nullptr;
    // The returned button is not needed here, only the component handed back through the pointer.
    ConsentButtonWith(ConsentStatus::Obtained, &settings);
    settings->OpenConsentSettings();
    EXPECT_EQ(ConsentManagement::OpenFormName(), "privacy options");
}

// Runs the consent step on a component of its own and reports whether it ended within `frames`.
class ConsentStepHost : public eng::Component {
public:
    eng::RoutineHandle handle;
    // The handle is kept because it is how the tests see whether the step has ended.
    void Run() { handle = StartRoutine(bm::ConsentForm::ShowIfRequired()); }
};

TEST_F(PrivacyComponents, TheConsentStepWaitsForThePlayersAnswer) {
    PlayerPrefs::SetInt(CCPA::PlayerAgeKey, 30);
    // Turned on beforehand so that the check below shows the step itself turning it off.
    ConsentManagement::SetDebugMode(true);
    auto* host = eng::GameObject::Create("Splash")->AddComponent<ConsentStepHost>();
    host->Run();
    Frames(5);
    EXPECT_FALSE(ConsentManagement::DebugMode());
    EXPECT_EQ(ConsentManagement::OpenFormName(), "consent");
    // Five frames have passed and the step is still running: it waits for the answer, not for a
    // length of time.
    EXPECT_FALSE(host->handle.Done());

    // Pressing succeeds only with a form to answer, so a failure stops the test here; two more
    // frames let the routine notice the answer and finish.
    ASSERT_TRUE(ConsentManagement::PressConsent());
    Frames(2);
    EXPECT_TRUE(host->handle.Done());
    EXPECT_EQ(ConsentManagement::Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(log->Contains("Consent status: Obtained"));
}

TEST_F(PrivacyComponents, TheConsentStepEndsWithoutAFormWhereNoneIsRequired) {
    ConsentManagement::SetRegionAnswer(ConsentStatus::NotRequired);
    auto* host = eng::GameObject::Create("Splash")->AddComponent<ConsentStepHost>();
    host->Run();
    Frames(2);
    EXPECT_TRUE(host->handle.Done());
    EXPECT_FALSE(ConsentManagement::FormOpen());
    EXPECT_EQ(ConsentManagement::Status(), ConsentStatus::NotRequired);
}

TEST_F(PrivacyComponents, AMinorIsNeverShownTheConsentForm) {
    PlayerPrefs::SetInt(CCPA::PlayerAgeKey, 12);
    auto* host = eng::GameObject::Create("Splash")->AddComponent<ConsentStepHost>();
    host->Run();
    // No frame is stepped before this check: for an age of 12 the step ends inside Run. The status
    // staying Unknown shows that the region's answer was never taken up.
    EXPECT_TRUE(host->handle.Done());
    EXPECT_FALSE(ConsentManagement::FormOpen());
    EXPECT_EQ(ConsentManagement::Status(), ConsentStatus::Unknown);
}

}  // namespace
