/*
 * Gives the activity records their lazily loaded assets and makes their types known to the data
 * loader. The ingredient, creation and plant records each own a template holder and go through one
 * shared helper; the photo-booth records cache a selected-look texture instead. In both cases the
 * first request loads, later ones reuse what is held, and the unload override lets it go after the
 * base class has dropped its own caches.
 */
#include "activities/catalogues/ActivityRecords.h"

#include "platform/engine/TextureResources.h"

namespace bm {

std::shared_ptr<const eng::Template> PrefabAt(eng::LazyTemplate& holder, const std::string& path) {
    // A record's path is filled in after its holder is built, so the first request sees a
    // differing path and makes a new holder; later requests with the same path keep the loaded
    // template.
    if (holder.Path() != path) holder = eng::LazyTemplate(path);
    return holder.Get();
}

std::shared_ptr<const eng::Template> FoodIngredientData::InstanceablePrefab() { return PrefabAt(prefab, instaceablePrefabResourcePath); }

void FoodIngredientData::UnloadRuntimeCacheProperties() {
    SellablePartnerItemData::UnloadRuntimeCacheProperties();
    prefab.Release();
}

std::shared_ptr<const eng::Template> FoodCreationData::InstanceablePrefab() { return PrefabAt(prefab, instaceablePrefabResourcePath); }

void FoodCreationData::UnloadRuntimeCacheProperties() {
    SellablePartnerItemData::UnloadRuntimeCacheProperties();
    prefab.Release();
}

std::shared_ptr<const eng::Template> GardeningPlantData::InstanceablePrefab() { return PrefabAt(prefab, instaceablePrefabResourcePath); }

void GardeningPlantData::UnloadRuntimeCacheProperties() {
    SellablePartnerItemData::UnloadRuntimeCacheProperties();
    prefab.Release();
}

std::shared_ptr<const eng::Texture> PhotoboothTLData::ThumbnailSelected() {
    if (!thumbnailSelected) thumbnailSelected = eng::TextureResources::Load(thumbnailSelectedResourcePath);
    return thumbnailSelected;
}

void PhotoboothTLData::UnloadRuntimeCacheProperties() {
    SellablePartnerItemData::UnloadRuntimeCacheProperties();
    // Unload runs only after a load that gave a texture, and this record's own reference is
    // dropped first.
    if (!thumbnailSelected) return;
    thumbnailSelected.reset();
    eng::TextureResources::Unload(thumbnailSelectedResourcePath);
}

// Runs during static initialisation through the header's inline constant; the returned true only
// gives that constant a value. A new record type needs its own line here.
bool RegisterActivityRecordTypes() {
    eng::DataAssetTypes::Register<FoodIngredientData>("FoodIngredientData");
    eng::DataAssetTypes::Register<FoodCreationData>("FoodCreationData");
    eng::DataAssetTypes::Register<GardeningPlantData>("GardeningPlantData");
    eng::DataAssetTypes::Register<PhotoboothTLData>("PhotoboothTLData");
    eng::DataAssetTypes::Register<PhotoboothStageData>("PhotoboothStageData");
    eng::DataAssetTypes::Register<PhotoboothTLPoseData>("PhotoboothTLPoseData");
    eng::DataAssetTypes::Register<PhotoboothTLExpressionData>("PhotoboothTLExpressionData");
    return true;
}

}  // namespace bm
