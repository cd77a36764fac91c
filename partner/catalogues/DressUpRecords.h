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

// The face and skin records share one form: an ownable record and nothing more, as yet.
#define BM_PLAIN_ITEM_RECORD(Type)                 \
    class Type : public SellablePartnerItemData {}; \
    ENG_RECORD(Type, BM_SELLABLE_ITEM_FIELDS)

BM_PLAIN_ITEM_RECORD(EyesData);
BM_PLAIN_ITEM_RECORD(PupilData);
BM_PLAIN_ITEM_RECORD(EyebrowsData);
BM_PLAIN_ITEM_RECORD(MouthData);
BM_PLAIN_ITEM_RECORD(EyesMakeupData);
BM_PLAIN_ITEM_RECORD(MouthMakeupData);
BM_PLAIN_ITEM_RECORD(FaceMakeupData);
BM_PLAIN_ITEM_RECORD(SkinColorData);
BM_PLAIN_ITEM_RECORD(SkinDecorationData);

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
