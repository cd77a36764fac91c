#pragma once
#include <cstdint>
#include <memory>

#include "framework/inventory/InventoryItemData.h"

namespace bm {

// A requirement on an item, as designer data describes it; nothing here evaluates it.
class RequiredInventoryItem {
public:
    enum class Mode { Default = 0, Equals = 1, GreaterThan = 2, SmallerThan = 3 };

    RequiredInventoryItem() = default;
    explicit RequiredInventoryItem(std::shared_ptr<InventoryItemData> item) : itemData(std::move(item)) {}

    const std::shared_ptr<InventoryItemData>& ItemData() const { return itemData; }
    Mode ModeType() const { return mode; }
    int32_t Quantity() const { return quantity; }

    std::shared_ptr<InventoryItemData> itemData;
    Mode mode = Mode::Default;
    int32_t quantity = 1;
};

}  // namespace bm
