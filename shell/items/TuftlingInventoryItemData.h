#pragma once
#include "framework/inventory/InventoryItemData.h"
#include "platform/engine/DataAsset.h"

namespace bm {

// The game's inventory entries: ordinary inventory items, named "TuftlingInventoryItemData" in the
// inventory data so that item records find theirs.
class TuftlingInventoryItemData : public InventoryItemData {
public:
    void SubscribeChange() {}
};

// Registers the game shell's record types by their names; every file that uses them does so at start,
// and the game's start-up calls it so that the inventory finds them before anything else is loaded.
bool RegisterShellRecordTypes();
inline const bool shellRecordTypesRegistered = RegisterShellRecordTypes();

}  // namespace bm
