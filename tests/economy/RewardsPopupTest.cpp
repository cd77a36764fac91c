/*
 * Checks the popup of reward cards from the commit of a rewards transaction until the popup leaves
 * the navigation stack. The tests fill a transaction, commit it, then read the cards, the index in
 * front or the soft currency, which starts at 1000. Doubling goes through a fake video service:
 * the request locks the popup, and the answer given by the test unlocks it and decides whether the
 * amount is paid a second time. Timed steps advance in frames of 0.05 s, so a check on them holds
 * only once enough frames have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "economy/rewards/RewardsPopup.h"
#include "partner/catalogues/DressUpRecords.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "tests/economy/RewardsTestSupport.h"

namespace bm::test {
namespace {

class RewardCards : public RewardsWorld {
protected:
    void SetUp() override {
        // The base has to run first, because it creates the level manager and hands it its
        // database before Load is called on it.
        RewardsWorld::SetUp();
        levels->Load();
    }
    // The cast gives null when the top popup is of another type, so a test that goes on to use the
    // result needs the reward popup to be on top.
    RewardsPopup* Shown() const { return dynamic_cast<RewardsPopup*>(popups->Top()); }
    // The index counts card slots, not rewards: a slot without a reward still has a card object,
    // which is how tests can ask whether an unused card is inactive. There is no range check.
    RewardCard* Card(int i) const { return Shown()->cards[static_cast<size_t>(i)].Get(); }
    // Reads only the button's own active flag, so a button on a card further back also counts as
    // visible. An empty reference counts as not visible.
    static bool Visible(const eng::Ref<QuarnButton>& button) { return button && button->gameObject()->ActiveSelf(); }
    std::shared_ptr<SellablePartnerItemData> Top() {
        return eng::DataAssets::Load<SellablePartnerItemData>("ScriptableObjectsRuntime/CharacterCustomization/Clothing/Top/StripedTop");
    }
    // Gives two cards, the coins in front with the double on offer and the top behind. The value
    // is paid by the commit itself, so 500 makes the balance 1500 before a video is asked for.
    void CommitDoubleable(int value) {
        rewards->StartTransaction();
        rewards->AddCurrencyReward(value, true, true);
        rewards->AddReward(std::make_shared<SellableItemReward>(Top(), true));
        rewards->Commit();
        Settle();
    }
};

TEST_F(RewardCards, BoxedCardsOpenInOrderAndTheExperienceCardCloses) {
    rewards->StartTransaction();
    rewards->AddCurrencyReward(500, true, true);
    rewards->AddReward(std::make_shared<SellableItemReward>(Top(), true));
    rewards->AddExperience(100);
    // No Settle here, unlike CommitDoubleable: the checks below need the moment before the first
    // box has opened.
    rewards->Commit();
    ASSERT_NE(Shown(), nullptr);
    ASSERT_EQ(Shown()->Count(), 3);
    EXPECT_EQ(Card(0)->BoxAnimationHash(), eng::Animator::StringToHash("OpenBox1"));
    EXPECT_EQ(Card(1)->BoxAnimationHash(), eng::Animator::StringToHash("OpenBox2"));
    EXPECT_TRUE(Visible(Card(0)->doubleRewardButton));
    EXPECT_FALSE(Visible(Card(1)->doubleRewardButton));
    EXPECT_TRUE(Visible(Card(0)->nextButton));
    EXPECT_FALSE(Visible(Card(0)->closeButton));
    EXPECT_TRUE(Card(2)->IsExperience());
    EXPECT_TRUE(Visible(Card(2)->closeButton));
    EXPECT_FALSE(Visible(Card(2)->nextButton));
    EXPECT_EQ(Card(2)->experienceTMP->text, "+100");

    // The first box opens 0.45 s after the popup is set up, and shows the coins.
    EXPECT_FALSE(Card(0)->currencyObject->ActiveSelf());
    // 12 frames are 0.6 s, just past the 0.45 s delay.
    Frames(12);
    EXPECT_TRUE(Card(0)->currencyObject->ActiveSelf());

    // The index goes from 0 to 1 to 2 with the first two calls, and the third finds no further
    // card.
    Shown()->Next();
    EXPECT_EQ(Shown()->Index(), 1);
    Shown()->Next();
    Shown()->Next();   // the last card closes the popup
    Settle();
    EXPECT_EQ(popups->NavigationStackCount(), 0);
    EXPECT_FALSE(navigation->isShowingRewardPopup);
}

TEST_F(RewardCards, DoublingPaysTheAmountAgainThroughTheDoubleRewardVideo) {
    CommitDoubleable(500);
    EXPECT_EQ(Soft(), 1500);
    Card(0)->doubleRewardButton->Press();
    ASSERT_EQ(videos.requests, (std::vector<std::string>{"DoubleReward"}));
    EXPECT_TRUE(Shown()->IsLockedByAds());
    // Both calls are ignored while the popup is locked, so the index stays at 0 and the popup
    // stays on the stack.
    Shown()->Next();
    Shown()->Close();
    EXPECT_EQ(Shown()->Index(), 0);
    EXPECT_EQ(popups->NavigationStackCount(), 1);

    videos.Answer(true);
    // The second 500 is paid as soon as the video answers, before the card shows the doubled
    // amount. The frames below only move the display, which is why the balance is read again at
    // the end.
    EXPECT_EQ(Soft(), 2000);
    EXPECT_FALSE(Shown()->IsLockedByAds());
    Frames(7);   // 0.25 s, then the card doubles its amount
    EXPECT_EQ(Card(0)->currencyTMP->text, "1000");
    Frames(16);   // 0.7 s later the next card comes forward
    EXPECT_EQ(Shown()->Index(), 1);
    EXPECT_EQ(Soft(), 2000);
}

TEST_F(RewardCards, WhileTheVideoRunsNeitherTheBackKeyNorAnUnpresentTakesThePopupOffTheStack) {
    PopupNavigationController::AllowBackButton = false;   // as the game shell runs: popups take the key
    CommitDoubleable(500);
    // A reference rather than a plain pointer, so that the later ASSERT_TRUE can notice a popup
    // that has been destroyed.
    const eng::Ref<RewardsPopup> popup = Shown();   // its close may destroy it
    ASSERT_TRUE(popup);
    popup->DoubleReward();
    eng::Input::InjectBackKey();
    // The frames let the injected key be handled before Unpresent is tried, so the two ways out
    // are tested one after the other.
    Frames(2);
    popup->Unpresent();
    Settle();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popups->Top(), popup.Get());
    EXPECT_TRUE(popup->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(navigation->isShowingRewardPopup);

    videos.Answer(false);
    eng::Input::InjectBackKey();   // once the video has answered, the back key closes it
    Settle();
    EXPECT_EQ(popups->NavigationStackCount(), 0);
    EXPECT_FALSE(navigation->isShowingRewardPopup);
    EXPECT_FALSE(rewards->IsTransactionStarted());
}

TEST_F(RewardCards, ACancelledVideoPaysNothingAndUnlocksThePopup) {
    CommitDoubleable(500);
    Shown()->DoubleReward();
    videos.Answer(false);
    EXPECT_FALSE(Shown()->IsLockedByAds());
    EXPECT_EQ(Soft(), 1500);
    // 30 frames are 1.5 s, longer than the 0.95 s after which a paid double brings the next card
    // forward. The index staying at 0 shows that no such step was started.
    Frames(30);
    EXPECT_EQ(Shown()->Index(), 0);
    Shown()->Next();
    EXPECT_EQ(Shown()->Index(), 1);
}

TEST_F(RewardCards, WithoutAnAdsServiceTheDoubleIsAnsweredAsNotWatched) {
    // Takes away the service that SetUp registered. The answer then comes within the DoubleReward
    // call, as the lock is already off with no frame run.
    RewardedVideoAds::Register(nullptr);
    CommitDoubleable(200);
    Shown()->DoubleReward();
    EXPECT_FALSE(Shown()->IsLockedByAds());
    EXPECT_EQ(Soft(), 1200);
}

TEST_F(RewardCards, AVideoServiceThatAnswersTwicePaysOnce) {
    CommitDoubleable(300);
    Shown()->DoubleReward();
    ASSERT_EQ(videos.pending.size(), 1u);
    // A copy of the callback is kept because FakeVideos::Answer removes it from the queue and
    // could call it only once. Two payments would give 1900 instead of 1000 + 300 + 300 = 1600.
    const RewardedVideoAds::Callback answer = videos.pending.front();
    answer(PlacementReward{"DoubleReward", "Coins", 1}, true);
    answer(PlacementReward{"DoubleReward", "Coins", 1}, true);
    EXPECT_EQ(Soft(), 1600);
}

// A second press of the double, counted in frames of 0.05 s from the first; negative: before the
// video answers.
struct SecondPressCase {
    const char* name;
    // With -1 the button is pressed an extra time before the answer. The later presses are made in
    // each case, after zero frames when the value is negative.
    int framesAfterTheAnswer;
};
// GoogleTest finds this by argument type and prints the case name instead of the bytes of the
// struct.
void PrintTo(const SecondPressCase& c, std::ostream* out) { *out << c.name; }
class ASecondDoublePress : public RewardCards, public ::testing::WithParamInterface<SecondPressCase> {};

TEST_P(ASecondDoublePress, StartsNoSecondVideoAndTheDoubleIsPaidOnce) {
    CommitDoubleable(500);
    Card(0)->doubleRewardButton->Press();
    if (GetParam().framesAfterTheAnswer < 0) Card(0)->doubleRewardButton->Press();
    videos.Answer(true);
    Frames(std::max(GetParam().framesAfterTheAnswer, 0));
    // The longest wait is 10 frames, 0.5 s, still short of the 0.95 s at which the next card comes
    // forward. Without this the press below would not be aimed at the card that was doubled.
    ASSERT_EQ(Shown()->Index(), 0);
    Card(0)->doubleRewardButton->Press();
    // The popup is also asked directly, so the refusal has to hold without the help of the
    // button's state.
    Shown()->DoubleReward();
    while (!videos.pending.empty()) videos.Answer(true);   // a second video, had one started, pays here
    Frames(30);
    EXPECT_EQ(videos.requests, (std::vector<std::string>{"DoubleReward"}));
    EXPECT_EQ(Soft(), 2000);
    EXPECT_EQ(Shown()->Index(), 1);
}
// The waits fall on both sides of the 0.25 s at which the card doubles its amount: 2 frames are
// 0.1 s, before it, and 10 frames are 0.5 s, after it.
INSTANTIATE_TEST_SUITE_P(Table, ASecondDoublePress,
                         ::testing::Values(SecondPressCase{"BeforeTheVideoAnswers", -1}, SecondPressCase{"InTheSameFrame", 0},
                                           SecondPressCase{"TwoFramesLater", 2}, SecondPressCase{"HalfASecondLater", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardCards, AVideoNotWatchedLeavesTheDoubleOnOffer) {
    CommitDoubleable(500);
    Shown()->DoubleReward();
    videos.Answer(false);
    // A refused video must not use up the offer, so this second request reaches the service. Only
    // the watched one pays: 1000 + 500 + 500.
    Shown()->DoubleReward();
    ASSERT_EQ(videos.requests.size(), 2u);
    videos.Answer(true);
    EXPECT_EQ(Soft(), 2000);
}

TEST_F(RewardCards, ExperienceAloneShowsOneCard) {
    rewards->StartTransaction();
    rewards->AddExperience(50);
    rewards->Commit();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Count(), 1);
    EXPECT_TRUE(Card(0)->IsExperience());
    EXPECT_FALSE(Card(1)->gameObject()->ActiveSelf());
}

TEST_F(RewardCards, RewardsBeyondTheSlotsArePaidButTheExperienceCardKeepsTheLastSlot) {
    const auto bundle = eng::DataAssets::Load<DressUpBundleData>(
        "ScriptableObjectsRuntime/CharacterCustomization/DressUpBundles/SummerBundle");
    rewards->StartTransaction();
    rewards->AddCurrencyReward(10, false, false);
    rewards->AddCurrencyReward(20, false, false);
    // Of four slots the two coin rewards take two and the experience keeps the last, so one is
    // left for the whole bundle. Its first item is shown there, while the loop below checks that
    // each item was handed over.
    rewards->AddBundle(*bundle);
    rewards->AddExperience(30);
    rewards->Commit();
    EXPECT_EQ(Soft(), 1030);
    for (const auto& item : bundle->bundleItems) EXPECT_TRUE(item->ExistsInInventory());
    ASSERT_EQ(Shown()->cards.size(), 4u);
    ASSERT_EQ(Shown()->Count(), 4);
    EXPECT_EQ(Card(0)->currencyTMP->text, "10");
    EXPECT_EQ(Card(1)->currencyTMP->text, "20");
    EXPECT_EQ(Card(2)->simpleItem->sprite, "Thumbnails/StripedTop");
    EXPECT_TRUE(Card(3)->IsExperience());
}

TEST_F(RewardCards, TheCardsArePiledHigherAndNarrowerBehindTheFront) {
    CommitDoubleable(10);
    const eng::Vector2 front = Card(0)->GetSize();
    // Each step back takes 10 off the width, and the card that comes forward gets the front width.
    EXPECT_EQ(Card(1)->GetSize().x, front.x - 10.f);
    EXPECT_EQ(Card(2)->GetSize().x, front.x - 20.f);
    EXPECT_FALSE(Card(2)->gameObject()->ActiveSelf());   // beyond the two cards in use
    Shown()->Next();
    EXPECT_EQ(Card(1)->GetSize().x, front.x);
}

// Two doubleable cards: the one behind is drawn behind, so a finger on the front card's double
// button presses that one, and the card behind takes the finger once it has come forward.
TEST_F(RewardCards, AFingerOnTheFrontCardsButtonMeetsTheFrontCard) {
    rewards->StartTransaction();
    rewards->AddCurrencyReward(10, true, true);
    rewards->AddCurrencyReward(20, true, true);
    rewards->Commit();
    Settle();
    ASSERT_NE(Shown(), nullptr);
    Shown()->gameObject()->AddComponent<eng::Canvas>();
    // The centre of the button's screen rectangle, the point where a finger would land.
    auto middle = [](const eng::Ref<QuarnButton>& button) {
        const eng::Rect r = eng::UiRaycast::ScreenRect(*button->gameObject()->GetComponent<eng::RectTransform>());
        return eng::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    };
    // Both buttons must be active, or the hit test would have no rival to choose between.
    ASSERT_TRUE(Visible(Card(0)->doubleRewardButton));
    ASSERT_TRUE(Visible(Card(1)->doubleRewardButton));
    EXPECT_EQ(eng::InterfaceScreen::ElementAt(middle(Card(0)->doubleRewardButton)), Card(0)->doubleRewardButton->gameObject());
    Shown()->Next();
    Settle();
    EXPECT_EQ(eng::InterfaceScreen::ElementAt(middle(Card(1)->doubleRewardButton)), Card(1)->doubleRewardButton->gameObject());
}

TEST_F(RewardCards, EveryBatchStartsAtItsFirstCard) {
    CommitDoubleable(10);
    RewardsPopup* popup = Shown();
    popup->Next();
    ASSERT_EQ(popup->Index(), 1);
    // Setup is called on a popup already moved to index 1, so a start at 0 has to come from Setup
    // itself.
    popup->Setup(rewards->CurrentBatch(), 0);
    EXPECT_EQ(popup->Index(), 0);
}

}  // namespace
}  // namespace bm::test
