/*
 * Checks buying, selling and lookup over the test catalogue of two stores, "Other" and "Shop".
 * Most tests set balances and owned amounts, call a store and then confirm that a refusal left
 * every amount as it was. Others reset the trading manager and load the catalogue again, since its
 * faults are logged at load. Counts of log messages serve as evidence throughout, so the wording
 * of an error is part of what is checked. The last test covers the records that edit several
 * products or services at once.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "economy/trading/MultipleObjects.h"
#include "tests/economy/trading/TradingTestSupport.h"

namespace bm::test {
namespace {

class Trading : public TradingWorld {
protected:
    void SetUp() override {
        TradingWorld::SetUp();
        WriteCatalogue();
    }
};

TEST_F(Trading, BuyingTwoFailsOnAShortBalanceAndChangesNothing) {
    // One less than two pieces at 30 cost, so the whole order fails; a single affordable piece is
    // not sold in its place.
    Entry(0)->SetAmount(59);
    NStoreObject* shop = Shop();
    // Taken before the purchase, so errors logged earlier do not count against it.
    const int errors = log->Count(eng::LogLevel::Error, "");
    EXPECT_FALSE(shop->buyProduct(ProductOf(2), 2));
    EXPECT_EQ(Entry(0)->GetAmount(), 59);
    EXPECT_EQ(Entry(2)->GetAmount(), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, ""), errors);   // too little money is not an error

    Entry(0)->SetAmount(60);
    EXPECT_TRUE(Shop()->buyProduct(ProductOf(2), 2));
    EXPECT_EQ(Entry(0)->GetAmount(), 0);
    EXPECT_EQ(Entry(2)->GetAmount(), 2);
}

struct TwoCurrencyCase {
    const char* name;
    int soft;
    int tickets;
    bool bought;
};
void PrintTo(const TwoCurrencyCase& c, std::ostream* os) { *os << c.name; }
class TwoCurrencies : public Trading, public ::testing::WithParamInterface<TwoCurrencyCase> {};

// Product 13 costs 30 soft and 5 tickets. Both balances must be checked before either is charged:
// in TicketsShort the 300 soft must stay whole although they cover their part.
TEST_P(TwoCurrencies, EveryBalanceMustCoverItsPrice) {
    const TwoCurrencyCase& c = GetParam();
    Entry(0)->SetAmount(c.soft);
    Entry(1)->SetAmount(c.tickets);
    EXPECT_EQ(Shop()->buyProduct(ProductOf(3), 1), c.bought);
    EXPECT_EQ(Entry(0)->GetAmount(), c.bought ? c.soft - 30 : c.soft);
    EXPECT_EQ(Entry(1)->GetAmount(), c.bought ? c.tickets - 5 : c.tickets);
    EXPECT_EQ(Entry(3)->GetAmount(), c.bought ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Table, TwoCurrencies,
                         ::testing::Values(TwoCurrencyCase{"BothEnough", 30, 5, true}, TwoCurrencyCase{"SoftShort", 29, 50, false},
                                           TwoCurrencyCase{"TicketsShort", 300, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Trading, AProductTheStoreDoesNotOfferIsRefusedWithTheStoresName) {
    const ProductObject* other = Shop()->GetProductByName("Entry4");   // found catalogue-wide
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(Shop()->buyProduct(other, 1));
    // The message gives the product's index and the store's name.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "The product 14 dont exist in this store (Shop)"), 1);
    EXPECT_EQ(Entry(0)->GetAmount(), 1000);
    // The same product in the store that does offer it: 1000 - 7 = 993.
    EXPECT_TRUE(TradingManager::GetStore("Other")->buyProduct(14, 1));
    EXPECT_EQ(Entry(0)->GetAmount(), 993);
}

struct BadCallCase {
    const char* name;
    int index;
    int quantity;
    const char* error;
};
void PrintTo(const BadCallCase& c, std::ostream* os) { *os << c.name; }
class CallersInput : public Trading, public ::testing::WithParamInterface<BadCallCase> {};

TEST_P(CallersInput, IsCheckedBeforeAnythingIsCharged) {
    const BadCallCase& c = GetParam();
    EXPECT_FALSE(Shop()->buyProduct(c.index, c.quantity));
    // Index 12 is a product but no service, so it is replaced by service 1, which leaves the
    // quantity as the sole fault. The bad indexes 99 and -1 are passed on unchanged.
    EXPECT_FALSE(Shop()->buyService(c.index == 12 ? 1 : c.index, c.quantity));
    EXPECT_EQ(Entry(0)->GetAmount(), 1000);
    EXPECT_EQ(Entry(1)->GetAmount(), 1000);
    EXPECT_EQ(Entry(2)->GetAmount(), 0);
    // One error from the product call and one from the service call. The texts in the table begin
    // after the word that differs, so one text matches both.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, c.error), 2);
}
// 0 and 1000 lie just outside the accepted range of 1 to 999.
INSTANTIATE_TEST_SUITE_P(Table, CallersInput,
                         ::testing::Values(BadCallCase{"QuantityZero", 12, 0, "is refused; a purchase buys 1 to 999"},
                                           BadCallCase{"QuantityNegative", 12, -3, "is refused; a purchase buys 1 to 999"},
                                           BadCallCase{"QuantityBeyondTheBound", 12, 1000, "is refused; a purchase buys 1 to 999"},
                                           BadCallCase{"IndexNoEntryHas", 99, 1, " 99 dont exist in this store (Shop)"},
                                           BadCallCase{"NegativeIndex", -1, 1, " -1 dont exist in this store (Shop)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Trading, TheLargestQuantityIsBought) {
    // With true as the second argument the top amount of 5 does not limit the entry; otherwise the
    // inventory would refuse 999 pieces.
    Entry(5)->SetTopAmount(5, true);
    // Exactly the full price, 18981, so the balance must end at zero.
    Entry(0)->SetAmount(19 * 999);
    EXPECT_TRUE(Shop()->buyProduct(15, 999));
    EXPECT_EQ(Entry(0)->GetAmount(), 0);
    EXPECT_EQ(Entry(5)->GetAmount(), 999);
}

// Product 12 sells e2 (top amount 5) for 30 soft.
struct RoomCase {
    const char* name;
    int owned;
    int quantity;
    bool bought;
};
void PrintTo(const RoomCase& c, std::ostream* out) { *out << c.name; }
class InventoryRoom : public Trading, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(InventoryRoom, APurchaseIsChargedOnlyForWhatTheInventoryTakes) {
    const RoomCase& c = GetParam();
    Entry(2)->SetAmount(c.owned);
    EXPECT_EQ(Shop()->buyProduct(12, c.quantity), c.bought);
    // Two pieces leave 1000 - 60 = 940. A refusal leaves the full 1000.
    EXPECT_EQ(Entry(0)->GetAmount(), c.bought ? 1000 - 30 * c.quantity : 1000);
    EXPECT_EQ(Entry(2)->GetAmount(), c.bought ? c.owned + c.quantity : c.owned);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "of the product 12 in Shop is refused; its item Entry2 has room for"),
              c.bought ? 0 : 1);
}
// OneTooMany asks for 4 + 2 = 6 against a top of 5. It is refused as a whole and not cut down to
// the one piece that fits.
INSTANTIATE_TEST_SUITE_P(Table, InventoryRoom,
                         ::testing::Values(RoomCase{"RoomForOne", 4, 1, true}, RoomCase{"RoomForTwo", 3, 2, true},
                                           RoomCase{"AlreadyFull", 5, 1, false}, RoomCase{"OneTooMany", 4, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit has to hold at each way into a purchase, so the three calls below are tried on the
// same full item.
TEST_F(Trading, EveryCallerOfAFullItemIsRefusedUncharged) {
    Entry(2)->SetAmount(5);
    const ItemProduct* asItemRecordsSeeIt = Shop()->FindProductByName("Entry2");
    ASSERT_NE(asItemRecordsSeeIt, nullptr);
    EXPECT_FALSE(Shop()->BuyProduct(*asItemRecordsSeeIt, 1));
    EXPECT_FALSE(Shop()->TryBuy(*ProductOf(2), 1));
    EXPECT_FALSE(Shop()->buyProduct(ProductOf(2), 1));
    EXPECT_EQ(Entry(0)->GetAmount(), 1000);
    EXPECT_EQ(Entry(2)->GetAmount(), 5);
}

TEST_F(Trading, AServiceChargesThenRunsItsRegisteredCallbackWithWhatWasPaid) {
    std::vector<std::string> calls;
    // The callback is registered under the two names that the catalogue's service refers to. It
    // notes the ticket balance it sees, which proves that payment comes before the call.
    ServiceCallbacks::Register("Game", "PhotoTrade",
                               [&](const ServiceObject& service, NStoreObject& store, const std::vector<double>& costs,
                                   const std::vector<NCurrency>& currencies) {
                                   calls.push_back(service.name + " in " + store.storeName + " for " + std::to_string(costs[0]) +
                                                   " " + currencies[0].guid + " with " + std::to_string(Entry(1)->GetAmount()));
                               });
    EXPECT_TRUE(Shop()->buyService(Shop()->GetServiceByName("Photobooth_Picture"), 3));
    // Three at 1 ticket each.
    EXPECT_EQ(Entry(1)->GetAmount(), 997);
    // A quantity of 3 still runs the callback once, and the cost passed to it is that of one
    // piece. std::to_string prints a double with six decimals, hence 1.000000.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "Photobooth_Picture in Shop for 1.000000 e1 with 997");
    EXPECT_TRUE(Shop()->buyService(1, 1));   // "<none>" runs nothing and still sells
    // Service 1 costs 2 tickets: 997 - 2 = 995.
    EXPECT_EQ(Entry(1)->GetAmount(), 995);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Trading, AServiceNamingCodeTheGameDoesNotHaveIsReportedAtLoadAndNeverCharged) {
    // Asking for the catalogue makes sure it is loaded, and loading is what checks the callback
    // names.
    ASSERT_NE(Catalogue(), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "The service Broken names the buy callback Game/Missing, which the game does not have"), 1);
    // This test registers no callback, so the service that sells in the test above is reported as
    // well.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "The service Photobooth_Picture names the buy callback Game/PhotoTrade"), 1);
    EXPECT_FALSE(Shop()->buyService(Shop()->GetServiceByName("Broken"), 1));
    EXPECT_EQ(Entry(1)->GetAmount(), 1000);
    // The refused purchase logs its own error, apart from the one at load.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Game/Missing, which the game does not have; nothing is charged"), 1);
}

TEST_F(Trading, ASecondInitialisationChangesNothing) {
    ASSERT_EQ(TradingManager::Stores().size(), 2u);
    // Repeated calls must not add the two stores again.
    TradingManager::InitializeTrading();
    TradingManager::InitializeTrading();
    EXPECT_EQ(TradingManager::Stores().size(), 2u);
    EXPECT_EQ(TradingManager::storeNames(), (std::vector<std::string>{"Other", "Shop"}));
}

TEST_F(Trading, AMissingCatalogueIsReportedOnceWithoutListingAStoreTwice) {
    // All three steps are needed for a real reload: forget the stores, remove the file and drop
    // the loaded assets.
    TradingManager::ResetForTests();
    std::filesystem::remove(folder.path() / "data" / "Stores" / "Trading.json");
    eng::DataAssets::UnloadAll();
    EXPECT_EQ(TradingManager::tradingObject(), nullptr);
    EXPECT_EQ(TradingManager::tradingObject(), nullptr);
    // Every attempt loads again; the missing file is reported by the first.
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "\"Stores/Trading\""), 1);
    // The stores are found without the catalogue, and two failed loads did not list them again.
    EXPECT_EQ(TradingManager::Stores().size(), 2u);
    EXPECT_EQ(TradingManager::GetStoreIndex("Shop"), 1);
}

TEST_F(Trading, StoresAreFoundByPositionAndName) {
    // "Shop" is second in the name order, so its position is 1, and 2 is already past the end.
    EXPECT_EQ(TradingManager::GetStore(1), Shop());
    EXPECT_EQ(TradingManager::GetStore(2), nullptr);
    EXPECT_EQ(TradingManager::GetStore(-1), nullptr);
    EXPECT_EQ(TradingManager::GetStore("Nowhere"), nullptr);
    EXPECT_EQ(TradingManager::GetStoreIndex("Nowhere"), -1);
    // The preference key is built from the store's number 7.
    EXPECT_EQ(Shop()->StorePref(), "StoreReload_7");
    EXPECT_EQ(Shop()->GetPrefsKey(), 7);
}

TEST_F(Trading, TheOfferedListFollowsTheStoresIds) {
    EXPECT_EQ(Shop()->GetAllProducts().size(), 3u);
    // The store's id list is changed in place. The next call must reflect it, with the new product
    // last, so a stored result would go stale here.
    Shop()->itemIds.push_back(14);
    ASSERT_EQ(Shop()->GetAllProducts().size(), 4u);
    EXPECT_EQ(Shop()->GetAllProducts()[3], ProductOf(4));
    // Owning the item is what counts its product as unlocked.
    Entry(3)->SetAmount(1);
    EXPECT_EQ(Shop()->GetUnlockedProducts(), (std::vector<const ProductObject*>{ProductOf(3)}));
}

TEST_F(Trading, CataloguePositionsAndIndexesAreKeptApart) {
    EXPECT_EQ(Catalogue()->GetProduct(13), ProductOf(3));
    // 1 would be a valid position in the product list, but no product has it as its index, so
    // nothing is found.
    EXPECT_EQ(Catalogue()->GetProduct(1), nullptr);
    EXPECT_EQ(ProductOf(5)->index(), 15);
    EXPECT_EQ(Catalogue()->GetServiceByName("Cooking")->index(), 1);
    // Starts at 0 so that the -1 below must have been written by the failed lookup.
    int index = 0;
    EXPECT_EQ(Catalogue()->GetProductByName("Nothing", index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(Catalogue()->GetProductByInventoryID(1, 104, index), ProductOf(4));
    EXPECT_EQ(index, 14);
    // Here the output is a position in the store's own list, not an index: e5 is third, so 2.
    int position = 0;
    EXPECT_EQ(Shop()->GetProductByGUID("e5", position), ProductOf(5));
    EXPECT_EQ(position, 2);
    // e4 is in the catalogue but not offered by this store: the product is returned and the
    // position is -1.
    EXPECT_EQ(Shop()->GetProductByGUID("e4", position), ProductOf(4));
    EXPECT_EQ(position, -1);
    EXPECT_EQ(Catalogue()->GetCurrency(12, true), "e0");
    // Product 13 is paid in two currencies. This call gives the first, and GetCurrencies gives
    // both.
    EXPECT_EQ(Catalogue()->GetCurrency(13, true), "e0");
    EXPECT_EQ(Catalogue()->GetCurrencies(13, true).size(), 2u);
}

TEST_F(Trading, ACappedCurrencyItemIsReportedWhenTheCatalogueLoads) {
    // The cap is checked while the catalogue loads, so the manager is reset and the cap set before
    // the catalogue is asked for again.
    TradingManager::ResetForTests();
    Entry(1)->SetTopAmount(50, false);
    ASSERT_NE(Catalogue(), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "the currency item Entry1 (e1) of the trading catalogue has a top amount of 50"), 1);
}

TEST_F(Trading, SellingPaysTheSellAmountsBack) {
    Entry(2)->SetAmount(4);
    // More than the 4 owned: nothing is sold, not even the 4.
    EXPECT_FALSE(ProductOf(2)->SellItem(5));
    EXPECT_EQ(Entry(2)->GetAmount(), 4);
    EXPECT_TRUE(ProductOf(2)->SellItem(3));
    EXPECT_EQ(Entry(2)->GetAmount(), 1);
    // Three pieces at 5 each are paid back: 1000 + 15.
    EXPECT_EQ(Entry(0)->GetAmount(), 1015);
}

TEST_F(Trading, ProductsResolveTheirItemsAndNames) {
    ProductObject fresh("e6");
    // A product made from a guid starts with a zero for each of the two currencies.
    EXPECT_EQ(fresh.costAmmounts, (std::vector<double>{0, 0}));
    EXPECT_EQ(fresh.sellAmmounts, (std::vector<double>{0, 0}));
    ProductObject old;
    // A product that has just the old number is resolved through it, and the lookup also writes
    // the guid it found into the product. The guid check must therefore come after
    // GetInventoryItem.
    old.oldID = 107;
    ASSERT_NE(old.GetInventoryItem(), nullptr);
    EXPECT_EQ(old.itemGUID, "e7");
    EXPECT_EQ(old.name(), "Entry7");
    // A name set on the product wins over the name of its item.
    old.currname = "Shown";
    EXPECT_EQ(old.name(), "Shown");
}

TEST_F(Trading, ACurrencyThatIsNotAGuidIsLoggedAndReadAsTheEmptyGuid) {
    NCurrency currency;
    currency.variableSelected = true;
    currency.guid = "nope";
    EXPECT_TRUE(currency.GetGuid().IsEmpty());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "\"nope\" isn't a GUID"), 1);
    EXPECT_DOUBLE_EQ(currency.GetValue(), 0.0);
    EXPECT_EQ(currency.GetName(), "<none>");
    NCurrency item(*Entry(0));
    EXPECT_EQ(item.GetFullName(), "Things/Entry0");
    EXPECT_TRUE(item.Equals(NCurrency(*Entry(0))));
    EXPECT_FALSE(item.Equals(currency));
}


// A field that is equal in all edited products is shown as it is. One that differs is cleared and
// its multiple_ flag is set, so an editor can tell "false" from "mixed".
TEST_F(Trading, TheMultiEditRecordFlagsDifferingFieldsAndAppliesToEveryProduct) {
    ProductObject* a = &MutableProduct(12);
    ProductObject* b = &MutableProduct(15);
    a->nameKey = b->nameKey = "Same";
    a->isRenewable = true;
    MultipleProductObjects edit({a, b});
    EXPECT_EQ(edit.inventory, 1);
    EXPECT_FALSE(edit.hasError);
    EXPECT_FALSE(edit.multiple_inventory);
    EXPECT_EQ(edit.nameKey, "Same");
    EXPECT_FALSE(edit.multiple_nameKey);
    EXPECT_FALSE(edit.isRenewable);   // they differ: cleared and flagged
    EXPECT_TRUE(edit.multiple_isRenewable);
    EXPECT_TRUE(edit.multiple_sellAmmount);   // two products never share one array
    EXPECT_EQ(edit.sellAmmounts, nullptr);
    // Writes to both products, after which they agree and the flag is cleared.
    edit.ApplyIsRenewableChanges(true);
    EXPECT_TRUE(a->isRenewable && b->isRenewable);
    EXPECT_FALSE(edit.multiple_isRenewable);
    // Its guid names no inventory entry, which marks the whole selection as faulty and its
    // inventory as mixed.
    ProductObject orphan("nothing");
    MultipleProductObjects broken({a, &orphan});
    EXPECT_TRUE(broken.hasError);
    EXPECT_TRUE(broken.multiple_inventory);

    // The catalogue hands out const services, while the record edits them in place. The casts let
    // it reach the live objects, so the change shows in the catalogue and the store below.
    MultipleServiceObjects services({&const_cast<ServiceObject&>(*Catalogue()->GetService(1)),
                                     &const_cast<ServiceObject&>(*Catalogue()->GetService(2))});
    services.ApplyAvailableChanges(false);
    EXPECT_FALSE(Catalogue()->GetService(2)->available);
    // Index 2 is a service here, as the product indexes used in these tests start at 12. The last
    // argument, false, goes with that.
    EXPECT_FALSE(Shop()->IsAvailable(2, NTimeManager::CurrentTime(), false));
    MultipleProductObjectsBase first;
    {
        // The newest record takes over the shared instance pointer.
        MultipleProductObjectsBase second;
        EXPECT_EQ(MultipleProductObjectsBase::instance, &second);
    }
    // Destroying the second record clears the pointer. It does not go back to the first, although
    // that one is still alive.
    EXPECT_EQ(MultipleProductObjectsBase::instance, nullptr);
}

}  // namespace
}  // namespace bm::test
