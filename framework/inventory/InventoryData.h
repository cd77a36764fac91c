#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/inventory/InventoryItemData.h"
#include "framework/inventory/InventoryType.h"

namespace bm {

// One inventory: a designer-made group of items of one kind.
class InventoryData {
public:
    int32_t ID() const { return id; }
    const std::string& UniqueID() const { return uniqueID; }
    const std::string& DataName() const { return dataName; }
    const InventoryType& Type() const { return inventoryType; }
    const std::vector<std::shared_ptr<InventoryItemData>>& Items() const { return items; }

    int32_t id = 0;
    std::string uniqueID;
    std::string dataName;
    InventoryType inventoryType;   // id 0 and an empty name until set
    std::vector<std::shared_ptr<InventoryItemData>> items;
};

}  // namespace bm
