/*
 * Registers the two record types by name; the returned true lets a static initialiser make the
 * call.
 */
#include "shell/items/TuftlingInventoryItemData.h"

#include "shell/items/PartnerItemData.h"

namespace bm {

bool RegisterShellRecordTypes() {
    eng::DataAssetTypes::Register<TuftlingInventoryItemData>("TuftlingInventoryItemData");
    eng::DataAssetTypes::Register<PartnerItemData>("PartnerItemData");
    return true;
}

}  // namespace bm
