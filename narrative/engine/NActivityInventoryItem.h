#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/RecordJson.h"

namespace bm {

class InventoryItemData;

// An inventory item that a narrative rule names. In the data `itemData` is the item's unique id; the
// item is looked up in the inventory database on first use and kept. An item that is not there
// counts as not owned (amount 0); it is logged once.
class NActivityInventoryItem {
public:
    virtual ~NActivityInventoryItem() = default;

    std::string itemData;

    std::shared_ptr<InventoryItemData> ItemData() const;
    int32_t Amount() const;     // the item's amount, 0 without the item
    bool IsUnlocked() const;    // the item's own unlocked test, false without the item

private:
    mutable std::shared_ptr<InventoryItemData> item;
    mutable bool missingLogged = false;
};
ENG_RECORD(NActivityInventoryItem, itemData);

// An item the activity uses up (read by its controller, not by the availability test).
class NActivityConsumableInventoryItem : public NActivityInventoryItem {
public:
    int32_t quantity = 0;
};
ENG_RECORD(NActivityConsumableInventoryItem, itemData, quantity);

// An item that must meet a condition on its amount.
class NActivityRequiredInventoryItem : public NActivityInventoryItem {
public:
    // `Default`: the item is unlocked; the others compare its amount with `quantity`.
    enum class Mode : int32_t { Default = 0, Equals = 1, GreaterThan = 2, SmallerThan = 3 };

    Mode mode = Mode::Default;
    int32_t quantity = 1;

    Mode ModeType() const { return mode; }
    int32_t Quantity() const { return quantity; }
};
ENG_RECORD(NActivityRequiredInventoryItem, itemData, mode, quantity);

}  // namespace bm
