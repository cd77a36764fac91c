#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AssetRef.h"
#include "shell/databases/DressUpSubcategories.h"
#include "partner/wearables/WearableRecords.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// The dress-up item records, as far as their catalogues load them. Each names its type in the data.

// A bundle of dress-up items; the bundle itself is an ownable record too.
class BundleData : public SellablePartnerItemData {
public:
    std::vector<eng::AssetRef<SellablePartnerItemData>> items;   // resource paths of the bundled records
};
class DressUpBundleData : public BundleData {};
ENG_RECORD(DressUpBundleData, BM_SELLABLE_ITEM_FIELDS, items);

// Registers the record types above by their names (each once).
bool RegisterDressUpRecordTypes();
inline const bool dressUpRecordTypesRegistered = RegisterDressUpRecordTypes();

}  // namespace bm
