/*
 * Loads every database item's saved record up front, skipping null entries, instead of on first
 * use.
 */
#include "framework/inventory/InventoryItemStoredDataInitializator.h"

#include "framework/inventory/InventoryDatabase.h"

namespace bm {

void InventoryItemStoredDataInitializator::Initialize() {
    for (const auto& item : InventoryDatabase::GetAllItems())
        if (item) item->InitializeStoredData();
}

}  // namespace bm
