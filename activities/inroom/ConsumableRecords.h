#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/LazyTemplate.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// An ownable item that an in-room activity hands out one unit at a time, with the object template
// that shows it in the room.
class OldConsumableData : public SellablePartnerItemData {
public:
    std::string instaceablePrefabResourcePath;
    int32_t statIncreaseAmount = 0;   // must not be negative

    int32_t StatIncreaseAmount() const { return statIncreaseAmount; }
    // Loaded on first use and kept; a failed load is tried again next time.
    std::shared_ptr<const eng::Template> InstanceablePrefab();

    bool IsAnythingMissing() override;
    void UnloadRuntimeCacheProperties() override;

private:
    eng::LazyTemplate runtimeCacheInstanceablePrefab;
};
ENG_RECORD(OldConsumableData, BM_SELLABLE_ITEM_FIELDS, instaceablePrefabResourcePath, statIncreaseAmount);

// A food the partner eats in its room.
class FoodConsumableData : public OldConsumableData {};
ENG_RECORD(FoodConsumableData, BM_SELLABLE_ITEM_FIELDS, instaceablePrefabResourcePath, statIncreaseAmount);

// A seed planted on a dirt patch of the room.
class SeedConsumableData : public OldConsumableData {};
ENG_RECORD(SeedConsumableData, BM_SELLABLE_ITEM_FIELDS, instaceablePrefabResourcePath, statIncreaseAmount);

// A plant that grows from a seed on a dirt patch, with how long it takes to bloom.
class PlantData : public SellablePartnerItemData {
public:
    std::string instaceablePrefabResourcePath;
    float bloomingTimeInDays = 0.f;
    float bloomingTimeInHours = 0.f;
    float bloomingTimeInMinutes = 0.f;
    float bloomingTimeInSeconds = 0.f;

    std::shared_ptr<const eng::Template> InstanceablePrefab();
    bool IsAnythingMissing() override;
    void UnloadRuntimeCacheProperties() override;
    // The game time now plus the blooming time.
    virtual eng::DateTime GenerateBloomingDate();

private:
    eng::LazyTemplate runtimeCacheInstanceablePrefab;
};
ENG_RECORD(PlantData, BM_SELLABLE_ITEM_FIELDS, instaceablePrefabResourcePath, bloomingTimeInDays, bloomingTimeInHours,
           bloomingTimeInMinutes, bloomingTimeInSeconds);

// One plant on a patch, as the planted list keeps it.
struct PlantIdentity {
    std::string plantUniqueId;
    std::string plantName;
    int32_t dirtyPatchIndex = 0;
};
ENG_RECORD(PlantIdentity, plantUniqueId, plantName, dirtyPatchIndex);

// The plants standing on the room's patches.
struct GardeningSaveData {
    std::string version = "1.1";
    std::vector<PlantIdentity> plants;
};
ENG_RECORD(GardeningSaveData, version, plants);

bool RegisterConsumableRecordTypes();
inline const bool consumableRecordTypesRegistered = RegisterConsumableRecordTypes();

}  // namespace bm
