/*
 * Follows a new player's onboarding from tapping the egg open, through naming the partner and the
 * dress-up scene, to the welcome and today's tasks. The fixture builds the onboarding world but
 * leaves `Init` to the tests, so that balances, placements, level values and finished steps can be
 * arranged before the manager picks its step. Results are read from the tutorial flags, the
 * recorded events, poses and currencies, the log and the scene stack. Timed routines are advanced
 * by frames of 0.05 s or by seconds, so the waits are exact parts of what is tested.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "framework/save/SaveManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Template.h"
#include "tests/shell/OnboardingTestSupport.h"

namespace bm::test {
namespace {

class Onboarding : public OnboardingWorld {
protected:
    void SetUp() override {
        OnboardingWorld::SetUp();
        MakeOnboarding();
    }
    // Taps the egg and waits out its opening and the naming popup's arrival.
    void OpenTheEgg() {
        // `Init` must have run before this. Three taps are enough while `tapsForCrack` keeps its
        // default, and the frames leave 1.25 s after the routine for the popup to appear.
        for (int i = 0; i < 3; ++i) egg->OnTap();
        Frames(200);   // 10 s: the opening routine takes 8.75 s
    }
    // Looks the popup up by the name of its instantiated copy, so the result is null as long as no
    // such object can be found.
    SetNameOnboardingPopup* NamePopup() const {
        eng::GameObject* object = eng::GameObject::Find("SetNameOnboardingPopup(Clone)");
        return object != nullptr ? object->GetComponent<SetNameOnboardingPopup>() : nullptr;
    }
};

struct StartCase {
    const char* name;
    int placementReward;
    int firstLevelSoft;
    int expected;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
class StartingSoftCurrency : public ::testing::TestWithParam<StartCase> {};
TEST_P(StartingSoftCurrency, FollowsTheLevelTableAndTheLevelUpPlacement) {
    const StartCase c = GetParam();
    EXPECT_EQ(OpenEggTutorialStep::StartingSoftCurrency(c.placementReward, c.firstLevelSoft), c.expected) << c.name;
}
// The amount is the reward times the first level's soft currency, halved in whole numbers: 50 x 3
// / 2 = 75, and 3 x 1 / 2 = 1. A reward of -1 or 0 is replaced by 200, which gives 200 x 1 / 2 =
// 100.
INSTANTIATE_TEST_SUITE_P(Table, StartingSoftCurrency,
                         ::testing::Values(StartCase{"unknown placement", -1, 1, 100}, StartCase{"no reward", 0, 1, 100},
                                           StartCase{"reward 50, soft 3", 50, 3, 75},
                                           StartCase{"odd product truncates", 3, 1, 1}));

TEST_F(Onboarding, TheEggStepSetsTheStartCurrenciesAndCurlsThePartnerUp) {
    onboarding->Init();
    EXPECT_TRUE(TutorialManager::Triggered(TutorialKeys::OpenEgg));
    EXPECT_EQ(currencies->soft, 100);   // no "LevelUpDoubleReward" placement: 200 x 1 / 2
    EXPECT_EQ(currencies->tickets, 3);
    ASSERT_EQ(partner->poses.size(), 1u);
    EXPECT_EQ(partner->poses[0].first, "fetal");
    // Textures are compared by pointer, so this asks for the very texture object given to the
    // step, not for one that looks the same.
    EXPECT_EQ(EggCrack(), noCracks);
    EXPECT_EQ(recorder->Count("T_ShowEgg"), 1);
    EXPECT_TRUE(log->Contains("::: ### INIT OPEN EGG TRIGGERED ### :::"));
}

struct HeldCurrencyCase {
    const char* name;
    int soft;
    int tickets;
    bool started;   // the starting amounts (100 soft, 3 tickets) were given
};
void PrintTo(const HeldCurrencyCase& c, std::ostream* out) { *out << c.name; }
class TheEggStepOnASave : public Onboarding, public ::testing::WithParamInterface<HeldCurrencyCase> {};

TEST_P(TheEggStepOnASave, GivesTheStartingAmountsOnlyToAPlayerWhoHoldsNoCurrency) {
    const HeldCurrencyCase& c = GetParam();
    currencies->soft = c.soft;
    currencies->tickets = c.tickets;
    // The balances are set before `Init` because the egg step reads them when it is triggered from
    // there.
    onboarding->Init();
    ASSERT_TRUE(TutorialManager::Triggered(TutorialKeys::OpenEgg));
    EXPECT_EQ(currencies->soft, c.started ? 100 : c.soft);
    EXPECT_EQ(currencies->tickets, c.started ? 3 : c.tickets);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "currency; the balances are kept"), c.started ? 0 : 1);
}
// One non-zero balance is enough to keep both: 40 coins and 1 ticket are not raised to 100 and 3.
// The names become part of the test names through the generator, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Table, TheEggStepOnASave,
                         ::testing::Values(HeldCurrencyCase{"ANewPlayer", 0, 0, true}, HeldCurrencyCase{"CoinsOnly", 1500, 0, false},
                                           HeldCurrencyCase{"TicketsOnly", 0, 7, false},
                                           HeldCurrencyCase{"CoinsAndTickets", 1500, 7, false},
                                           HeldCurrencyCase{"LessThanTheStart", 40, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Onboarding, TheLevelUpPlacementsRewardSetsTheStartingSoftCurrency) {
    // Both factors of the starting amount must be in place before `Init`: 50 x 3 / 2 = 75.
    eng::AdMediation::ConfigurePlacement({"LevelUpDoubleReward", "Soft", 50});
    levels.firstSoft = 3;
    onboarding->Init();
    EXPECT_EQ(currencies->soft, 75);
}

TEST_F(Onboarding, TheThirdTapOpensTheEggOnTheRoutinesClock) {
    onboarding->Init();
    egg->OnTap();
    egg->OnTap();
    EXPECT_EQ(EggCrack(), crack2);
    EXPECT_FALSE(egg->Opening());
    // The clock is read just before the third tap because the opening routine's waits start from
    // that tap.
    const double start = eng::Time::TimeSinceStartup();
    egg->OnTap();
    egg->OnTap();   // after the egg has opened: ignored
    EXPECT_EQ(egg->cracksCount, 3);
    EXPECT_EQ(EggCrack(), crack3);
    // Four taps were made, yet the start and end events were sent once: the start event is not
    // repeated by later taps, and the ignored fourth tap does not send the end event again.
    EXPECT_EQ(recorder->Count("T_EggStartTap"), 1);
    EXPECT_EQ(recorder->Count("T_EggEndTap"), 1);

    Frames(200);
    ASSERT_EQ(partner->poses.size(), 2u);
    EXPECT_EQ(partner->poses[1].first, "hatch");
    // The tolerance of 0.06 s is slightly more than one 0.05 s frame, as a wait can end only on a
    // frame.
    EXPECT_NEAR(partner->poses[1].second - start, 1.25, 0.06);   // 0.25 s, then 1 s after "Open"
    EXPECT_TRUE(TutorialManager::Finished(TutorialKeys::OpenEgg));
    EXPECT_TRUE(TutorialManager::Triggered(TutorialKeys::SetName));
    EXPECT_TRUE(NamePopup() != nullptr && NamePopup()->gameObject()->ActiveInHierarchy());
}

TEST_F(Onboarding, TapsShowTheirParticlesAndEachCrackItsOverlayOnTheEggsOwnRenderer) {
    // With two taps to a crack, odd taps play the tap particles and even taps play the crack
    // particles instead, so four taps give two plays of both and the second overlay.
    egg->tapsForCrack = 2;
    onboarding->Init();
    egg->OnTap();
    EXPECT_TRUE(tapParticles->isPlaying());
    EXPECT_FALSE(crackParticles->isPlaying());
    EXPECT_EQ(EggCrack(), noCracks);   // a tap short of a crack changes nothing on the egg
    egg->OnTap();
    EXPECT_TRUE(crackParticles->isPlaying());
    EXPECT_EQ(tapParticles->playCount(), 1);
    EXPECT_EQ(EggCrack(), crack1);
    tapParticles->Stop();
    crackParticles->Stop();
    egg->OnTap();
    egg->OnTap();
    EXPECT_EQ(tapParticles->playCount(), 2);
    EXPECT_EQ(crackParticles->playCount(), 2);
    EXPECT_EQ(EggCrack(), crack2);
}

TEST_F(Onboarding, TheEggStepEndsExactlyWhenTheRoutineHasRunItsWaits) {
    onboarding->Init();
    for (int i = 0; i < 3; ++i) egg->OnTap();
    // 0.25 + 1 + 1 + 2.25 + 1.25 + 3 = 8.75 s
    engine->StepFor(8.6);
    EXPECT_FALSE(TutorialManager::Finished(TutorialKeys::OpenEgg));
    // The two steps bracket the end of the routine: 8.6 s is just short of 8.75 s, and 8.6 + 0.3 =
    // 8.9 s is just past it.
    engine->StepFor(0.3);
    EXPECT_TRUE(TutorialManager::Finished(TutorialKeys::OpenEgg));
}

TEST_F(Onboarding, ABlankNameBecomesPartnerAndClosingGoesToTheDressUpScene) {
    onboarding->Init();
    OpenTheEgg();
    SetNameOnboardingPopup* popup = NamePopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->input);
    EXPECT_TRUE(popup->input->IsFocused());
    // Spaces alone count as no name, so the default name is saved and the step still finishes.
    popup->input->Type("   ");
    ASSERT_TRUE(Press("NameOkButton"));
    EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>(std::string_view("User:PartnerName"), std::string()), "Partner");
    EXPECT_TRUE(log->Contains("Empty string"));
    EXPECT_TRUE(TutorialManager::Finished(TutorialKeys::SetName));
    EXPECT_TRUE(TutorialManager::Triggered(TutorialKeys::Closet));
    EXPECT_EQ(recorder->Count("T_TL_ClothingWear"), 1);
    // The step flags change at the press, but the scene change needs time, so the stack is read
    // only after it has settled.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"DressUp"});

    // Ending the dress-up step finishes the closet tutorial and replaces the dress-up scene with
    // the main room.
    onboarding->FinishDressUpStep();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(TutorialManager::Finished(TutorialKeys::Closet));
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainRoom"});
}

TEST_F(Onboarding, ATypedNameIsStoredTrimmedAndShownAgainOnReopening) {
    onboarding->Init();
    OpenTheEgg();
    NamePopup()->input->Type("  Mossy  ");
    ASSERT_TRUE(Press("NameOkButton"));
    EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>(std::string_view("User:PartnerName"), std::string()), "Mossy");

    auto* again = Quarn::PopUp()->GetPopup<SetNameOnboardingPopup>(SetNameOnboardingPopup::PopupName);
    ASSERT_NE(again, nullptr);
    // The field is cleared first, so that the name seen after `Present` must come from the save
    // and not from what was typed earlier.
    again->input->SetTextWithoutNotify("");
    again->Present();
    EXPECT_EQ(again->input->text, "Mossy");
}

TEST_F(Onboarding, TheWelcomeFinishesTheOnboardingAtOnceAndTodaysTasksFollowItsClose) {
    // The tasks popup belongs to the economy above the shell; here a plain game popup stands in for it.
    eng::TemplateTypes::Register<ProjectPopup>(TaskPopupTutorialStep::PopupName, ReadProjectPopup);
    for (TutorialKeys key : {TutorialKeys::OpenEgg, TutorialKeys::SetName, TutorialKeys::Closet})
        TutorialManager::ForceFinish(key);
    // The flag is cleared so that the 1 read below can only have been written by the welcome step.
    eng::PlayerPrefs::SetInt("TutorialFinished", 0);
    onboarding->TriggerWelcomeStep();
    EXPECT_TRUE(TutorialManager::Finished(TutorialKeys::WelcomeMessage));
    EXPECT_TRUE(onboarding->IsFinished());   // with today's tasks still to come
    EXPECT_EQ(eng::PlayerPrefs::GetInt("TutorialFinished", 0), 1);
    EXPECT_EQ(recorder->Count("Tutorial_End"), 1);   // the attribution event
    engine->Step();   // the popup's buttons are bound on its first frame
    ASSERT_TRUE(Press("WelcomeOkButton"));
    // The tasks step waits a while after the press: it has not been triggered after 0.45 s but is
    // finished after 13 frames, or 0.65 s. A change to that delay has to stay between these two
    // marks.
    Frames(9);   // 0.45 s
    EXPECT_FALSE(TutorialManager::Triggered(TutorialKeys::TaskPopup));
    Frames(4);
    EXPECT_TRUE(TutorialManager::Finished(TutorialKeys::TaskPopup));   // its popup opened
    EXPECT_EQ(recorder->Count("Daily_Opened_Tasks_Popup"), 1);
    eng::GameObject* tasks = eng::GameObject::Find("TodaysTasksPopup(Clone)");
    ASSERT_NE(tasks, nullptr);
    EXPECT_TRUE(tasks->ActiveInHierarchy());
}

TEST_F(Onboarding, ResumingAfterTheWelcomeWithoutTheClosetTriggersItInTheMainRoom) {
    // The closet step is left out on purpose: a save with a finished welcome still has to get it,
    // but in the main room instead of the dress-up scene.
    for (TutorialKeys key : {TutorialKeys::OpenEgg, TutorialKeys::SetName, TutorialKeys::WelcomeMessage})
        TutorialManager::ForceFinish(key);
    onboarding->Init();
    EXPECT_TRUE(TutorialManager::Triggered(TutorialKeys::Closet));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainRoom"});
}

TEST_F(Onboarding, WithEveryStepFinishedResumingPushesNothing) {
    for (TutorialKeys key : {TutorialKeys::OpenEgg, TutorialKeys::SetName, TutorialKeys::Closet, TutorialKeys::WelcomeMessage,
                             TutorialKeys::TaskPopup})
        TutorialManager::ForceFinish(key);
    onboarding->Init();
    EXPECT_FALSE(TutorialManager::AnyTriggered());
    EXPECT_TRUE(navigation->scenesStack.empty());
    // An empty count for this fragment of the log text shows that no step announced itself, not
    // even briefly.
    EXPECT_EQ(log->Count("TRIGGERED ### :::"), 0);
}

TEST_F(Onboarding, TheHintHandsLoopUnderTheirParentAndGoBackToTheirCanvas) {
    eng::GameObject* canvas = eng::GameObject::Create("Hands");
    eng::GameObject* hand = eng::GameObject::Create("Pointer", canvas);
    eng::GameObject* slot = eng::GameObject::Create("Slot");
    onboarding->handsCanvas = canvas;
    onboarding->pointerHandParticleTransform = hand;
    // The -1 becomes the hand's x scale and mirrors it, and the position is taken relative to the
    // new parent.
    onboarding->PlayPointerHand(&slot->transform(), -1, {10.f, 20.f, 0.f});
    EXPECT_EQ(hand->transform().parent(), &slot->transform());
    EXPECT_FLOAT_EQ(hand->transform().localScale.x, -1.f);
    EXPECT_FLOAT_EQ(hand->transform().localPosition.y, 20.f);
    onboarding->StopPointerHand();
    EXPECT_EQ(hand->transform().parent(), &canvas->transform());
}

}  // namespace
}  // namespace bm::test
