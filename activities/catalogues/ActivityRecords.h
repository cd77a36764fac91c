#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/RecordJson.h"
#include "platform/engine/AssetRef.h"
#include "platform/engine/LazyTemplate.h"
#include "platform/engine/Math.h"
#include "platform/engine/ValueJson.h"
#include "platform/engine/Texture.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// The activity records, as far as their catalogues load them. Each names its type in the data.

// A record's template by its path: the holder follows the path the record was read with.
std::shared_ptr<const eng::Template> PrefabAt(eng::LazyTemplate& holder, const std::string& path);

// An ingredient the player picks in the kitchen; its template is what stands on the table.
class FoodIngredientData : public SellablePartnerItemData {
public:
    std::string instaceablePrefabResourcePath;
    // Loaded on first use and kept until the runtime caches are let go.
    std::shared_ptr<const eng::Template> InstanceablePrefab();
    void UnloadRuntimeCacheProperties() override;

private:
    eng::LazyTemplate prefab;
};
ENG_RECORD(FoodIngredientData, BM_SELLABLE_ITEM_FIELDS, instaceablePrefabResourcePath);

// What two ingredients make (both may be the same one), with how the album's render camera frames it.
class FoodCreationData : public SellablePartnerItemData {
public:
    std::string instaceablePrefabResourcePath;
    eng::Vector3 cameraRendererOffset{0.f, 0.4499512f, -1.f};
    float cameraRendererSize = 0.33f;
    eng::AssetRef<FoodIngredientData> ingredientData1;
    eng::AssetRef<FoodIngredientData> ingredientData2;

    std::shared_ptr<const eng::Template> InstanceablePrefab();
    void UnloadRuntimeCacheProperties() override;

private:
    eng::LazyTemplate prefab;
};
ENG_RECORD(FoodCreationData, BM_SELLABLE_ITEM_FIELDS, instaceablePrefabResourcePath, cameraRendererOffset, cameraRendererSize,
           ingredientData1, ingredientData2);

// The seed colours of the garden's plot; None while the plot is empty.
enum class GardeningSeed : int { None = -1, Green = 0, Yellow = 1, Red = 2 };
// Descriptive only: nothing in the game reads it.
enum class GardeningPlantRarity : int { Common = 0, Rare = 1, Legendary = 2 };

// A plant the garden can grow from one seed colour, with how the album's render camera frames it.
// Its asset name is the key of its localised title.
class GardeningPlantData : public SellablePartnerItemData {
public:
    GardeningSeed seed = GardeningSeed::Green;
    GardeningPlantRarity rarity = GardeningPlantRarity::Common;
    std::string instaceablePrefabResourcePath;
    eng::Vector3 cameraRendererOffset{0.f, 0.62f, -1.f};
    float cameraRendererSize = 0.36f;

    std::shared_ptr<const eng::Template> InstanceablePrefab();
    void UnloadRuntimeCacheProperties() override;

private:
    eng::LazyTemplate prefab;
};
ENG_RECORD(GardeningPlantData, BM_SELLABLE_ITEM_FIELDS, seed, rarity, instaceablePrefabResourcePath, cameraRendererOffset,
           cameraRendererSize);

// A photo-booth record: what the player picks in the booth's grid, with the thumbnail of its
// selected look.
class PhotoboothTLData : public SellablePartnerItemData {
public:
    std::string thumbnailSelectedResourcePath;

    // Loaded from its resource path on first use and kept until unloaded.
    std::shared_ptr<const eng::Texture> ThumbnailSelected();
    void UnloadRuntimeCacheProperties() override;

private:
    std::shared_ptr<const eng::Texture> thumbnailSelected;
};
ENG_RECORD(PhotoboothTLData, BM_SELLABLE_ITEM_FIELDS, thumbnailSelectedResourcePath);

// A backdrop: its asset name is also the name of the stage's scene.
class PhotoboothStageData : public PhotoboothTLData {};
ENG_RECORD(PhotoboothStageData, BM_SELLABLE_ITEM_FIELDS, thumbnailSelectedResourcePath);

// A pose of the partner's body.
class PhotoboothTLPoseData : public PhotoboothTLData {
public:
    int32_t AnimationIndex() const { return animationIndex; }
    int32_t animationIndex = 0;
};
ENG_RECORD(PhotoboothTLPoseData, BM_SELLABLE_ITEM_FIELDS, thumbnailSelectedResourcePath, animationIndex);

// An expression of the partner's face.
class PhotoboothTLExpressionData : public PhotoboothTLData {
public:
    int32_t AnimationIndex() const { return animationIndex; }
    int32_t animationIndex = 0;
};
ENG_RECORD(PhotoboothTLExpressionData, BM_SELLABLE_ITEM_FIELDS, thumbnailSelectedResourcePath, animationIndex);

bool RegisterActivityRecordTypes();
inline const bool activityRecordTypesRegistered = RegisterActivityRecordTypes();

}  // namespace bm
