#include "rooms/decoration/DecorationRecords.h"

#include "platform/engine/TextureResources.h"

namespace bm {

std::shared_ptr<const eng::Texture> BackgroundData::Texture() {
    if (!texture) texture = eng::TextureResources::Load(textureResourcePath);
    return texture;
}

std::shared_ptr<const eng::Texture> BackgroundData::GradientSprite() {
    if (!gradientSprite) gradientSprite = eng::TextureResources::Load(gradientSpriteResourcePath);
    return gradientSprite;
}

bool RegisterDecorationRecordTypes() {
    eng::DataAssetTypes::Register<BackgroundData>("BackgroundData");
    eng::DataAssetTypes::Register<FloorData>("FloorData");
    eng::DataAssetTypes::Register<FurnitureData>("FurnitureData");
    return true;
}

}  // namespace bm
