#include "shell/items/PartnerItemData.h"

#include "framework/inventory/InventoryDatabase.h"
#include "platform/core/Log.h"

namespace bm {

bool PartnerItemData::IsAnythingMissing() {
    if (!uniqueID.empty()) return false;
    eng::Log::Error("<color=red> MISSING UINIQUE ID: </color>" + name + "<color=#ADFF2F> [ASSIGN]</color>");
    return true;
}

void PartnerItemData::ThrowMissingInventoryDataMessage() const {
    // An item database that does not load is reported by its load, not again by each record it leaves
    // without an entry; a record really missing its entry is reported once, not on every look-up.
    if (!InventoryDatabase::AssetInstance()) return;
    eng::Log::ErrorOnce("missing inventory data: " + path + "\n" + name,
                        "<color=red> MISSING INVENTORY DATA: </color>" + name + "<color=#ADFF2F> [ASSIGN]</color>");
}

void PartnerItemData::ThrowMissingStoreDataMessage() const {
    eng::Log::Error("<color=red> MISSING STORE DATA: </color>" + name + "<color=#ADFF2F> [ADD TO STORE]</color>");
}

void PartnerItemData::ThrowMissingStoreMessage() const {
    eng::Log::Error("<color=red> NULL STORE: </color>" + name + "<color=#ADFF2F> [CHECK STORE SEND TO FUNCTION]</color>");
}

}  // namespace bm
