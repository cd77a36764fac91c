/*
 * Checks what a store charges and when it refuses. Each store test writes two stores as JSON data,
 * loads them as NStoreObject and buys through either the item's record or the store itself, then
 * compares the balances and owned amounts. One test works on NEconomyModifier alone, to pin down
 * its rounding. The data has to be written before a store is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/trading/NStoreObject.h"
#include "tests/shell/ShellTestSupport.h"

namespace bm::test {
namespace {

// One modifier as it stands in the store data; with available set to false it is present but
// switched off, which the price table treats differently from an empty list.
nlohmann::json Modifier(double multiplier, bool available = true) {
    return {{"available", available}, {"costPriceMultiplier", multiplier}};
}

// Entry 0 is the soft currency, entry 1 the ticket currency; entries 2.. are sold.
class Store : public ShellWorld {
protected:
    void SetUp() override {
        ShellWorld::SetUp();
        // The upper limits are raised before the amounts are set, so that 1000 fits under them.
        Entry(0)->SetTopAmount(1000000, true);
        Entry(1)->SetTopAmount(1000000, true);
        Entry(0)->SetAmount(1000);
        Entry(1)->SetAmount(1000);
    }
    void WriteStore(const nlohmann::json& storeModifier, const nlohmann::json& vaultModifier,
                    const nlohmann::json& ownModifiers, double cost = 100) {
        // The first product costs a single amount of e0 and carries its own modifiers. The second
        // relies on the store's default currencies, and has two costs against the one currency
        // listed, e1.
        WriteData("Stores/DressUp",
                  {{"storeName", "DressUp"},
                   {"defaultCurrencies", {"e1"}},
                   {"storeModifier", storeModifier},
                   {"vaultModifier", vaultModifier},
                   {"products",
                    {{{"inventoryItem", "e2"}, {"costCurrencies", {"e0"}}, {"costAmmounts", {cost}}, {"modifiers", ownModifiers}},
                     {{"inventoryItem", "e3"}, {"defaultCurrency", true}, {"costAmmounts", {30, 5}}}}}});
        // A second store with a product that DressUp does not list, for the lookup across stores.
        WriteData("Stores/Furniture", {{"storeName", "Furniture"},
                                       {"products", {{{"inventoryItem", "e4"}, {"costCurrencies", {"e0"}}, {"costAmmounts", {7}}}}}});
    }
    std::shared_ptr<NStoreObject> Load(const char* name) { return eng::DataAssets::Load<NStoreObject>(std::string("Stores/") + name); }
};

struct PriceCase {
    const char* name;
    nlohmann::json storeModifier;
    nlohmann::json vaultModifier;
    nlohmann::json ownModifiers;
    // Price for a plain cost of 19. The number is odd so that halving it shows the rounding.
    int expected;
};

class StorePrice : public Store, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(StorePrice, ShownPriceIsWhatThePurchaseCharges) {
    const PriceCase& c = GetParam();
    WriteStore(c.storeModifier, c.vaultModifier, c.ownModifiers, 19);
    auto store = Load("DressUp");
    ASSERT_NE(store, nullptr);
    auto record = Record(2);
    // The price is read before the purchase and then compared with what left the balance, so a
    // display that used other modifiers than the charge would fail here.
    const int shown = record->GetPriceFromStore(store.get());
    EXPECT_EQ(shown, c.expected);
    ASSERT_TRUE(record->TryBuyingItemFromStore(store.get()));
    EXPECT_EQ(1000 - Entry(0)->GetAmount(), shown);
    EXPECT_EQ(record->GetAmountFromInventory(), 1);
}

// One modifier applies at a time. Two own modifiers of 0.5 and 2 give 19 * 2 = 38, not 19, and a
// vault factor of 3 over a store factor of 2 gives 57. Half of 19 is 9.5, charged as 9. A store
// modifier that is switched off still hides the product's own one: the price is 19, not 9.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, StorePrice,
    ::testing::Values(PriceCase{"Plain", nlohmann::json::array(), nlohmann::json::array(), nlohmann::json::array(), 19},
                      PriceCase{"OwnHalf", nlohmann::json::array(), nlohmann::json::array(), {Modifier(0.5)}, 9},
                      PriceCase{"LastOwnWins", nlohmann::json::array(), nlohmann::json::array(), {Modifier(0.5), Modifier(2)}, 38},
                      PriceCase{"StoreOverOwn", {Modifier(2)}, nlohmann::json::array(), {Modifier(0.5)}, 38},
                      PriceCase{"StoreOffGivesPlainCosts", {Modifier(0.5, false)}, nlohmann::json::array(), {Modifier(0.5)}, 19},
                      PriceCase{"VaultOverStore", {Modifier(2)}, {Modifier(3)}, nlohmann::json::array(), 57},
                      PriceCase{"OwnOffGivesPlainCosts", nlohmann::json::array(), nlohmann::json::array(), {Modifier(0.5, false)}, 19}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Store, AdditiveModifierTruncatesTowardZero) {
    NEconomyModifier additive;
    additive.costAdditive = true;
    additive.costAdditiveAmount = -2.5;
    // The fraction is dropped from each price: 97.5 becomes 97 and 12.5 becomes 12. In the
    // multiplier case below, 15 * 0.75 = 11.25 becomes 11.
    EXPECT_EQ(additive.GetPrices({100, 15}), (std::vector<double>{97, 12}));
    NEconomyModifier quarter;
    quarter.costPriceMultiplier = 0.75;
    EXPECT_EQ(quarter.GetPrices({100, 15}), (std::vector<double>{75, 11}));
}

TEST_F(Store, ProductIsFoundAcrossTheCatalogueButBoughtOnlyWhereItIsListed) {
    WriteStore(nlohmann::json::array(), nlohmann::json::array(), nlohmann::json::array());
    auto dressUp = Load("DressUp");
    // The lookup goes by the item's name, while the product refers to the item by its id, e4.
    // DressUp finds it although only Furniture lists it.
    const ProductObject* furniture = dressUp->GetProductByName("Entry4");
    ASSERT_NE(furniture, nullptr);
    EXPECT_EQ(furniture->inventoryItem, "e4");
    // Being found is not enough to be sold here: the store refuses, logs one error and leaves the
    // balance alone.
    EXPECT_FALSE(dressUp->buyProduct(*furniture, 1));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "The product e4 dont exist in this store (DressUp)"), 1);
    EXPECT_EQ(Entry(0)->GetAmount(), 1000);
    // The cost is multiplied by the quantity: 1000 - 2 * 7 = 986.
    EXPECT_TRUE(Load("Furniture")->buyProduct(*furniture, 2));
    EXPECT_EQ(Entry(0)->GetAmount(), 986);
    EXPECT_EQ(Entry(4)->GetAmount(), 2);
    // An unknown name gives null.
    EXPECT_EQ(dressUp->GetProductByName("Entry9"), nullptr);
}

TEST_F(Store, ShortBalanceRefusesAndChangesNothing) {
    WriteStore(nlohmann::json::array(), nlohmann::json::array(), nlohmann::json::array());
    auto store = Load("DressUp");
    // One short of the cost of 100, the closest balance that must be refused.
    Entry(0)->SetAmount(99);
    auto record = Record(2);
    EXPECT_FALSE(record->TryBuyingItemFromStore(store.get()));
    EXPECT_EQ(Entry(0)->GetAmount(), 99);
    EXPECT_EQ(record->GetAmountFromInventory(), 0);
}

TEST_F(Store, DefaultCurrencyProductsArePaidInTheStoresCurrencies) {
    WriteStore(nlohmann::json::array(), nlohmann::json::array(), nlohmann::json::array());
    auto store = Load("DressUp");
    auto record = Record(3);
    EXPECT_TRUE(record->UsesDefaultCurrency(store.get()));
    // The shown price is the first of the two costs, 30; the 5 does not appear in it.
    EXPECT_EQ(record->GetPriceFromStore(store.get()), 30);
    // The second cost has no currency of the store's: the store cannot charge it, so it refuses.
    EXPECT_FALSE(record->TryBuyingItemFromStore(store.get()));
    // The 30 could have been paid, but the refusal comes before anything is taken, so there is no
    // partial charge.
    EXPECT_EQ(Entry(1)->GetAmount(), 1000);
}

}  // namespace
}  // namespace bm::test
