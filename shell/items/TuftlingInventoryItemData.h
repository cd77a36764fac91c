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

inline const bool tuftlingInventoryItemDataRegistered =
    eng::DataAssetTypes::Register<TuftlingInventoryItemData>("TuftlingInventoryItemData");

}  // namespace bm
