/*
 * Checks a store screen whose slots are drawn at random, saved in the player preferences and drawn
 * again once a restock time has passed. Enabling a screen sets it up: without a saved restock time
 * it draws candidates and writes one record per filled slot, and before that time it reads the
 * records back. Several screens opened in one test share the same preferences, which is how
 * reopening the store is played out. Buying, selling and the slot view work on the trading
 * entries, so the tests prepare amounts there and read the outcome from entries, records and
 * texts. Draws depend on chance, so the tests sort the items or look for a product instead of
 * relying on its slot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "economy/restocking/NItemStoreController.h"
#include "economy/restocking/NStoreControllerBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/localization/Localization.h"
#include "framework/save/ValueText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/core/Random.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/economy/trading/TradingTestSupport.h"

namespace bm::test {
namespace {

// The restocking screen over the store "Shop" (id 7): products 12 (e2, 30), 13 (e3, 30 + 5) and
// 15 (e5, 19), three slots, one cheap slot, a 5 s restock.
class RestockingStore : public TradingWorld {
protected:
    // The catalogue is written before the engine and any screen exist, so the screens opened later
    // find the store "Shop" in it.
    void SetUp() override {
        TradingWorld::SetUp();
        WriteCatalogue();
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        holder = eng::GameObject::Create("Slots");
        // A child that was there before the screen opens, used to check that the screen clears its
        // holder.
        eng::GameObject::Create("Old slot", holder);
    }
    void TearDown() override {
        // The engine ends before the base class is torn down, the reverse of the order in SetUp.
        engine.reset();
        TradingWorld::TearDown();
    }
    // The screen, enabled once it is set up, as the scene does it.
    NStoreControllerBase* Open() {
        // Activating the object is what triggers the set-up, so store and holder must be assigned
        // first. Each call creates another screen over the same saved slots.
        eng::GameObject* object = eng::GameObject::Create("Screen");
        object->SetActive(false);
        auto* screen = object->AddComponent<NStoreControllerBase>();
        screen->store = Shop();
        screen->itemsHolder = &holder->transform();
        object->SetActive(true);
        return screen;
    }
    // The record of slot s for store 7. A missing record gives a text that cannot be mistaken for
    // one.
    static std::string Slot(int s) { return eng::PlayerPrefs::GetString("7_Item_" + std::to_string(s), "<none>"); }
    static std::vector<int> Offered(const NStoreControllerBase& screen) {
        std::vector<int> ids;
        // An empty slot becomes -1, so the position in the list still matches the slot number.
        for (const auto& item : screen.ItemsOnStore()) ids.push_back(item ? item->index : -1);
        return ids;
    }

    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* holder = nullptr;
};

TEST_F(RestockingStore, TheFirstOpeningDrawsEveryCandidateAndWritesTheRestockTime) {
    // With a restock time already saved, the screen could load old slots instead of drawing new
    // ones.
    ASSERT_FALSE(eng::PlayerPrefs::HasKey("StoreReload_7"));
    NStoreControllerBase* screen = Open();
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Reloading"), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetString("StoreReload_7"), ValueText::Format(NTimeManager::CurrentTime().AddSeconds(5)));
    std::vector<int> ids = Offered(*screen);
    // The order of the draw is random, so only the set of products is compared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{12, 13, 15}));
    // The record of each slot must name the item shown in that same slot, be unsold and carry the
    // slot number as its prefId.
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(Slot(s), "{\"itemId\":" + std::to_string(screen->ItemsOnStore()[static_cast<size_t>(s)]->index) +
                               ",\"tierUnlocked\":false,\"prefId\":" + std::to_string(s) + "}");
    // The holder is counted after a frame has run and must then have no children at all.
    engine->Step();
    EXPECT_EQ(holder->transform().childCount(), 0);   // old views go
}

TEST_F(RestockingStore, TooFewCandidatesLeaveTheLastSlotsEmptyAndDeleteTheirRecords) {
    eng::PlayerPrefs::SetString("7_Item_2", "{\"itemId\":15,\"tierUnlocked\":true,\"prefId\":2}");
    // Product 12 drops out, which leaves 13 and 15 for three slots. Slot 2 stays null, and the
    // record seeded above has to go, or a later opening would bring back an item that is not on
    // offer.
    Entry(2)->SetAmount(1);   // owned and not renewable: no longer offered
    NStoreControllerBase* screen = Open();
    ASSERT_EQ(screen->ItemsOnStore().size(), 3u);
    EXPECT_EQ(screen->ItemsOnStore()[2], nullptr);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("7_Item_2"));
    MutableProduct(12).isRenewable = true;   // a renewable product comes back once owned
    // Without a saved restock time the next SetUp draws again instead of keeping the slots.
    // Product 12 is now a candidate despite being owned, so all three slots are filled.
    eng::PlayerPrefs::DeleteKey("StoreReload_7");
    screen->SetUp();
    EXPECT_NE(screen->ItemsOnStore()[2], nullptr);
}

TEST_F(RestockingStore, AnItemAtItsTopAmountIsNeverOffered) {
    Entry(5)->SetAmount(5);
    Entry(5)->SetTopAmount(5, false);
    // Being owned alone would already exclude a product that is not renewable. Making it renewable
    // leaves the top amount, 5 of 5, as the only reason to keep it out.
    MutableProduct(15).isRenewable = true;
    NStoreControllerBase* screen = Open();
    const std::vector<int> ids = Offered(*screen);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 15), 0);
}

TEST_F(RestockingStore, TheCheapSlotHoldsOneOfTheThreeCheapestCandidates) {
    // Five products of e2..e6 at 50, 40, 30, 20, 10 in a store "Five" (id 9) of three slots.
    nlohmann::json products = nlohmann::json::array();
    // Product 1 costs 50 and each following one 10 less, down to 10 for product 5. The three
    // cheapest are therefore 3, 4 and 5 at 30, 20 and 10.
    for (int i = 0; i < 5; ++i) products.push_back(Product("e" + std::to_string(2 + i), {50 - 10 * i}));
    WriteData("Stores/Trading", {{"$type", "TradingObject"}, {"Products", products}, {"indexProducts", {1, 2, 3, 4, 5}},
                                 {"defualtCurrencies", {Currency("e0")}}});
    WriteData("Stores/Five", {{"$type", "NStoreObject"}, {"idStore", 9}, {"storeName", "Five"}, {"itemIds", {1, 2, 3, 4, 5}}});
    // The catalogue and the loaded data assets are dropped after the files are written, so the
    // next lookup reads the new ones.
    TradingManager::ResetForTests();
    eng::DataAssets::UnloadAll();
    std::set<int> seen;
    // Fixed seeds make the test repeatable. With an even draw, the chance that forty draws miss
    // one of three products is below one in a million.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        eng::Random::InitState(seed);
        // Removes the restock time saved by the previous pass, so each seed leads to a fresh draw.
        eng::PlayerPrefs::DeleteKey("StoreReload_9");
        eng::GameObject* object = eng::GameObject::Create("Screen");
        auto* screen = object->AddComponent<NStoreControllerBase>();
        screen->store = TradingManager::GetStore("Five");
        // This object was active before it had a store, so the set-up is called by hand once the
        // store is assigned.
        screen->SetUp();
        ASSERT_EQ(screen->ItemsOnStore().size(), 3u);
        // Slot 0 is the cheap slot; the other two slots may hold any of the remaining products.
        const int cheap = screen->ItemsOnStore()[0]->index;
        EXPECT_TRUE(cheap == 3 || cheap == 4 || cheap == 5) << "seed " << seed << " put " << cheap << " first";
        seen.insert(cheap);
    }
    EXPECT_EQ(seen.size(), 3u);   // each of the three is drawn
}

TEST_F(RestockingStore, SlotsSurviveUntilTheRestockTimeThenAreDrawnAgain) {
    const std::vector<int> first = Offered(*Open());
    // The restock time saved by the first screen still lies ahead, so this one reads the records
    // and shows the same items in the same order.
    NStoreControllerBase* again = Open();
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Persistent"), 1);
    EXPECT_EQ(Offered(*again), first);
    // One second past the 5 s restock. The new draw may give the same items again, so the test
    // counts the log line: one for the first opening and one for this set-up.
    AdvanceClock(6);
    again->SetUp();
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Reloading"), 2);
}

TEST_F(RestockingStore, ABuyChargesThePriceAndMarksTheSlotSoldOnlyWhenItGoesThrough) {
    NStoreControllerBase* screen = Open();
    // Product 15 may be in any slot, so it is searched for, and its prefId later leads to the
    // right record.
    std::shared_ptr<NStoreItemBase> slot;
    for (const auto& item : screen->ItemsOnStore())
        if (item && item->index == 15) slot = item;
    ASSERT_NE(slot, nullptr);
    const int slotNumber = slot->serialized.prefId;

    // One short of the price of 19. The refused buy must leave the balance, the slot and its saved
    // record as they were.
    Entry(0)->SetAmount(18);
    screen->OnBuyItem(slot);
    EXPECT_FALSE(slot->Bought());
    EXPECT_EQ(Entry(0)->GetAmount(), 18);
    EXPECT_NE(Slot(slotNumber).find("\"tierUnlocked\":false"), std::string::npos);

    // Exactly the price is enough: the balance goes to 0, one item is added, and the sale is
    // written to the record.
    Entry(0)->SetAmount(19);
    screen->OnBuyItem(slot);
    EXPECT_TRUE(slot->Bought());
    EXPECT_EQ(Entry(0)->GetAmount(), 0);
    EXPECT_EQ(Entry(5)->GetAmount(), 1);
    EXPECT_NE(Slot(slotNumber).find("\"tierUnlocked\":true"), std::string::npos);

    // There is money enough for another purchase, so only the sold mark can stop it.
    Entry(0)->SetAmount(100);
    screen->OnBuyItem(slot);   // a sold slot sells nothing more
    EXPECT_EQ(Entry(0)->GetAmount(), 100);
    // Two of the three slots are still unsold.
    EXPECT_FALSE(screen->IsStoreSoldOut());
}

// Product 12 (e2) sells back for 5 soft.
struct SellCase {
    const char* name;
    int owned;
    int soldTo;
    // What the player receives in soft currency. Zero also marks the case in which the warning is
    // expected.
    int paid;
};
void PrintTo(const SellCase& c, std::ostream* out) { *out << c.name; }
class SellingASlotsItem : public RestockingStore, public ::testing::WithParamInterface<SellCase> {};

TEST_P(SellingASlotsItem, PaysOnlyForAnItemThePlayerOwns) {
    const SellCase& c = GetParam();
    Entry(2)->SetAmount(c.owned);
    // Built by hand from the entry, the product and its index, without opening a screen.
    NStoreItemBase slot(Entry(2), ProductOf(2), nullptr, 12);
    slot.OnSell();
    EXPECT_EQ(Entry(2)->GetAmount(), c.soldTo);
    // The player starts with 1,000 soft. Owning 3 and selling one leaves 2 and gives 1,005; owning
    // none leaves both amounts alone.
    EXPECT_EQ(Entry(0)->GetAmount(), 1000 + c.paid);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "The item Entry2 is not owned; selling it pays nothing"), c.paid == 0 ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Table, SellingASlotsItem,
                         ::testing::Values(SellCase{"NoneOwned", 0, 0, 0}, SellCase{"TheLastOne", 1, 0, 5},
                                           SellCase{"OneOfSeveral", 3, 2, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestockingStore, SavedSlotsThatNameNoProductOrDoNotReadAreSkipped) {
    // Saves the records and the restock time, so the second screen reads slots back instead of
    // drawing them.
    Open();
    eng::PlayerPrefs::SetString("7_Item_0", "{\"itemId\":99,\"tierUnlocked\":false,\"prefId\":0}");
    eng::PlayerPrefs::SetString("7_Item_1", "not json");
    NStoreControllerBase* again = Open();
    // Only the record of slot 2 is still good. A skipped record leaves no empty slot behind,
    // whereas a draw with too few candidates does.
    EXPECT_EQ(again->ItemsOnStore().size(), 1u);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "The item 99 doesn't exist int the store \"Shop\""), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "The slot record 7_Item_1 does not read"), 1);
}

TEST_F(RestockingStore, AStoreIsSoldOutWhenEverySavedSlotWasBought) {
    // All three records name the same product, because only the sold mark of each saved slot
    // counts here.
    for (int s = 0; s < 3; ++s)
        eng::PlayerPrefs::SetString("7_Item_" + std::to_string(s),
                                    "{\"itemId\":15,\"tierUnlocked\":true,\"prefId\":" + std::to_string(s) + "}");
    eng::GameObject* object = eng::GameObject::Create("Screen");
    auto* screen = object->AddComponent<NStoreControllerBase>();
    screen->store = Shop();
    // SetUp is not called in this test: the answer comes from the saved records, and one unsold
    // record is enough to turn it to false.
    EXPECT_TRUE(screen->IsStoreSoldOut());
    eng::PlayerPrefs::SetString("7_Item_1", "{\"itemId\":12,\"tierUnlocked\":false,\"prefId\":1}");
    EXPECT_FALSE(screen->IsStoreSoldOut());
}

TEST_F(RestockingStore, TheConcreteScreenKeysItsPreferencesByItsNumber) {
    eng::GameObject* object = eng::GameObject::Create("Screen");
    object->SetActive(false);
    auto* screen = object->AddComponent<NStoreController>();
    screen->store = Shop();
    // Must be set before the object is activated, because activation writes the keys. They then
    // start with 42 instead of the store's id 7, which keeps the two sets of slots apart.
    screen->storeName = 42;
    screen->itemsHolder = &holder->transform();
    object->SetActive(true);
    EXPECT_TRUE(eng::PlayerPrefs::HasKey("StoreReload_42"));
    EXPECT_TRUE(eng::PlayerPrefs::HasKey("42_Item_0"));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("StoreReload_7"));
}


TEST_F(RestockingStore, ASlotViewShowsThePriceAndTurnsSoldOnlyOnAPurchaseThatWentThrough) {
    NStoreControllerBase* screen = Open();
    std::shared_ptr<NStoreItemBase> slot;
    for (const auto& item : screen->ItemsOnStore())
        if (item && item->index == 13) slot = item;
    ASSERT_NE(slot, nullptr);
    eng::GameObject* object = eng::GameObject::Create("SlotView");
    auto* view = object->AddComponent<NItemStoreController>();
    view->itemImage = eng::GameObject::Create("Picture", object)->AddComponent<eng::Image>();
    // Starts disabled, so the picture being enabled afterwards is the work of Setup.
    view->itemImage->SetEnabled(false);
    view->price = eng::GameObject::Create("Price", object)->AddComponent<eng::Text>();
    view->buyButton = eng::GameObject::Create("Buy", object)->AddComponent<eng::Button>();
    view->Setup(slot, screen);
    // Product 13 has two prices, 30 soft and 5 tickets, and the text joins them.
    EXPECT_EQ(view->price->text, "30 + 5");
    EXPECT_TRUE(view->itemImage->enabled());

    // The soft balance covers the 30, but 4 tickets do not cover the 5. The view must keep its
    // price, since the purchase did not go through.
    Entry(1)->SetAmount(4);   // too few tickets
    view->buyButton->onClick.Invoke();
    EXPECT_EQ(view->price->text, "30 + 5");
    EXPECT_EQ(Entry(3)->GetAmount(), 0);

    Entry(1)->SetAmount(5);
    view->buyButton->onClick.Invoke();
    EXPECT_EQ(Entry(3)->GetAmount(), 1);
    // Compared through the localization key, so the check does not depend on the wording of the
    // loaded tables.
    EXPECT_EQ(view->price->text, Localization::Get(NItemStoreController::SoldKey));
    EXPECT_FALSE(view->itemImage->enabled());
}

TEST(RestockingStoreTexts, TheGamesTablesSaySold) {
    // Reads the game's own tables from the test data folder. Localization and resources are
    // dropped again at the end, so that later tests in the same process do not inherit them.
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    ASSERT_NE(Localization::Instance(), nullptr);
    EXPECT_EQ(Localization::Get(NItemStoreController::SoldKey), "Sold");
    Localization::ResetForTests();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::test
