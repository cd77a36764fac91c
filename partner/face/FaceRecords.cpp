/*
 * Loads the textures of face records on demand, releases them again, and registers the record
 * classes by name. A getter fills its cache when it finds it empty, and each unload override calls
 * its parent before clearing its own cache, so the next request loads afresh.
 */
#include "partner/face/FaceRecords.h"

#include "platform/engine/DataAsset.h"
#include "platform/engine/TextureResources.h"
#include "platform/engine/TextureStrip.h"

namespace bm {

const TextureList& TiledFaceItemData::Strip(TextureList& cache, const std::vector<std::string>& paths) {
    if (cache.empty()) cache = eng::LoadTextureStrip(paths);
    // Refers to the record's own cache: an unload empties the list under a caller that kept the
    // reference, while textures copied out as shared pointers stay alive.
    return cache;
}

std::shared_ptr<const eng::Texture> TiledFaceItemData::TileTextureAt(const TextureList& strip, int index) {
    // A strip may hold fewer textures than its enum has names, so the index can lie past the end;
    // TextureAt decides what comes back then.
    return eng::TextureAt(strip, index);
}

const TextureList& TiledFaceItemData::TileTextures() { return Strip(runtimeCacheTileTextures, tileTexturesPath); }

void TiledFaceItemData::UnloadRuntimeCacheProperties() {
    SellablePartnerItemData::UnloadRuntimeCacheProperties();
    runtimeCacheTileTextures.clear();
}

void EyebrowsData::UnloadRuntimeCacheProperties() {
    // Without this call the tile strip would stay loaded and just the masks would go.
    TiledFaceItemData::UnloadRuntimeCacheProperties();
    runtimeCacheTileMaskTextures.clear();
}

std::shared_ptr<const eng::Texture> SingleTextureItemData::Texture() {
    // A load that yields null is not remembered, so the next call tries again.
    if (!runtimeCacheTexture) runtimeCacheTexture = eng::TextureResources::Load(textureResourcePath);
    return runtimeCacheTexture;
}

void SingleTextureItemData::UnloadRuntimeCacheProperties() {
    SellablePartnerItemData::UnloadRuntimeCacheProperties();
    runtimeCacheTexture.reset();
}

bool RegisterFaceRecordTypes() {
    using eng::DataAssetTypes;
    // The quoted name is independent of the C++ class name; after renaming a class, keep the text
    // as long as data still uses it.
    DataAssetTypes::Register<EyesData>("EyesData");
    DataAssetTypes::Register<PupilData>("PupilData");
    DataAssetTypes::Register<EyebrowsData>("EyebrowsData");
    DataAssetTypes::Register<MouthData>("MouthData");
    DataAssetTypes::Register<EyesMakeupData>("EyesMakeupData");
    DataAssetTypes::Register<MouthMakeupData>("MouthMakeupData");
    DataAssetTypes::Register<FaceMakeupData>("FaceMakeupData");
    // The fixed result exists so that the call can initialise a variable in the header.
    return true;
}

}  // namespace bm
