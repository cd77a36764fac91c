#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "activities/common/OwedActivityRewards.h"
#include "framework/inventory/InventoryDatabase.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/activities/ActivityEconomySupport.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {
namespace {

// The shell's globals with the shipped currencies, 100 coins and 2 tickets.
class OwedRewardsWorld : public SpineWorld {
protected:
    void SetUp() override {
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        SpineWorld::SetUp();
        MakeGlobals(false);
        economy.Make(*refs, *databases, *navigation);
        engine->Step();
        Item("cur-soft")->SetAmount(100);
        Item("cur-ticket")->SetAmount(2);
    }
    void TearDown() override {
        SpineWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }
    static std::shared_ptr<TuftlingInventoryItemData> Item(const std::string& id) { return ActivityEconomy::Item(id); }
    ActivityEconomy economy;
};

// What the activities did before the run ended, and what the next start then gives back. A
// ticket entry stands in for a seed packet's inventory entry.
struct OwedCase {
    const char* name;
    std::function<void()> before;
    int coins;     // paid at the next start
    int tickets;   // entries given back
};
std::ostream& operator<<(std::ostream& os, const OwedCase& c) { return os << c.name; }

using O = OwedActivityRewards;
const std::vector<OwedCase>& OwedCases() {
    static const std::vector<OwedCase> cases{
        {"NothingOwed", [] {}, 0, 0},
        {"ACookNotPaid", [] { O::Owe(O::Cooking, 50); }, 50, 0},
        {"ACookPaid", [] { O::Owe(O::Cooking, 50); EXPECT_TRUE(O::Settle(O::Cooking)); }, 0, 0},
        {"TwoMealsOnePaid", [] { O::Owe(O::Feeding, 20); O::Owe(O::Feeding, 20); EXPECT_TRUE(O::Settle(O::Feeding)); }, 20, 0},
        {"APostOwedAndACookPaid",
         [] {
             O::Owe(O::Photobooth, 120);
             O::Owe(O::Cooking, 50);
             EXPECT_TRUE(O::Settle(O::Cooking));
             EXPECT_FALSE(O::Settle(O::Cooking)) << "one pay ends one debt";
         },
         120, 0},
        {"APayWithoutADebtTakesNothingElse", [] { O::Owe(O::Photobooth, 70); EXPECT_FALSE(O::Settle(O::Feeding)); }, 70, 0},
        {"APacketWaits", [] { O::SeedWaits("cur-ticket"); }, 0, 1},
        {"APacketWatered", [] { O::SeedWaits("cur-ticket"); EXPECT_TRUE(O::SeedTaken("cur-ticket")); }, 0, 0},
        {"TwoPacketsAndAMeal", [] { O::SeedWaits("cur-ticket"); O::SeedWaits("cur-ticket"); O::Owe(O::Feeding, 20); }, 20, 2},
    };
    return cases;
}

class OwedAtTheNextStart : public OwedRewardsWorld, public ::testing::WithParamInterface<OwedCase> {};

TEST_P(OwedAtTheNextStart, IsPaidOnceAndTheRecordIsEmptied) {
    GetParam().before();
    EXPECT_EQ(O::PayEverythingOwed(), GetParam().coins);
    EXPECT_EQ(Item("cur-soft")->GetAmount(), 100 + GetParam().coins);
    EXPECT_EQ(Item("cur-ticket")->GetAmount(), 2 + GetParam().tickets);
    EXPECT_EQ(O::Variable().Value(), "") << "nothing is owed any more";
    EXPECT_EQ(O::PayEverythingOwed(), 0) << "once";
    EXPECT_EQ(Item("cur-soft")->GetAmount(), 100 + GetParam().coins);
    EXPECT_EQ(Item("cur-ticket")->GetAmount(), 2 + GetParam().tickets);
}

INSTANTIATE_TEST_SUITE_P(Table, OwedAtTheNextStart, ::testing::ValuesIn(OwedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The stored form is the record's JSON; a save written before the record existed holds nothing and
// pays nothing.
TEST_F(OwedRewardsWorld, TheStoredFormIsTheRecordAndAnOldSaveOwesNothing) {
    EXPECT_EQ(O::Variable().Value(), "");
    EXPECT_EQ(O::PayEverythingOwed(), 0);
    O::Owe(O::Cooking, 50);
    O::SeedWaits("seed-daisy");
    EXPECT_EQ(O::Variable().Value(),
              R"({"version":"1.0","rewards":[{"activity":"Cooking","softCurrency":50}],"waitingSeeds":["seed-daisy"]})");
}

// An unreadable record is kept aside with one error line and pays nothing; a packet whose entry the
// inventory does not know stays owed.
TEST_F(OwedRewardsWorld, AnUnreadableRecordIsKeptAsideAndAnUnknownPacketStaysOwed) {
    O::Variable().Value(std::string("{\"rewards\":[{\"activity\":"));
    EXPECT_EQ(O::PayEverythingOwed(), 0);
    EXPECT_EQ(Item("cur-soft")->GetAmount(), 100);
    EXPECT_EQ(eng::PlayerPrefs::GetString(O::UnreadableKey), "{\"rewards\":[{\"activity\":");
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "could not be read"), 1);

    O::Variable().Value(std::string());
    O::SeedWaits("no-such-entry");
    O::Owe(O::Feeding, 20);
    EXPECT_EQ(O::PayEverythingOwed(), 20);
    EXPECT_EQ(O::Read().waitingSeeds, std::vector<std::string>{"no-such-entry"});
    EXPECT_TRUE(O::Read().rewards.empty());
}

}  // namespace
}  // namespace bm::test
