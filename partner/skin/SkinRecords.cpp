/*
 * Loads a decoration's images on first request and keeps them until the runtime cache is unloaded.
 */
#include "partner/skin/SkinRecords.h"

#include "platform/engine/DataAsset.h"
#include "platform/engine/TextureResources.h"

namespace bm {

std::shared_ptr<const eng::Texture> SkinDecorationData::Texture() {
    // Only a loaded texture is remembered; after a null result the next call tries again.
    if (!runtimeCacheTexture) runtimeCacheTexture = eng::TextureResources::Load(textureResourcePath);
    return runtimeCacheTexture;
}

std::shared_ptr<const eng::Texture> SkinDecorationData::GradientSprite() {
    if (!runtimeCacheGradientSprite) runtimeCacheGradientSprite = eng::TextureResources::Load(thumbnailSpriteResourcePath);
    return runtimeCacheGradientSprite;
}

// Drops only this record's references, so a texture someone else still shares stays alive.
void SkinDecorationData::UnloadRuntimeCacheProperties() {
    SellablePartnerItemData::UnloadRuntimeCacheProperties();
    runtimeCacheTexture.reset();
    runtimeCacheGradientSprite.reset();
}

// Returns a value so that the header can call it from a variable's initialiser.
bool RegisterSkinRecordTypes() {
    eng::DataAssetTypes::Register<SkinColorData>("SkinColorData");
    eng::DataAssetTypes::Register<SkinDecorationData>("SkinDecorationData");
    return true;
}

}  // namespace bm
