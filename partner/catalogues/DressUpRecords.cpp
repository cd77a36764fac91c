#include "partner/catalogues/DressUpRecords.h"

namespace bm {

bool RegisterDressUpRecordTypes() {
    using eng::DataAssetTypes;
    DataAssetTypes::Register<ClothingData>("ClothingData");
    DataAssetTypes::Register<AccessoryData>("AccessoryData");
    DataAssetTypes::Register<HairData>("HairData");
    DataAssetTypes::Register<HairColorData>("HairColorData");
    DataAssetTypes::Register<EyesData>("EyesData");
    DataAssetTypes::Register<PupilData>("PupilData");
    DataAssetTypes::Register<EyebrowsData>("EyebrowsData");
    DataAssetTypes::Register<MouthData>("MouthData");
    DataAssetTypes::Register<EyesMakeupData>("EyesMakeupData");
    DataAssetTypes::Register<MouthMakeupData>("MouthMakeupData");
    DataAssetTypes::Register<FaceMakeupData>("FaceMakeupData");
    DataAssetTypes::Register<SkinColorData>("SkinColorData");
    DataAssetTypes::Register<SkinDecorationData>("SkinDecorationData");
    DataAssetTypes::Register<DressUpBundleData>("DressUpBundleData");
    return true;
}

}  // namespace bm
