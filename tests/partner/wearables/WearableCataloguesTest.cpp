/*
 * Checks the clothing, accessory and hair catalogues on the Wardrobe fixture: which list a record
 * lands in, random picks, new item counters, subcategory locks and the report sent after a
 * purchase. Most tests first set what is owned through the inventory and then ask the catalogues
 * what is left or new. The last test stands apart and needs no fixture, as it builds bare records
 * and reads one value derived from their type.
 */
#include <gtest/gtest.h>

#include "shell/databases/ItemDatabaseManager.h"
#include "tests/partner/wearables/WearablesTestSupport.h"

namespace bm::test {
namespace {

class Catalogues : public Wardrobe {
protected:
    void TearDown() override {
        // The purchase test registers a callback that holds a reference to one of its local
        // variables. It must be dropped here, or a purchase in a later test would call it after
        // that variable is gone.
        BoutiquePurchaseReport::Register(nullptr);
        Wardrobe::TearDown();
    }
    static void OwnAll(const std::vector<std::shared_ptr<SellablePartnerItemData>>& records) {
        for (const auto& record : records) record->AddItemToInventory(1, false);
    }
};

TEST_F(Catalogues, RecordsLoadIntoTheListOfTheirFolder) {
    EXPECT_EQ(clothingDb->Fulls().size(), 1u);
    EXPECT_EQ(clothingDb->Tops().size(), 2u);
    EXPECT_EQ(clothingDb->Gloves().size(), 1u);
    EXPECT_TRUE(clothingDb->Socks().empty());
    // The catalogue also holds a full, so a top at the front shows that tops are placed before
    // fulls in the joined list.
    EXPECT_EQ(clothingDb->GetAllList().front()->name, "TopA") << "tops come first";
    EXPECT_EQ(accessoryDb->Hats().size(), 2u);
    EXPECT_EQ(accessoryDb->Helmets().size(), 2u);
    EXPECT_EQ(accessoryDb->GetAllList().front()->name, "EarsA") << "no backs: ears next";
    EXPECT_EQ(hairDb->Hairs().size(), 4u);
    EXPECT_EQ(hairDb->HairColors().size(), 2u);
    // Both lookups must give the same record, not two equal ones, because the pointers are
    // compared.
    EXPECT_EQ(accessoryDb->GetTailDataByName("TailA"), accessoryDb->GetAccessoryByName("TailA"));
    EXPECT_EQ(clothingDb->GetTopDataByInventoryID("inv-TopB")->name, "TopB");
    EXPECT_EQ(clothingDb->GetClothingByUniqueID("id-none"), nullptr);
}

TEST_F(Catalogues, RandomPicksAnswerNothingWhenEverythingNonPremiumIsOwned) {
    // The vector holds the shared base type, so clothing, accessories and hair can be made owned
    // in one call.
    std::vector<std::shared_ptr<SellablePartnerItemData>> all;
    for (const auto& r : clothingDb->GetAllList()) all.push_back(r);
    for (const auto& r : accessoryDb->GetAllList()) all.push_back(r);
    // Premium styles are left out, which leaves HairPremium as the one style still unowned for the
    // checks below.
    for (const auto& r : hairDb->Hairs())
        if (!r->IsPremium()) all.push_back(r);
    OwnAll(all);
    EXPECT_EQ(clothingDb->GetRandomClothingData(false, ClothingType::None, nullptr), nullptr);
    EXPECT_EQ(accessoryDb->GetRandomAccessoryData(false, AccessoryType::None, nullptr), nullptr);
    EXPECT_EQ(hairDb->GetRandomHairData(false, nullptr), nullptr);
    // The first argument lets premium records in. With false the same call found nothing; with
    // true one candidate is left, so the answer is certain without a seed.
    EXPECT_EQ(hairDb->GetRandomHairData(true, nullptr), Hair("HairPremium"));
    // Excluding that last candidate must end in null and not fall back to an owned style.
    const std::vector<std::shared_ptr<CharacterCustomizationData>> exclude{Hair("HairPremium")};
    EXPECT_EQ(hairDb->GetRandomHairData(true, &exclude), nullptr);
    EXPECT_FALSE(hairDb->AreThereItemsAvailableToPurchase(false)) << "unowned colours do not count";
    EXPECT_TRUE(hairDb->AreThereItemsAvailableToPurchase(true));
}

TEST_F(Catalogues, ARandomPickDrawsOnlyUnownedRecordsOfTheType) {
    Cloth("TopA")->AddItemToInventory(1, false);
    // With TopA owned, TopB is the one top left. Ten draws are made because a single one could
    // give TopB by chance even if owned tops were still drawn.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(clothingDb->GetRandomClothingData(false, ClothingType::Top, nullptr), Cloth("TopB"));
    // A type value cast from 9 gives null, not a record of some other type.
    EXPECT_EQ(clothingDb->GetRandomClothingData(false, static_cast<ClothingType>(9), nullptr), nullptr);
}

TEST_F(Catalogues, GivingEverythingRaisesTheNewItemCountersAndUnlocksTheSubcategories) {
    eng::GameObject* hubObject = eng::GameObject::Create("Hub");
    auto* hub = hubObject->AddComponent<ItemDatabaseManager>();
    clothingDb->CheatGiveAll(true);
    accessoryDb->CheatGiveAll(true);
    hairDb->CheatGiveAll(true);
    // The catalogues are handled through their base class, and each refresh runs to its end before
    // the next starts. The flags and counters below are read after all three are done.
    for (BaseDatabaseManager* catalogue : std::vector<BaseDatabaseManager*>{clothingDb, accessoryDb, hairDb}) {
        const eng::RoutineHandle refresh = catalogue->StartRoutine(catalogue->RefreshRecentlyUnlocked());
        ASSERT_TRUE(engine->StepUntil([&refresh] { return refresh.Done(); }, 10));
    }
    EXPECT_TRUE(clothingDb->HasNewFull() && clothingDb->HasNewTop() && clothingDb->HasNewGloves());
    EXPECT_EQ(clothingDb->NewTopCount, 2);
    EXPECT_TRUE(accessoryDb->HasNewHat() && accessoryDb->HasNewTail());
    // There are no back accessories, so even giving everything raises no mark for them.
    EXPECT_FALSE(accessoryDb->HasNewBack());
    EXPECT_TRUE(hairDb->HasNewHair() && hairDb->HasNewHairColor());
    // Each record given counts once, hair colours included, although colours do not count as items
    // left to purchase in the test above.
    const int records = clothingDb->TotalClothingCount() + accessoryDb->TotalAccessoryCount() +
                        static_cast<int>(hairDb->Hairs().size() + hairDb->HairColors().size());
    EXPECT_EQ(hub->GlobalDressUpNewItemCounter(), records);
    EXPECT_EQ(clothingDb->CheckForLockedSubcategories(), 0);
    EXPECT_EQ(accessoryDb->CheckForNewUnlockedSubcategories(), 1);

    clothingDb->CheatResetAll();
    EXPECT_FALSE(Cloth("TopA")->ExistsInInventory());
    // The reset takes the subcategory unlocks back as well as the items.
    EXPECT_FALSE(clothingDb->IsSubcategoryUnlocked(ClothingType::Top));
}

TEST_F(Catalogues, SubcategoriesAreTheUnlockItemsNamedAfterTheirType) {
    EXPECT_EQ(accessoryDb->GetSubcategoryItemData(AccessoryType::LowerFace)->DataName(), "LowerFace");
    EXPECT_EQ(accessoryDb->GetSubcategoryItemData(AccessoryType::None), nullptr);
    // Unlocking also sets the recently unlocked mark, which is read before the lock is put back.
    accessoryDb->UnlockSubcategory(AccessoryType::Helmet);
    EXPECT_TRUE(accessoryDb->IsSubcategoryUnlocked(AccessoryType::Helmet));
    EXPECT_TRUE(accessoryDb->GetSubcategoryRecentlyUnlocked(AccessoryType::Helmet));
    accessoryDb->LockSubcategory(AccessoryType::Helmet);
    EXPECT_FALSE(accessoryDb->IsSubcategoryUnlocked(AccessoryType::Helmet));
    EXPECT_EQ(accessoryDb->GetLevelForSubcategoryToUnlock(AccessoryType::None), 0);
    accessoryDb->UnlockAllSubcategories();
    EXPECT_EQ(accessoryDb->CheckForLockedSubcategories(), 0);
}

// A store that sells every item and answers purchases as told.
class Boutique : public ItemStore {
public:
    struct Product : ItemProduct {
        bool UsesDefaultCurrency() const override { return true; }
    };
    // The same product is returned whatever the name, so every record finds itself on sale.
    const ItemProduct* FindProductByName(std::string_view) const override { return &product; }
    std::vector<double> ChargedPrices(const ItemProduct&, const eng::DateTime&) const override { return {10.0}; }
    bool BuyProduct(const ItemProduct&, int) override {
        // Counted before the answer is given, so refused purchases are in the total too.
        ++purchases;
        return succeeds;
    }
    Product product;
    bool succeeds = true;
    int purchases = 0;
};

TEST_F(Catalogues, ABoughtWearableReportsTheBoutiqueTaskOnceAndAFailureOrAColourNothing) {
    int reports = 0;
    // The callback only counts, so the test sees how often a report is sent and not which item
    // caused it.
    BoutiquePurchaseReport::Register([&reports] { ++reports; });
    Boutique store;
    EXPECT_TRUE(Cloth("TopA")->TryBuyingItemFromStore(&store));
    EXPECT_TRUE(Accessory("EarsA")->TryBuyingItemFromStore(&store));
    EXPECT_TRUE(Hair("HairA")->TryBuyingItemFromStore(&store));
    EXPECT_EQ(reports, 3);
    // The purchase itself succeeds, so the unchanged count comes from the kind of item and not
    // from a failed sale.
    EXPECT_TRUE(Color("ColorA")->TryBuyingItemFromStore(&store));
    EXPECT_EQ(reports, 3) << "a hair colour is no boutique purchase";
    store.succeeds = false;
    EXPECT_FALSE(Cloth("TopB")->TryBuyingItemFromStore(&store));
    EXPECT_EQ(reports, 3);
    // Four sales and one refusal reached the store, against three reports. The refused TopB was
    // therefore tried and turned down, not stopped before the store was asked.
    EXPECT_EQ(store.purchases, 5);
}

TEST(WearableRecords, BodyPaintLayersFollowTheType) {
    // Types that share a layer paint over the same texture slot: Full and Bottom on 1, Top and
    // Shoes on 2, Gloves and Socks on 0. None gives -1, which is not a layer and must not be used
    // as an index.
    const std::pair<ClothingType, int> table[] = {{ClothingType::Full, 1},   {ClothingType::Top, 2},   {ClothingType::Bottom, 1},
                                                  {ClothingType::Gloves, 0}, {ClothingType::Shoes, 2}, {ClothingType::Socks, 0},
                                                  {ClothingType::None, -1}};
    for (const auto& [type, layer] : table) {
        // A new record with nothing but its type set shows that the layer depends on the type
        // alone.
        ClothingData record;
        record.type = type;
        EXPECT_EQ(record.GetBodyPaintPriority(), layer) << static_cast<int>(type);
    }
}

}  // namespace
}  // namespace bm::test
