#include "rooms/decoration/DecorationRecords.h"

namespace bm {

bool RegisterDecorationRecordTypes() {
    eng::DataAssetTypes::Register<BackgroundData>("BackgroundData");
    eng::DataAssetTypes::Register<FloorData>("FloorData");
    eng::DataAssetTypes::Register<FurnitureData>("FurnitureData");
    return true;
}

}  // namespace bm
