#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AssetRef.h"
#include "shell/databases/DressUpSubcategories.h"
#include "partner/wearables/DressUpBundleData.h"
#include "partner/wearables/WearableRecords.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// The dress-up item records, as far as their catalogues load them. Each names its type in the data.

// Registers the record types above by their names (each once).
bool RegisterDressUpRecordTypes();
inline const bool dressUpRecordTypesRegistered = RegisterDressUpRecordTypes();

}  // namespace bm
