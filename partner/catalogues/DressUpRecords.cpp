/*
 * Registers the five dress-up record classes under the type names that their data uses.
 */
#include "partner/catalogues/DressUpRecords.h"

namespace bm {

bool RegisterDressUpRecordTypes() {
    using eng::DataAssetTypes;
    DataAssetTypes::Register<ClothingData>("ClothingData");
    DataAssetTypes::Register<AccessoryData>("AccessoryData");
    DataAssetTypes::Register<HairData>("HairData");
    DataAssetTypes::Register<HairColorData>("HairColorData");
    DataAssetTypes::Register<DressUpBundleData>("DressUpBundleData");
    // Gives the header's inline constant a value to initialise from, which is what triggers the
    // registration.
    return true;
}

}  // namespace bm
