/*
 * Tests the screens that ask for a player's age and show the privacy notice. The digit rule is
 * checked alone first, then through the packaged numpad, which stores the age as typed, and
 * through a gate wired by hand, which stores it already limited to 1 to 65. The notice tests set
 * the screen size before the notice is made, and check which layout appears and when acceptance is
 * recorded. Results are read from the player preferences and the active state of the objects.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "online/CCPA.h"
#include "online/privacy/AgeEntry.h"
#include "online/privacy/AgeGate.h"
#include "online/privacy/AgeGateNumpad.h"
#include "online/privacy/GDPRPopUp.h"
#include "online/privacy/PrivacyTemplateTypes.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/online/OnlineTestSupport.h"

namespace bm {
namespace {

struct EntryCase {
    const char* name;
    std::vector<int> taps;   // -1 erases
    int expected;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class AgeEntryRule : public ::testing::TestWithParam<EntryCase> {};

// Each tap is applied to the result of the one before. An age of 0 stands for nothing typed, so a
// leading zero has no effect. A third digit pushes out the first: 9, 99, then 95. Erasing drops
// the last digit, so 23 becomes 2.
TEST_P(AgeEntryRule, KeepsTheAgeToTwoDigits) {
    int age = 0;
    for (int tap : GetParam().taps) age = ApplyAgeEntry(age, tap);
    EXPECT_EQ(age, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Taps, AgeEntryRule,
                         ::testing::Values(EntryCase{"zeroFirstStaysNone", {0}, 0}, EntryCase{"zeroThenSeven", {0, 7}, 7},
                                           EntryCase{"oneZero", {1, 0}, 10}, EntryCase{"threeDigitsKeepTheLastTwo", {9, 9, 5}, 95},
                                           EntryCase{"oneTwoThree", {1, 2, 3}, 23}, EntryCase{"eraseDropsTheLast", {2, 3, -1}, 2},
                                           EntryCase{"eraseOnNothing", {-1}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The packaged age gate and privacy notice, made from their templates as the splash makes them.
class PrivacyScreens : public onlinetest::OnlineWorld {
protected:
    void SetUp() override {
        OnlineWorld::SetUp();
        // Done before any test calls Make, which builds these screens from their templates.
        RegisterPrivacyTemplateTypes();
    }
    void TearDown() override {
        // Screen size and tracking settings outlive the test's objects, so they are reset by hand.
        eng::Screen::ResetForTests();
        eng::EngineAnalytics::ClearForTests();
        OnlineWorld::TearDown();
    }
    eng::GameObject* Make(const char* path) {
        const auto asset = eng::Resources::Load<eng::Template>(path);
        // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns
        // a value. A missing template is reported with its path and gives null.
        EXPECT_NE(asset, nullptr) << path;
        return asset ? eng::Instantiate(*asset) : nullptr;
    }
    // Finds a key by its label, so tests do not depend on the order of the button list.
    static eng::Button* Digit(AgeGateNumpad& gate, char digit) {
        for (const auto& b : gate.numPadButtons)
            if (b && b->gameObject()->GetComponentInChildren<eng::Text>(true)->text == std::string(1, digit)) return b.Get();
        return nullptr;
    }
    static void Type(AgeGateNumpad& gate, const char* digits) {
        // A failed ASSERT leaves this helper only; the calling test carries on.
        for (const char* d = digits; *d != '\0'; ++d) ASSERT_TRUE(Digit(gate, *d)->Press()) << *d;
    }
};

TEST_F(PrivacyScreens, TheNumpadBuildsAnAgeAndAcceptsItAsTyped) {
    eng::GameObject* root = Make("Popups/NumericAgeGate");
    auto* gate = root->GetComponent<AgeGateNumpad>();
    ASSERT_NE(gate, nullptr);
    ASSERT_EQ(gate->numPadButtons.size(), 10u);
    EXPECT_EQ(gate->ageText->text, "- -");
    EXPECT_FALSE(gate->okButton->Press());   // nothing typed: accept is off
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(CCPA::PlayerAgeKey));

    // The third digit pushes out the first 9, just as in the rule tested above.
    Type(*gate, "995");
    EXPECT_EQ(gate->ageText->text, "95");
    ASSERT_TRUE(gate->okButton->Press());
    EXPECT_TRUE(log->Contains("AGE INT 95"));
    // The numpad stores 95 itself. The upper limit of 65 is applied on reading, by StoredAge, so
    // code that reads the key directly sees the larger number.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(CCPA::PlayerAgeKey), 95);
    EXPECT_FALSE(root->ActiveSelf());
    // Stored as typed, read by every reader within 1 to 65.
    EXPECT_EQ(CCPA::StoredAge(), 65);
}

TEST_F(PrivacyScreens, TheNumpadsBackKeyRemovesOneDigitAtATime) {
    auto* gate = Make("Popups/NumericAgeGate")->GetComponent<AgeGateNumpad>();
    Type(*gate, "23");
    ASSERT_TRUE(gate->backButton->Press());
    EXPECT_EQ(gate->ageText->text, "2");
    EXPECT_EQ(gate->ageInt, 2);
    ASSERT_TRUE(gate->backButton->Press());
    EXPECT_EQ(gate->ageText->text, "- -");
    EXPECT_EQ(gate->ageInt, 0);
    // Erasing the last digit turns accept off again, and the next digit turns it back on.
    EXPECT_FALSE(gate->okButton->interactable);
    ASSERT_TRUE(gate->backButton->Press());   // on "- -" nothing changes
    EXPECT_EQ(gate->ageText->text, "- -");
    Type(*gate, "7");
    EXPECT_TRUE(gate->okButton->interactable);
}

TEST_F(PrivacyScreens, TheNumpadHidesTheObjectItIsGivenInsteadOfItself) {
    eng::GameObject* root = Make("Popups/NumericAgeGate");
    auto* gate = root->GetComponent<AgeGateNumpad>();
    eng::GameObject* panel = root->GetChild(0);
    // With agegateUI set, accepting hides that object and leaves the root active. Left unset, as
    // in the first numpad test, the root itself is hidden.
    gate->agegateUI = panel;
    Type(*gate, "40");
    ASSERT_TRUE(gate->okButton->Press());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(root->ActiveSelf());
}

struct ClampCase {
    int typed;
    int stored;
    bool limitsTracking;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << "typed " << c.typed; }

class SceneWiredAgeGate : public PrivacyScreens, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SceneWiredAgeGate, StoresTheAgeWithinOneToSixtyFive) {
    const ClampCase c = GetParam();
    eng::GameObject* root = eng::GameObject::Create("AgeGate");
    eng::GameObject* ok = eng::GameObject::Create("Ok", root);
    auto* text = eng::GameObject::Create("Age", root)->AddComponent<eng::Text>();
    // The root is inactive while the gate is wired, so the gate first wakes with its text and
    // button already set.
    root->SetActive(false);
    auto* gate = root->AddComponent<AgeGate>();
    gate->ageTxt = text;
    gate->okButton = ok;
    root->SetActive(true);
    EXPECT_EQ(text->text, "- -");
    // This gate hides its accept button until a digit counts, whereas the numpad merely disables
    // its own.
    EXPECT_FALSE(ok->ActiveSelf());
    // Ages are typed as two digits, so 1 is tapped as 0 and then 1, and the leading zero is
    // ignored.
    gate->SetAgeButton(c.typed / 10);
    gate->SetAgeButton(c.typed % 10);
    EXPECT_TRUE(ok->ActiveSelf());
    gate->SetAge();
    // Here the limit is applied before storing: 95 is saved as 65.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(CCPA::PlayerAgeKey), c.stored);
    EXPECT_EQ(eng::EngineAnalytics::LimitUserTracking(), c.limitsTracking);
    EXPECT_FALSE(root->ActiveSelf());
}

// 15 and 16 sit on either side of the tracking limit: tracking is limited at 15 and no longer at
// 16.
INSTANTIATE_TEST_SUITE_P(Ages, SceneWiredAgeGate,
                         ::testing::Values(ClampCase{95, 65, false}, ClampCase{1, 1, true}, ClampCase{15, 15, true},
                                           ClampCase{16, 16, false}));

TEST_F(PrivacyScreens, AWideScreenShowsOnlyTheLandscapeNoticeUntilItIsAccepted) {
    eng::Screen::SetResolution(1920, 1080);
    auto* notice = Make("Popups/GDPR")->GetComponent<GDPRPopUp>();
    ASSERT_NE(notice, nullptr);
    // The notice is off when made and waits for SetGDPRStatus.
    EXPECT_FALSE(notice->IsGDPROn());
    notice->SetGDPRStatus(true);
    EXPECT_TRUE(notice->GDPRChildLandscape->ActiveSelf());
    EXPECT_FALSE(notice->GDPRChildPortrait->ActiveSelf());
    EXPECT_TRUE(notice->IsGDPROn());
    // Showing the notice records nothing. The key is written only by the press on its button, so a
    // player who leaves without accepting has no record of it.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(GDPRPopUp::HasShownKey));
    ASSERT_TRUE(notice->GDPRChildLandscape->GetComponentInChildren<eng::Button>()->Press());
    EXPECT_FALSE(notice->IsGDPROn());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(GDPRPopUp::HasShownKey), 1);
}

TEST_F(PrivacyScreens, ASquareScreenShowsThePortraitNotice) {
    // Width must exceed height for the landscape layout, so equal sides fall to portrait.
    eng::Screen::SetResolution(1000, 1000);
    auto* notice = Make("Popups/GDPR")->GetComponent<GDPRPopUp>();
    notice->SetGDPRStatus(true);
    EXPECT_TRUE(notice->GDPRChildPortrait->ActiveSelf());
    EXPECT_FALSE(notice->GDPRChildLandscape->ActiveSelf());
}

}  // namespace
}  // namespace bm
