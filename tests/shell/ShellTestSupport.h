/*
 * Gives the shell tests an item record type, a store and a filled inventory to work on. ShellWorld
 * writes the stored definitions and the database during SetUp, and its Record helper then writes
 * and loads one record that points at an entry by unique id. FakeStore finds products by name,
 * reports their prices and notes purchases, so a test can fill it and inspect it directly.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/items/ItemStore.h"
#include "shell/items/SellablePartnerItemData.h"
#include "tests/framework/inventory/InventoryTestSupport.h"

namespace bm::test {

// An ownable record of the tests' own.
class TestItemData : public SellablePartnerItemData {};
ENG_RECORD(TestItemData, BM_SELLABLE_ITEM_FIELDS);
// The name must match the $type text that Record writes, or the file could not be loaded as this
// type. Being inline, the variable registers it once however many test files include this header.
inline const bool testItemDataRegistered = eng::DataAssetTypes::Register<TestItemData>("TestItemData");

// A store that sells products by item name at fixed prices and records the purchases asked of it.
class FakeStore : public ItemStore {
public:
    struct Product : ItemProduct {
        bool defaultCurrency = false;
        std::vector<double> prices;
        bool UsesDefaultCurrency() const override { return defaultCurrency; }
    };
    // The transparent comparison lets FindProductByName search with a string_view without building
    // a string. Map nodes do not move, so product pointers stay valid while others are added.
    std::map<std::string, Product, std::less<>> products;
    std::vector<std::string> bought;
    // The answer BuyProduct gives. A refused purchase is still noted in bought.
    bool accept = true;

    const ItemProduct* FindProductByName(std::string_view name) const override {
        const auto it = products.find(name);
        return it == products.end() ? nullptr : &it->second;
    }
    std::vector<double> ChargedPrices(const ItemProduct& product, const eng::DateTime&) const override {
        // Holds only for products that came from this store; another ItemProduct type would make
        // the cast invalid.
        return static_cast<const Product&>(product).prices;
    }
    bool BuyProduct(const ItemProduct& product, int quantity) override {
        // Finds the name by the product's address, so a copy of a product would leave no note.
        for (const auto& [name, p] : products)
            if (&p == &product) bought.push_back(name + " x" + std::to_string(quantity));
        return accept;
    }
};

// Ten inventory entries of the game's type with their stored-record definitions: ids 100..109,
// unique ids "e0".."e9", names "Entry0".."Entry9".
class ShellWorld : public InventoryWorld {
protected:
    // Pads to two digits so that the last group keeps its 12: entry 7 ends in 000000000107.
    static std::string GuidOf(int i) { return "7c0d5e00-0000-4000-8000-0000000001" + std::string(i < 10 ? "0" : "") + std::to_string(i); }

    void SetUp() override {
        InventoryWorld::SetUp();
        nlohmann::json definitions = nlohmann::json::array();
        nlohmann::json items = nlohmann::json::array();
        for (int i = 0; i < 10; ++i) {
            definitions.push_back(StoredDefinition(GuidOf(i), 100 + i));
            nlohmann::json item = Item(100 + i, "e" + std::to_string(i), "Entry" + std::to_string(i), GuidOf(i), 5);
            item["$type"] = "TuftlingInventoryItemData";
            items.push_back(item);
        }
        // SetUp runs on the finished object, so a derived fixture's override is the one called
        // here.
        for (const auto& extra : ExtraDefinitions()) definitions.push_back(extra);
        WriteDefinitions(definitions);
        WriteDatabase({{{"id", 1}, {"uniqueID", "inv"}, {"dataName", "Things"}, {"items", items}}});
    }
    virtual nlohmann::json ExtraDefinitions() const { return nlohmann::json::array(); }

    // A record file of `type` pointing at entry `entry` (-1: none).
    void WriteRecord(const std::string& path, const std::string& type, int entry, const std::string& uniqueID = "u") {
        nlohmann::json record = {{"$type", type}, {"uniqueID", uniqueID}};
        if (entry >= 0) record["inventoryData"] = "e" + std::to_string(entry);
        WriteData(path, record);
    }
    std::shared_ptr<TestItemData> Record(int entry, const std::string& uniqueID = "u") {
        // Entry and id both go into the path, so Record(3) uses Records/r3u and different pairs do
        // not overwrite each other.
        const std::string path = "Records/r" + std::to_string(entry) + uniqueID;
        WriteRecord(path, "TestItemData", entry, uniqueID);
        return eng::DataAssets::Load<TestItemData>(path);
    }
    static std::shared_ptr<InventoryItemData> Entry(int i) { return InventoryDatabase::GetItemByUniqueID("e" + std::to_string(i)); }
};

}  // namespace bm::test
