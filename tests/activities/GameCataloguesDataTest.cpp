/*
 * Loads the shipped designer data into a fresh engine and checks that catalogues, inventory
 * definitions and stores agree with each other. The fixture clears the static databases, sets the
 * data root and steps the engine until the hub's load routine has finished, so each test starts
 * with filled lists. From there the tests join the sources by id: records to inventory items,
 * items to their persistent variables, store products to items. The log is captured from before
 * the load, so errors raised while loading count as well. Trading state is static and outside the
 * fixture, so the store tests reset it themselves at both ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "activities/catalogues/ActivityCatalogues.h"
#include "economy/trading/NStoreObject.h"
#include "economy/trading/TradingManager.h"
#include "economy/trading/TradingObject.h"
#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "platform/core/Log.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "rooms/decoration/RoomDecoratorDatabaseManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "tests/activities/GameCatalogueSet.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

// The game's own designer data: the inventory database, the catalogues and the stores, loaded as
// the start-up loads them, on a fresh save.
class GameCatalogues : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::ResetForTests();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        log = eng::LogCapture::Start();
        engine = std::make_unique<eng::Engine>();
        // The set is a short-lived holder of raw pointers. The components belong to the
        // "Databases" object inside the engine, so the copied pointers are valid until the engine
        // is reset.
        const test::GameCatalogueSet set(*eng::GameObject::Create("Databases"));
        hub = set.hub;
        bundles = set.bundles;
        skin = set.skin;
        clothing = set.clothing;
        face = set.face;
        accessories = set.accessories;
        hair = set.hair;
        room = set.room;
        cooking = set.cooking;
        gardening = set.gardening;
        photobooth = set.photobooth;
        // The routine advances as the engine is stepped. The bound of 100 turns a load that never
        // ends into a failure instead of a hang.
        const eng::RoutineHandle load = hub->StartRoutine(hub->LoadDatabaseEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 100));
        // Done does not tell how the routine ended, so the status is checked separately.
        ASSERT_EQ(load.Status(), eng::RoutineStatus::Finished);
    }
    void TearDown() override {
        // The engine and its components go before the static data they were filled from is reset.
        // The manager pointers below dangle from here on.
        engine.reset();
        log->Stop();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        SaveManager::ResetForTests();
    }

    // As a member it is in place before SetUp and goes after TearDown, so both SaveManager resets
    // happen within its scope.
    eng::test::SaveFolderScope folder{"bm-game-data"};
    std::shared_ptr<eng::LogCapture> log;
    std::unique_ptr<eng::Engine> engine;
    ItemDatabaseManager* hub = nullptr;
    DressUpBundlesDatabaseManager* bundles = nullptr;
    SkinDatabaseManager* skin = nullptr;
    ClothingDatabaseManager* clothing = nullptr;
    FaceDatabaseManager* face = nullptr;
    AccessoriesControllerDatabaseManager* accessories = nullptr;
    HairDatabaseManager* hair = nullptr;
    RoomDecoratorDatabaseManager* room = nullptr;
    CookingActivityDatabaseManager* cooking = nullptr;
    GardeningActivityDatabaseManager* gardening = nullptr;
    PhotoboothActivityDatabaseManager* photobooth = nullptr;
};

TEST_F(GameCatalogues, EveryCategoryHasRecordsAndEveryRecordItsInventoryEntry) {
    EXPECT_FALSE(bundles->DressUpBundlesList().empty());
    EXPECT_FALSE(skin->skinColorList.empty());
    // Counts are lower bounds, so designers can add entries without touching the test.
    EXPECT_GE(clothing->TotalClothingCount(), 6);
    EXPECT_FALSE(face->eyesDataList.empty());
    EXPECT_GE(accessories->TotalAccessoryCount(), 8);
    EXPECT_FALSE(hair->Hairs().empty());
    EXPECT_FALSE(hair->HairColors().empty());
    EXPECT_FALSE(room->backgrounds.empty());
    EXPECT_FALSE(room->floors.empty());
    EXPECT_GE(room->furniture.size(), 3u);
    EXPECT_FALSE(cooking->ingredientsDataList.empty());
    EXPECT_FALSE(cooking->creationsDataList.empty());
    EXPECT_FALSE(gardening->plantDataList.empty());
    EXPECT_FALSE(photobooth->StageDataList().empty());
    EXPECT_FALSE(photobooth->PoseDataList().empty());
    EXPECT_FALSE(photobooth->ExpressionDataList().empty());

    std::set<std::string> uniqueIds;
    // This loop has no expectation of its own. A record that logs an error while being reset is
    // noticed through the error count at the end of the test.
    for (BaseDatabaseManager* catalogue : {hub->Bundles(), hub->Skin(), hub->Clothing(), hub->Face(), hub->Accessory(),
                                           hub->Hair(), hub->RoomDecorator(), hub->CookingActivity(),
                                           hub->GardeningActivity(), hub->PhotoboothActivity()}) {
        catalogue->CheatResetAll();   // touches every record of the catalogue
    }
    for (const auto& background : room->backgrounds) {
        EXPECT_NE(background->Texture(), nullptr) << background->name;
        EXPECT_NE(background->GradientSprite(), nullptr) << background->name;
        // Two calls must give the same texture, so a repeated read does not hand out a new one.
        EXPECT_EQ(background->Texture(), background->Texture());
    }
    for (const auto& record : clothing->GetAllList()) EXPECT_NE(record->Thumbnail(), nullptr) << record->name;
    for (const auto& record : bundles->DressUpBundlesList()[0]->bundleItems) {
        // The bundle holds references that are resolved by Get, so each must resolve before the
        // arrow below may be used.
        ASSERT_NE(record.Get(), nullptr) << record.Path();
        EXPECT_FALSE(record->IsAnythingMissing()) << record.Path();
        // The insert reports false for an id already in the set, so an item listed twice in the
        // bundle fails here.
        EXPECT_TRUE(uniqueIds.insert(record->UniqueID()).second);
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0) << (log->Entries().empty() ? "" : log->Entries().front().text);
}

TEST_F(GameCatalogues, EveryItemHasItsStoredRecordDefinitionAndEveryInventoryItsKind) {
    // Declared outside the loops, so a number must be unique across all inventories and not merely
    // within its own.
    std::set<int> ids;
    for (const auto& inventory : InventoryDatabase::Inventories()) {
        EXPECT_EQ(inventory->Type().Name(), inventory->DataName());
        for (const auto& item : inventory->Items()) {
            EXPECT_TRUE(ids.insert(item->ID()).second) << item->DataName();
            EXPECT_NE(dynamic_cast<TuftlingInventoryItemData*>(item.get()), nullptr) << item->DataName();
            // The definition is found by GUID and then compared by name, which catches a GUID that
            // leads to some other variable.
            const VariableBase* definition = SaveManager::GetPersistentVariableBase(item->GetStoredDataSMVariableGUID());
            ASSERT_NE(definition, nullptr) << item->DataName();
            EXPECT_EQ(definition->FullPath(), "InventoryStoredData:" + item->GetStoredDataSMVariableName());
            EXPECT_EQ(definition->IdType(), PersistentTypeData::TypeData::String);
        }
    }
    // Without a lower bound the loops above would also pass on an empty database.
    EXPECT_GE(ids.size(), 40u);
    EXPECT_NE(InventoryDatabase::GetItemByName("Soft"), nullptr);
}

TEST_F(GameCatalogues, CountersAndSubcategoriesStartFromTheData) {
    EXPECT_EQ(hub->GlobalDressUpNewItemCounter(), 0);
    // The locked count comes from the data, while the counter of new unlocks starts at zero and
    // moves with the unlock below.
    EXPECT_EQ(hub->GetLockedsubcategories(), 2);
    EXPECT_EQ(hub->GetNewUnlockedSubcategoriesCount(), 0);
    hub->UnlockSubcategory(AccessoryType::Hat);
    // The unlock is made with an AccessoryType and asked back as a HeadStandType, so this also
    // checks that the hub matches the two enums.
    EXPECT_TRUE(hub->IsSubcategoryUnlocked(HeadStandType::HatAccessory));
    EXPECT_EQ(hub->GetNewUnlockedSubcategoriesCount(), 1);
}

TEST_F(GameCatalogues, StoreProductsNameItemsAndChargeWhatTheyShow) {
    // Drops trading state left by an earlier test, so the stores are built on the data this
    // fixture has loaded.
    TradingManager::ResetForTests();
    ASSERT_NE(TradingManager::tradingObject(), nullptr);
    EXPECT_EQ(TradingManager::storeNames(), (std::vector<std::string>{"ActivitiesStore", "DressUpStore", "FurnitureStore"}));
    // Far more than any price checked here, so a refused purchase cannot be put down to lack of
    // money.
    InventoryDatabase::GetItemByUniqueID("cur-soft")->SetAmount(100000);
    for (const auto& store : TradingManager::Stores()) {
        // An id in the store's list that finds no product makes the two sizes differ.
        EXPECT_EQ(store->GetAllProducts().size(), store->itemIds.size()) << store->storeName;
        for (const ProductObject* product : store->GetAllProducts())
            EXPECT_NE(product->GetInventoryItem(), nullptr) << product->itemGUID;
    }
    NStoreObject* dressUp = TradingManager::GetStore("DressUpStore");
    ASSERT_NE(dressUp, nullptr);
    const auto record = bundles->GetBundleByName("SummerBundle");
    ASSERT_NE(record, nullptr);
    // The price shown is kept and compared with the amount really taken: 250 * 0.8 = 200, which
    // leaves 99800 of the 100000.
    const int shown = record->GetPriceFromStore(dressUp);
    EXPECT_EQ(shown, 200) << "250 with the bundle's own 0.8";
    ASSERT_TRUE(record->TryBuyingItemFromStore(dressUp));
    EXPECT_EQ(InventoryDatabase::GetItemByUniqueID("cur-soft")->GetAmount(), 100000 - shown);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, ""), 0);
    TradingManager::ResetForTests();
}

TEST_F(GameCatalogues, EveryOwnableItemHasOneProductAndTheActivitiesTheirServices) {
    TradingManager::ResetForTests();
    const TradingObject* catalogue = TradingManager::tradingObject();
    ASSERT_NE(catalogue, nullptr);
    std::set<std::string> sold;
    for (const ProductObject& product : catalogue->Products) EXPECT_TRUE(sold.insert(product.itemGUID).second) << product.itemGUID;
    for (const auto& item : InventoryDatabase::GetAllItems()) {
        const std::string& id = item->UniqueID();
        // rfind with position 0 matches at the start alone, so this is a prefix test. "cur-soft"
        // gives 0 and must have no product, while "top-striped" gives npos for both prefixes and
        // must have exactly one.
        const bool ownable = id.rfind("cur-", 0) != 0 && id.rfind("unlock-", 0) != 0;
        EXPECT_EQ(sold.count(id), ownable ? 1u : 0u) << id;
    }
    NStoreObject* activities = TradingManager::GetStore("ActivitiesStore");
    ASSERT_NE(activities, nullptr);
    for (const char* service : {"Cooking", "Gardening", "Photobooth_Picture"}) {
        const ServiceObject* found = activities->GetServiceByName(service);
        ASSERT_NE(found, nullptr) << service;
        EXPECT_TRUE(activities->IsAvailable(*found, NTimeManager::CurrentTime())) << service;
    }
    // Three tickets before and one after means that one cooking service costs two.
    InventoryDatabase::GetItemByUniqueID("cur-ticket")->SetAmount(3);
    EXPECT_TRUE(activities->buyService(activities->GetServiceByName("Cooking"), 1));
    EXPECT_EQ(InventoryDatabase::GetItemByUniqueID("cur-ticket")->GetAmount(), 1);
    EXPECT_FALSE(TradingManager::GetStore("FurnitureStore")->GetAllProducts().empty());
    TradingManager::ResetForTests();
}

}  // namespace
}  // namespace bm
