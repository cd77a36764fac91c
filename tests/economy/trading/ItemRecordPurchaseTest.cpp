/*
 * Checks that an item record shows and pays the price its store would charge. Each test writes the
 * catalogue, takes a record by entry number and compares the shown price with the fall of the
 * currency balances, which start at 1000. The price table repeats the order of precedence of
 * vault, store and own modifiers through this second route, and the remaining tests cover refusals
 * and a price in two currencies.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/economy/trading/TradingTestSupport.h"

namespace bm::test {
namespace {

// The modifiers of one row by level, with the price in coins that should result from 19.
struct PriceCase {
    const char* name;
    std::vector<NEconomyModifier> store;
    std::vector<NEconomyModifier> vault;
    std::vector<NEconomyModifier> own;
    int expected;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

// An item record of e5 (product 15, 19 coins in "Shop") reads and pays its price through the store.
class ItemRecordPrice : public TradingWorld, public ::testing::WithParamInterface<PriceCase> {
protected:
    void SetUp() override {
        TradingWorld::SetUp();
        WriteCatalogue();
    }
};

TEST_P(ItemRecordPrice, ShownPriceIsWhatThePurchaseCharges) {
    const PriceCase& c = GetParam();
    Shop()->storeModifier = c.store;
    // Product 15 is the third one the store offers, so its vault is slot 2 and the array needs
    // three slots.
    Shop()->modifiers.arrayModifiers.resize(3);
    Shop()->modifiers.arrayModifiers[2].modifiers = c.vault;
    MutableProduct(15).modifiers = c.own;
    auto record = Record(5);
    const int shown = record->GetPriceFromStore(Shop());
    EXPECT_EQ(shown, c.expected);
    ASSERT_TRUE(record->TryBuyingItemFromStore(Shop()));
    // The charge is compared with the price shown earlier, so the two cannot drift apart even if
    // both differ from the table.
    EXPECT_EQ(1000 - Entry(0)->GetAmount(), shown);
    EXPECT_EQ(record->GetAmountFromInventory(), 1);
}

// 19 * 0.5 is cut to 9, 19 * 2 is 38 and 19 * 3 is 57. A modifier that is switched off at the
// deciding level leaves the plain 19, and the purchase still goes through by this route.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, ItemRecordPrice,
    ::testing::Values(PriceCase{"Plain", {}, {}, {}, 19}, PriceCase{"OwnHalf", {}, {}, {Multiplier(0.5)}, 9},
                      PriceCase{"LastOwnWins", {}, {}, {Multiplier(0.5), Multiplier(2)}, 38},
                      PriceCase{"StoreOverOwn", {Multiplier(2)}, {}, {Multiplier(0.5)}, 38},
                      PriceCase{"StoreOffGivesPlainCosts", {Multiplier(0.5, false)}, {}, {Multiplier(0.5)}, 19},
                      PriceCase{"VaultOverStore", {Multiplier(2)}, {Multiplier(3)}, {}, 57},
                      PriceCase{"OwnOffGivesPlainCosts", {}, {}, {Multiplier(0.5, false)}, 19}),
    [](const auto& info) { return std::string(info.param.name); });

class ItemRecordPurchase : public TradingWorld {
protected:
    void SetUp() override {
        TradingWorld::SetUp();
        WriteCatalogue();
    }
};

TEST_F(ItemRecordPurchase, AShortBalanceRefusesAndChangesNothing) {
    // One coin less than the price of 19.
    Entry(0)->SetAmount(18);
    auto record = Record(5);
    EXPECT_FALSE(record->TryBuyingItemFromStore(Shop()));
    EXPECT_EQ(Entry(0)->GetAmount(), 18);
    EXPECT_EQ(record->GetAmountFromInventory(), 0);
}

TEST_F(ItemRecordPurchase, DefaultCurrencyProductsArePaidInTheCataloguesCurrencies) {
    auto record = Record(3);
    EXPECT_TRUE(record->UsesDefaultCurrency(Shop()));
    // The price reported is the first currency's, 30. The purchase also takes 5 of the second.
    EXPECT_EQ(record->GetPriceFromStore(Shop()), 30);
    ASSERT_TRUE(record->TryBuyingItemFromStore(Shop()));
    EXPECT_EQ(Entry(0)->GetAmount(), 970);
    EXPECT_EQ(Entry(1)->GetAmount(), 995);
}

TEST_F(ItemRecordPurchase, AnItemWithoutAProductIsRefused) {
    auto record = Record(9);
    // A price of 0 here means that there is no product, not that the item is free: the purchase is
    // refused.
    EXPECT_EQ(record->GetPriceFromStore(Shop()), 0);
    EXPECT_FALSE(record->TryBuyingItemFromStore(Shop()));
    EXPECT_EQ(Entry(0)->GetAmount(), 1000);
}

}  // namespace
}  // namespace bm::test
