#include "activities/catalogues/ActivityRecords.h"

namespace bm {

bool RegisterActivityRecordTypes() {
    eng::DataAssetTypes::Register<FoodIngredientData>("FoodIngredientData");
    eng::DataAssetTypes::Register<FoodCreationData>("FoodCreationData");
    eng::DataAssetTypes::Register<GardeningPlantData>("GardeningPlantData");
    eng::DataAssetTypes::Register<PhotoboothTLData>("PhotoboothTLData");
    return true;
}

}  // namespace bm
