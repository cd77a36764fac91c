/*
 * Checks how rewards are collected into a batch, paid and shown. A test opens a transaction, adds
 * rewards and commits; the commit pays the batch and shows the popup, and closing the popup ends
 * the transaction. Balances, the batch, the log and the popup stack are the evidence. A batch
 * committed while a popup is showing has to wait for that popup to close, so the order of commits
 * and closes matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <string>

#include "economy/rewards/RewardsPopup.h"
#include "partner/catalogues/DressUpRecords.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/economy/RewardsTestSupport.h"

namespace bm::test {
namespace {

// Compared with the logged text, so a change to the wording on either side breaks the tests that
// count it.
const char* kLimit = "<color=red>REWARDS MANAGER:</color> the limit of the batch of rewards is 3 for now :)";

class RewardBatch : public RewardsWorld {
protected:
    std::shared_ptr<SellablePartnerItemData> Record(const std::string& path) {
        return eng::DataAssets::Load<SellablePartnerItemData>("ScriptableObjectsRuntime/CharacterCustomization/" + path);
    }
    // Null when nothing is on the stack or when the top popup is of another kind.
    RewardsPopup* Shown() const { return dynamic_cast<RewardsPopup*>(popups->Top()); }
    // The first Settle lets the popup finish opening, the second lets it finish closing and
    // whatever follows from that. The ASSERT leaves only this helper, not the calling test.
    void ClosePopup() {
        Settle();
        ASSERT_NE(Shown(), nullptr);
        Shown()->Unpresent();
        Settle();
    }
    // Null for a reward that is not an item. The pointer does not own the record, so use it only
    // while the reward lives.
    static const SellablePartnerItemData* ItemOf(const std::shared_ptr<IReward>& reward) {
        const auto* sellable = dynamic_cast<const SellableItemReward*>(reward.get());
        return sellable ? sellable->Value().get() : nullptr;
    }
};

struct TopBalanceCase {
    const char* name;
    int32_t balance;
    int32_t paid;
    int32_t expected;
};
void PrintTo(const TopBalanceCase& c, std::ostream* out) { *out << c.name; }
constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
// kTop is 2147483647. From kTop - 500 a payment of 500 lands exactly on it; from kTop - 499 the
// plain sum would be one too large for int32_t, so the balance has to stop at the top instead of
// wrapping.
const auto kTopBalances = ::testing::Values(TopBalanceCase{"FarBelowTheTop", 1000, 500, 1500},
                                            TopBalanceCase{"JustReachingTheTop", kTop - 500, 500, kTop},
                                            TopBalanceCase{"OneBeyondTheTop", kTop - 499, 500, kTop},
                                            TopBalanceCase{"AtTheTop", kTop, 500, kTop},
                                            TopBalanceCase{"AtTheTopPayingTheMost", kTop, kTop, kTop});
class ARewardPayment : public RewardBatch, public ::testing::WithParamInterface<TopBalanceCase> {};

TEST_P(ARewardPayment, StopsAtTheLargestBalance) {
    const TopBalanceCase& c = GetParam();
    Item("cur-soft")->SetAmount(c.balance);
    rewards->PaySoftCurrency(c.paid);
    EXPECT_EQ(Soft(), c.expected);
}

// The same table as the direct payment, this time through a batch, so both ways of paying must
// have the same upper bound.
TEST_P(ARewardPayment, OfACommittedBatchStopsAtTheLargestBalance) {
    const TopBalanceCase& c = GetParam();
    Item("cur-soft")->SetAmount(c.balance);
    rewards->StartTransaction();
    rewards->AddCurrencyReward(c.paid, false, true);
    rewards->Commit();
    EXPECT_EQ(Soft(), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Table, ARewardPayment, kTopBalances, [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardBatch, AFourthOrdinaryAddIsRefusedWhileABundleIsNotLimited) {
    rewards->StartTransaction();
    // 10, 11 and 12 are taken; 13 is refused with one warning.
    for (int i = 0; i < 4; ++i) rewards->AddCurrencyReward(10 + i, false, true);
    EXPECT_EQ(rewards->CurrentBatch().size(), 3u);
    EXPECT_EQ(Count(eng::LogLevel::Warning, kLimit), 1);

    rewards->StartTransaction();   // still the same open batch
    const auto bundle = eng::DataAssets::Load<DressUpBundleData>(
        "ScriptableObjectsRuntime/CharacterCustomization/DressUpBundles/SummerBundle");
    ASSERT_NE(bundle, nullptr);
    rewards->AddBundle(*bundle);
    // The bundle's three rewards join the three already there. The warning count stays at 1, so
    // the limit was not applied to them.
    EXPECT_EQ(rewards->CurrentBatch().size(), 6u);
    EXPECT_EQ(Count(eng::LogLevel::Warning, kLimit), 1);
}

TEST_F(RewardBatch, TheSameItemTwiceIsRefusedButEqualCurrenciesAreKept) {
    const auto top = Record("Clothing/Top/StripedTop");
    rewards->StartTransaction();
    rewards->AddReward(std::make_shared<SellableItemReward>(top, true));
    // The flag differs from the first add, but the record is the same, and that is what makes it a
    // duplicate.
    rewards->AddReward(std::make_shared<SellableItemReward>(top, false));
    EXPECT_EQ(Count(eng::LogLevel::Warning, "<color=red>REWARDS MANAGER:</color> SellableItemReward already added"), 1);
    rewards->AddCurrencyReward(20, false, false);
    rewards->AddCurrencyReward(20, false, false);
    // One top and two equal currency rewards: an amount has no identity, so the second 20 is not a
    // duplicate.
    EXPECT_EQ(rewards->CurrentBatch().size(), 3u);
}

// A reward that claims to hand over an item but is not an item reward.
class ImpostorReward : public IReward {
public:
    // The type alone would pass as an item, so the manager has to look at the object's real class
    // before using it as one.
    RewardType Type() const override { return RewardType::SellableItem; }
};

TEST_F(RewardBatch, ARewardOfTheWrongRecordIsRefused) {
    rewards->StartTransaction();
    rewards->AddReward(std::make_shared<ImpostorReward>());
    EXPECT_TRUE(rewards->CurrentBatch().empty());
    EXPECT_EQ(Count(eng::LogLevel::Error, "ImpostorReward wrong type of reward"), 1);
}

TEST_F(RewardBatch, AddsAndExperienceWithoutATransactionAreIgnored) {
    rewards->AddCurrencyReward(10, false, false);
    rewards->AddExperience(40);
    rewards->Commit();
    EXPECT_EQ(Soft(), 1000);
    // Opening a batch only now shows that the earlier adds were dropped and not held back for the
    // next transaction.
    rewards->StartTransaction();
    EXPECT_TRUE(rewards->CurrentBatch().empty());
    EXPECT_EQ(rewards->ExperienceToAdd(), 0);
    EXPECT_EQ(popups->NavigationStackCount(), 0);
}

TEST_F(RewardBatch, TwoRandomWearablesNeverPickTheSameItem) {
    UnlockAllSubcategories();
    // Only two items are left to win, so the second draw must leave out what the open batch
    // already holds, although it is not owned yet.
    OwnAllWearablesBut({"hair-bob", "tail-bow"});
    // The draw is random. Were the second pick independent and even, it would collide in about
    // half the rounds, so twenty rounds make a lucky pass very unlikely.
    for (int round = 0; round < 20; ++round) {
        rewards->StartTransaction();
        rewards->AddRandomSellableReward(false, true);
        rewards->AddRandomSellableReward(false, true);
        const auto& batch = rewards->CurrentBatch();
        ASSERT_EQ(batch.size(), 2u);
        ASSERT_NE(ItemOf(batch[0]), nullptr);
        ASSERT_NE(ItemOf(batch[1]), nullptr);
        const std::set<std::string> picked{ItemOf(batch[0])->InventoryUniqueID(), ItemOf(batch[1])->InventoryUniqueID()};
        EXPECT_EQ(picked, (std::set<std::string>{"hair-bob", "tail-bow"}));
        rewards->OnClosePopup();   // closes the open batch without paying it
    }
    EXPECT_EQ(Count("already added"), 0);
}

TEST_F(RewardBatch, LockedSubcategoriesAreNeverDrawn) {
    // The one item not owned belongs to a locked subcategory, so nothing can be drawn and the
    // reward falls back to currency.
    OwnAllWearablesBut({"top-wool"});   // the tops' subcategory is still locked
    ASSERT_FALSE(hub->IsSubcategoryUnlocked(ClothingType::Top));
    const auto reward = rewards->GetRandomSellableReward(false, true);
    const auto* currency = dynamic_cast<const CurrencyReward*>(reward.get());
    ASSERT_NE(currency, nullptr);
}

TEST_F(RewardBatch, WithNoWearableLeftTheRewardIsFiftyCoinsInABox) {
    UnlockAllSubcategories();
    OwnAllWearablesBut({});
    const auto reward = rewards->GetRandomSellableReward(true, false);
    const auto* currency = dynamic_cast<const CurrencyReward*>(reward.get());
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->Value(), 50);
    EXPECT_FALSE(currency->DoubleAvailable());
    EXPECT_TRUE(currency->ShowBox());
    // The uneven capitals are part of the logged text and have to stay as they are for the match.
    EXPECT_EQ(Count("<color=red>REWARDS MANAGEr: </color> No more sellables as reward, giving currency instead"), 1);
}

TEST_F(RewardBatch, CommitPaysMarksBoostsAndShowsThePopupWhileNavigationWaits) {
    levels->Load();
    const auto top = Record("Clothing/Top/StripedTop");
    const auto unlock = std::dynamic_pointer_cast<TuftlingInventoryItemData>(Item("unlock-accessory-helmet"));
    ASSERT_NE(unlock, nullptr);
    // -1 tells a boost that was never raised from one of 0.
    int boosted = -1;
    const auto subscription = levels->onExperienceBoosted.Subscribe(
        [&boosted](int, int, int value, eng::Vector3, ParticlesOrigin origin) {
            // Only a boost that starts from the canvas counts, so one raised with another origin
            // leaves -1 and fails the check.
            if (origin == ParticlesOrigin::Canvas) boosted = value;
        });

    rewards->StartTransaction();
    rewards->AddCurrencyReward(120, true, true);
    rewards->AddReward(std::make_shared<SellableItemReward>(top, true));
    rewards->AddReward(std::make_shared<InventoryItemReward>(unlock, false));
    rewards->AddExperience(70);
    rewards->Commit();

    // The fixture's 1000 coins plus 120.
    EXPECT_EQ(Soft(), 1120);
    EXPECT_TRUE(top->ExistsInInventory());
    EXPECT_TRUE(top->IsRecentlyUnlocked());
    EXPECT_EQ(unlock->GetAmount(), 1);
    EXPECT_TRUE(unlock->GetIsRecentlyUnlock());
    EXPECT_EQ(boosted, 70);
    EXPECT_EQ(levels->Experience(), 70);
    // 70 experience is below the target of level 1, so no level-up mixes into the result.
    EXPECT_EQ(levels->Level(), 1);
    ASSERT_NE(Shown(), nullptr);
    // Three rewards were added; the experience is the fourth entry.
    EXPECT_EQ(Shown()->Count(), 4);
    EXPECT_TRUE(navigation->isShowingRewardPopup);

    ClosePopup();
    EXPECT_GE(hub->GlobalDressUpNewItemCounter(), 1);   // the new-item counters were counted again
    EXPECT_FALSE(navigation->isShowingRewardPopup);
    EXPECT_FALSE(rewards->IsTransactionStarted());
    EXPECT_EQ(Soft(), 1120);   // paid once
}

// The first commit pays 1000 + 100 = 1100. The 7 and the 30 belong to the next batch and are paid
// only after the popup closes: 1100 + 37 = 1137.
TEST_F(RewardBatch, ABatchBegunWhileThePopupShowsIsPaidAndShownAfterItCloses) {
    rewards->StartTransaction();
    rewards->AddCurrencyReward(100, false, false);
    rewards->Commit();
    rewards->AddCurrencyReward(7, false, false);   // after the commit: the next batch's
    rewards->StartTransaction();
    rewards->AddCurrencyReward(30, false, false);
    rewards->Commit();
    // The second commit has already been called, but it must not pay while the first popup is up.
    EXPECT_EQ(Soft(), 1100);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Count(), 1);

    ClosePopup();
    EXPECT_EQ(Soft(), 1137);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Count(), 2);
    // The same popup object shows it, once its first close has ended.
    EXPECT_TRUE(Shown()->gameObject()->ActiveInHierarchy());
    ASSERT_NE(Shown()->CanvasGroup(), nullptr);
    // The first close must not leave the reused popup faded out or deaf to input.
    EXPECT_FLOAT_EQ(Shown()->CanvasGroup()->alpha, 1.f);
    EXPECT_TRUE(Shown()->CanvasGroup()->interactable);
    // Navigation keeps waiting across the change from one popup to the next; the flag falls only
    // after the last one closes.
    EXPECT_TRUE(navigation->isShowingRewardPopup);
    ClosePopup();
    EXPECT_EQ(Soft(), 1137);
    EXPECT_FALSE(navigation->isShowingRewardPopup);
}

// With nothing to show there is no popup whose closing could end the transaction, so the commit
// has to end it itself. Otherwise navigation would wait forever.
TEST_F(RewardBatch, AnEmptyBatchIsNotShownAndClosesAtOnce) {
    rewards->StartTransaction();
    rewards->Commit();
    EXPECT_EQ(popups->NavigationStackCount(), 0);
    EXPECT_FALSE(rewards->IsTransactionStarted());
    EXPECT_FALSE(navigation->isShowingRewardPopup);
}

}  // namespace
}  // namespace bm::test
