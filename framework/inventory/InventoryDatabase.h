#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "framework/inventory/InventoryData.h"
#include "platform/core/Json.h"
#include "platform/engine/DataAsset.h"

namespace bm {

// Every inventory of the game, loaded once from "Inventory/InventoryDatabase". In the data each
// inventory lists its items in full; an item may name a derived item type in "$type".
// Lookups answer nothing (nullptr) while the record is missing. Main thread only.
class InventoryDatabase : public eng::DataAsset {
public:
    // The loaded record; when the load finds nothing it logs "<name> doesn't exist in <editor path>".
    static std::shared_ptr<InventoryDatabase> AssetInstance();

    // The list itself; empty while the record is missing.
    static const std::vector<std::shared_ptr<InventoryData>>& Inventories();
    static const std::vector<std::shared_ptr<InventoryData>>& GetAllInventories() { return Inventories(); }
    static std::vector<std::shared_ptr<InventoryItemData>> GetAllItems();

    static std::shared_ptr<InventoryData> GetInventoryByID(int id);
    static std::shared_ptr<InventoryData> GetInventoryByUniqueID(std::string_view id);
    static std::shared_ptr<InventoryData> GetInventoryByName(std::string_view name);

    static std::shared_ptr<InventoryItemData> GetItemByID(int id);
    static std::shared_ptr<InventoryItemData> GetItemByUniqueID(std::string_view uniqueID);
    // An item whose name equals `name`; else the first whose name contains it.
    static std::shared_ptr<InventoryItemData> GetItemByName(std::string_view name);
    static std::shared_ptr<InventoryItemData> GetItemBySMVariableID(std::string_view smVariableID);

    static void ResetForTests();   // forgets the loaded record

    std::vector<std::shared_ptr<InventoryData>> inventories;
};

void from_json(const eng::Json& json, InventoryDatabase& database);

}  // namespace bm
