/*
 * Checks the lookups of the inventory database against small JSON files that the tests write
 * themselves. The fixture writes two inventories with three items, and the first lookup of a test
 * loads them through the static database interface. A test that changes the file afterwards has to
 * drop the loaded state before it looks anything up. Further tests cover a database that is
 * absent, the resource paths and the table of inventory types.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/inventory/InventoryDatabase.h"
#include "framework/inventory/InventorySystemPaths.h"
#include "tests/framework/inventory/InventoryTestSupport.h"

namespace bm::test {
namespace {

// Written in lower case here, while the lookup test passes it in upper case.
constexpr const char* DeluxeGuid = "1b7f8e21-3c2d-4e4f-9a01-b2c3d4e5f601";

// Two inventories share type 23, so a type does not identify an inventory here. "Striped Top
// Deluxe" stands before "Striped Top" on purpose: a search that took the first name containing the
// text would return the wrong one.
class InventoryLookups : public InventoryWorld {
protected:
    void SetUp() override {
        // The base has to run first: it points the resources at the test's folder and drops what
        // an earlier test loaded.
        InventoryWorld::SetUp();
        WriteDefinitions(nlohmann::json::array());
        WriteDatabase({{{"id", 7}, {"uniqueID", "inv-tops"}, {"dataName", "TopClothing"}, {"inventoryType", 23},
                        {"items",
                         {Item(2300001, "top-1", "Striped Top Deluxe", DeluxeGuid),
                          Item(2300002, "top-2", "Plain Shirt", "")}}},
                       {{"id", 9}, {"uniqueID", "inv-more"}, {"dataName", "MoreTops"}, {"inventoryType", 23},
                        {"items", {Item(2300003, "top-3", "Striped Top", "")}}}});
    }
    // Turns a null result into "none", so a failed lookup shows as a readable mismatch rather than
    // a crash.
    static std::string NameOf(const std::shared_ptr<InventoryItemData>& item) { return item ? item->DataName() : "none"; }
};

// An exact match anywhere beats a partial one: "Striped Top" skips item 2300001, which contains
// it, and finds 2300003 in the second inventory. "Striped" equals no name, so the first item
// containing it is returned.
TEST_F(InventoryLookups, NameLookupPrefersAnExactMatchOverAnEarlierPartialOne) {
    EXPECT_EQ(NameOf(InventoryDatabase::GetItemByName("Striped Top")), "Striped Top");
    EXPECT_EQ(NameOf(InventoryDatabase::GetItemByName("Striped")), "Striped Top Deluxe") << "else the first containing it";
    EXPECT_EQ(NameOf(InventoryDatabase::GetItemByName("Deluxe")), "Striped Top Deluxe");
    EXPECT_EQ(NameOf(InventoryDatabase::GetItemByName("Hat")), "none");
}

// Unique IDs are compared as text, case included, whereas the stored-data id is compared as a
// GUID, so its letter case does not matter. Text that is no GUID gives null.
TEST_F(InventoryLookups, IdAndUniqueIdLookupsFindTheItemAcrossInventories) {
    EXPECT_EQ(NameOf(InventoryDatabase::GetItemByID(2300003)), "Striped Top");
    EXPECT_EQ(NameOf(InventoryDatabase::GetItemByUniqueID("top-2")), "Plain Shirt");
    EXPECT_EQ(NameOf(InventoryDatabase::GetItemByUniqueID("TOP-2")), "none");
    EXPECT_EQ(NameOf(InventoryDatabase::GetItemBySMVariableID("1B7F8E21-3C2D-4E4F-9A01-B2C3D4E5F601")),
              "Striped Top Deluxe");
    EXPECT_EQ(NameOf(InventoryDatabase::GetItemBySMVariableID("00000000-0000-0000-0000-000000000000")), "none")
        << "items without a stored-data id are not found by the empty GUID";
    EXPECT_EQ(NameOf(InventoryDatabase::GetItemBySMVariableID("not a guid")), "none");
}

// Unlike item names, inventory names have neither a partial nor a case-insensitive match.
TEST_F(InventoryLookups, InventoryLookupsAreExact) {
    ASSERT_NE(InventoryDatabase::GetInventoryByName("MoreTops"), nullptr);
    EXPECT_EQ(InventoryDatabase::GetInventoryByName("moretops"), nullptr);
    EXPECT_EQ(InventoryDatabase::GetInventoryByID(9)->UniqueID(), "inv-more");
    EXPECT_EQ(InventoryDatabase::GetInventoryByUniqueID("inv-tops")->ID(), 7);
    EXPECT_EQ(InventoryDatabase::GetInventoryByUniqueID("inv-tops")->Type(), InventoryType::TopClothing);
    EXPECT_EQ(InventoryDatabase::GetInventoryByUniqueID("inv-tops")->Type().Name(), "TopClothing");
}

TEST_F(InventoryLookups, AllItemsComeInventoryByInventoryWithTheirParent) {
    const auto items = InventoryDatabase::GetAllItems();
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item->ID());
    EXPECT_EQ(ids, (std::vector<int>{2300001, 2300002, 2300003}));
    EXPECT_EQ(items[2]->ParentInventory(), InventoryDatabase::GetInventoryByID(9).get());
    // The variable name is built from the item's id; the JSON holds just the GUID.
    EXPECT_EQ(items[0]->StoredData().StoredJsonSmVariableName(), "InventoryItemStoredData_2300001");
    // Item() writes no such key, so this is the value an item has by default.
    EXPECT_EQ(items[0]->MultiplyIDAtCreationBy(), 100000);
    // Two calls must give the same loaded asset and not two copies of it.
    EXPECT_EQ(InventoryDatabase::AssetInstance(), InventoryDatabase::AssetInstance());
}

TEST_F(InventoryLookups, ItemOfAnUnknownTypeIsLoggedAndLeftOut) {
    nlohmann::json odd = Item(2300004, "top-4", "Odd", "");
    // A type name that the loader cannot resolve costs this one item; its neighbour in the same
    // list still loads.
    odd["$type"] = "NoSuchItem";
    WriteDatabase({{{"id", 7}, {"dataName", "TopClothing"}, {"items", {odd, Item(2300005, "top-5", "Even", "")}}}});
    // The file has been replaced, so whatever was loaded from the earlier one must go, or the
    // lookup could answer with the old items.
    InventoryDatabase::ResetForTests();
    eng::DataAssets::UnloadAll();
    eng::Resources::UnloadAll();
    const auto items = InventoryDatabase::GetAllItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->DataName(), "Even");
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "\"NoSuchItem\""), 1);
}

// Uses the base fixture directly, so definitions exist but no database file does. Lookups answer
// null or an empty list and do not throw.
TEST_F(InventoryWorld, MissingDatabaseLogsWhereItShouldBeAndEveryLookupAnswersNothing) {
    WriteDefinitions(nlohmann::json::array());
    EXPECT_EQ(InventoryDatabase::AssetInstance(), nullptr);
    EXPECT_TRUE(InventoryDatabase::Inventories().empty());
    EXPECT_TRUE(InventoryDatabase::GetAllItems().empty());
    EXPECT_EQ(InventoryDatabase::GetItemByName("x"), nullptr);
    EXPECT_EQ(InventoryDatabase::GetItemByID(1), nullptr);
    EXPECT_EQ(InventoryDatabase::GetInventoryByName("x"), nullptr);
    // Every look-up tried the load again; the broken file is reported once.
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "\"Inventory/InventoryDatabase\""), 1);
}

// The path for loading from resources has neither the "Assets/Resources/" prefix nor the ".asset"
// extension; the project path has both.
TEST(InventorySystemPaths, DatabasePathsInResourcesAndInTheProject) {
    EXPECT_EQ(InventorySystemPaths::Database().AssetPathInResources(), "Inventory/InventoryDatabase");
    EXPECT_EQ(InventorySystemPaths::Database().AssetFullPath(), "Assets/Resources/Inventory/InventoryDatabase.asset");
}

struct TypeCase {
    int id;
    const char* name;
};
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }
class InventoryTypeNames : public ::testing::TestWithParam<TypeCase> {};
// Names are compared letter by letter, so the capital L in "FullCLothing" and the single s in
// "UnlockableAccesoriesSubcategories" are part of the expected values. Tidying the spelling on one
// side breaks the match.
TEST_P(InventoryTypeNames, IdsAndNamesAreTheDataSpellings) {
    const InventoryType* type = Enumeration::GetMemberByID<InventoryType>(GetParam().id);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Name(), GetParam().name);
}
INSTANTIATE_TEST_SUITE_P(Table, InventoryTypeNames,
                         ::testing::Values(TypeCase{0, "None"}, TypeCase{3, "Food"}, TypeCase{22, "FullCLothing"},
                                           TypeCase{42, "Currencies"}, TypeCase{49, "UnlockableAccesoriesSubcategories"},
                                           TypeCase{50, "DressUpBundles"}));

// Ids have gaps: 1 and 14 belong to no type, and there are 38 types although ids go up to at least
// 50. Code must not loop over ids as if they were dense. The plain TEST can share the name because
// the table's suite is registered as "Table/InventoryTypeNames".
TEST(InventoryTypeNames, IdsWithoutAValueFindNothing) {
    EXPECT_EQ(Enumeration::GetMemberByID<InventoryType>(1), nullptr);
    EXPECT_EQ(Enumeration::GetMemberByID<InventoryType>(14), nullptr);
    EXPECT_EQ(Enumeration::GetMerbersOf<InventoryType>().size(), 38u);
}

}  // namespace
}  // namespace bm::test
