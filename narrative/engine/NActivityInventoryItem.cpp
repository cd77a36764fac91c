/*
 * Resolves the item id named by a narrative rule to its inventory entry, and answers amount and
 * unlocked questions through it. ItemData does the lookup and caching for the other two methods,
 * which turn a missing entry into 0 or false.
 */
#include "narrative/engine/NActivityInventoryItem.h"

#include "framework/inventory/InventoryDatabase.h"
#include "framework/inventory/InventoryItemData.h"
#include "platform/core/Log.h"

namespace bm {

std::shared_ptr<InventoryItemData> NActivityInventoryItem::ItemData() const {
    // Only a found item is cached. While it is missing, each call looks it up again, though the
    // error is logged once per object. An empty id skips the lookup but is still logged.
    if (!item && !itemData.empty()) item = InventoryDatabase::GetItemByUniqueID(itemData);
    if (!item && !missingLogged) {
        missingLogged = true;
        eng::Log::Error("<color=red>A narrative rule names the inventory item \"" + itemData +
                        "\", which the inventory database does not hold; it counts as not owned</color>");
    }
    return item;
}

int32_t NActivityInventoryItem::Amount() const {
    const std::shared_ptr<InventoryItemData> entry = ItemData();
    return entry ? entry->GetAmount() : 0;
}

bool NActivityInventoryItem::IsUnlocked() const {
    const std::shared_ptr<InventoryItemData> entry = ItemData();
    return entry && entry->IsUnlocked();
}

}  // namespace bm
