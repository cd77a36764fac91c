/*
 * Tests the clothing and dress-up bundle catalogues on a small inventory world written as JSON
 * before the engine is made. Subcategory unlocks go through inventory items, so those tests need
 * no catalogue load; the last test runs the load routines and follows a bundle's paths to the
 * clothing records. The level table is registered statically and is cleared after each test.
 */
#include <gtest/gtest.h>

#include "partner/catalogues/DressUpCatalogues.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/inventory/InventoryTestSupport.h"

namespace bm::test {
namespace {

// Pads to two digits so that the last group keeps its twelve: 7 gives an ending of 000000000207.
// Valid for 0 to 99.
std::string GuidOf(int i) { return "5a0d5e00-0000-4000-8000-0000000002" + std::string(i < 10 ? "0" : "") + std::to_string(i); }

// Clothing subcategory unlock items (Full .. Socks, in order), two clothing records and a bundle.
class DressUp : public InventoryWorld {
protected:
    void SetUp() override {
        InventoryWorld::SetUp();
        nlohmann::json definitions = nlohmann::json::array();
        nlohmann::json unlocks = nlohmann::json::array();
        nlohmann::json clothes = nlohmann::json::array();
        // Ids 4800 to 4805 belong to the six unlock items and 4806 and 4807 to the two tops. Each
        // item shares its index with its definition through GuidOf.
        for (int i = 0; i < 8; ++i) definitions.push_back(StoredDefinition(GuidOf(i), 4800 + i));
        for (int i = 0; i < 6; ++i) {
            // The order must match the numbers of ClothingType, since the tests find a
            // subcategory's item by that index: Bottom is 2 and its item is "unlock-2".
            const char* names[] = {"Full", "Top", "Bottom", "Gloves", "Shoes", "Socks"};
            nlohmann::json item = Item(4800 + i, "unlock-" + std::to_string(i), names[i], GuidOf(i));
            item["$type"] = "TuftlingInventoryItemData";
            unlocks.push_back(item);
        }
        for (int i = 6; i < 8; ++i) {
            nlohmann::json item = Item(4800 + i, "top-" + std::to_string(i), "Top" + std::to_string(i), GuidOf(i));
            item["$type"] = "TuftlingInventoryItemData";
            clothes.push_back(item);
        }
        WriteDefinitions(definitions);
        WriteDatabase({{{"id", 48}, {"dataName", "UnlockableClothingSubcategories"}, {"items", unlocks}},
                       {{"id", 23}, {"dataName", "TopClothing"}, {"items", clothes}}});
        const std::string folder = "ScriptableObjectsRuntime/CharacterCustomization/";
        // inventoryData names the item by its unique id, so "top-6" must match the one written
        // above; type 1 is ClothingType::Top.
        WriteData(folder + "Clothing/Top/Top6", {{"$type", "ClothingData"}, {"uniqueID", "c6"}, {"inventoryData", "top-6"}, {"type", 1}});
        WriteData(folder + "Clothing/Top/Top7", {{"$type", "ClothingData"}, {"uniqueID", "c7"}, {"inventoryData", "top-7"}, {"type", 1}});
        // The bundle refers to its clothes by path, so these must be the same paths as the two
        // records above.
        WriteData(folder + "DressUpBundles/Summer",
                  {{"$type", "DressUpBundleData"}, {"uniqueID", "b1"},
                   {"bundleItems", {folder + "Clothing/Top/Top6", folder + "Clothing/Top/Top7"}}});
        engine = std::make_unique<eng::Engine>();
        root = eng::GameObject::Create("Catalogues");
    }
    void TearDown() override {
        engine.reset();
        // The table is static, and a function left registered would break the check that levels
        // are 0 without one.
        SubcategoryUnlockLevels::Register(nullptr);
        InventoryWorld::TearDown();
    }
    // Steps the engine until the load routine is done. A failed assertion here leaves only this
    // helper, and the calling test goes on.
    void Load(BaseDatabaseManager* catalogue) {
        const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 10));
    }

    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* root = nullptr;
};

TEST_F(DressUp, SubcategoriesUnlockThroughTheirInventoryItemsInOrder) {
    auto* clothing = root->AddComponent<ClothingDatabaseManager>();
    EXPECT_FALSE(clothing->IsSubcategoryUnlocked(ClothingType::Bottom));
    // The result is 1 with six unlock items in the world, so it reads as a yes or no, not as a
    // count.
    EXPECT_EQ(clothing->CheckForLockedSubcategories(), 1);
    EXPECT_EQ(clothing->CheckForNewUnlockedSubcategories(), 0);

    clothing->UnlockSubcategory(ClothingType::Bottom);
    EXPECT_TRUE(clothing->IsSubcategoryUnlocked(ClothingType::Bottom));
    EXPECT_EQ(InventoryDatabase::GetItemByUniqueID("unlock-2")->GetAmount(), 1);
    EXPECT_TRUE(InventoryDatabase::GetItemByUniqueID("unlock-2")->GetIsRecentlyUnlock());
    EXPECT_EQ(clothing->CheckForNewUnlockedSubcategories(), 1);

    // Runs from Full to Socks and so unlocks Bottom a second time, which must do no harm.
    for (int s = 0; s <= 5; ++s) clothing->UnlockSubcategory(static_cast<ClothingType>(s));
    EXPECT_EQ(clothing->CheckForLockedSubcategories(), 0);
    EXPECT_FALSE(clothing->IsSubcategoryUnlocked(ClothingType::None));
}

TEST_F(DressUp, LevelOfASubcategoryComesFromTheRegisteredLevelTableElseZero) {
    auto* clothing = root->AddComponent<ClothingDatabaseManager>();
    EXPECT_EQ(clothing->GetLevelForSubcategoryToUnlock(ClothingType::Shoes), 0);
    // Shoes is index 4, so its item has id 4804 and the level is 4804 - 4800 + 2 = 6. None and 6,
    // one past Socks, have no item and stay at 0 even with a table registered.
    SubcategoryUnlockLevels::Register([](const InventoryItemData& item) { return item.ID() - 4800 + 2; });
    EXPECT_EQ(clothing->GetLevelForSubcategoryToUnlock(ClothingType::Shoes), 6);
    EXPECT_EQ(clothing->GetLevelForSubcategoryToUnlock(ClothingType::None), 0);
    EXPECT_EQ(clothing->GetLevelForSubcategoryToUnlock(static_cast<ClothingType>(6)), 0) << "beyond Socks";
}

TEST_F(DressUp, CataloguesLoadTheirKindsAndBundlesReachTheirItemsByPath) {
    auto* clothing = root->AddComponent<ClothingDatabaseManager>();
    auto* bundles = root->AddComponent<DressUpBundlesDatabaseManager>();
    Load(clothing);
    Load(bundles);
    ASSERT_EQ(clothing->Tops().size(), 2u);
    EXPECT_EQ(clothing->Tops()[0]->Type(), ClothingType::Top);
    EXPECT_EQ(clothing->Tops()[0]->name, "Top6");
    ASSERT_EQ(bundles->DressUpBundlesList().size(), 1u);
    const auto& items = bundles->DressUpBundlesList()[0]->bundleItems;
    ASSERT_EQ(items.size(), 2u);
    // Compares pointers, not contents: the path must lead to the record the clothing catalogue
    // already holds, not to a second copy.
    EXPECT_EQ(items[1].Get().get(), clothing->Tops()[1].get()) << "the catalogue's own record";
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace bm::test
