#pragma once
#include "platform/core/RecordJson.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// The activity records, as far as their catalogues load them. Each names its type in the data.
class FoodIngredientData : public SellablePartnerItemData {};
ENG_RECORD(FoodIngredientData, BM_SELLABLE_ITEM_FIELDS);

class FoodCreationData : public SellablePartnerItemData {};
ENG_RECORD(FoodCreationData, BM_SELLABLE_ITEM_FIELDS);

class GardeningPlantData : public SellablePartnerItemData {};
ENG_RECORD(GardeningPlantData, BM_SELLABLE_ITEM_FIELDS);

// A photo-booth stage, pose, expression or item.
class PhotoboothTLData : public SellablePartnerItemData {};
ENG_RECORD(PhotoboothTLData, BM_SELLABLE_ITEM_FIELDS);

bool RegisterActivityRecordTypes();
inline const bool activityRecordTypesRegistered = RegisterActivityRecordTypes();

}  // namespace bm
