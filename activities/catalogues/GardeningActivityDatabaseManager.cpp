/*
 * Answers two queries on the loaded plants, a random one of a seed colour and the owned ones, by
 * copying matches into a new list.
 */
#include "activities/catalogues/ActivityCatalogues.h"

#include "platform/core/Random.h"

namespace bm {

std::shared_ptr<GardeningPlantData> GardeningActivityDatabaseManager::GetRandomPlantData(GardeningSeed seed) const {
    std::vector<std::shared_ptr<GardeningPlantData>> ofSeed;
    for (const auto& plant : plantDataList)
        if (plant && plant->seed == seed) ofSeed.push_back(plant);
    if (ofSeed.empty()) return nullptr;
    // The list is not empty here; three plants need indexes 0 to 2, so Range must exclude its
    // upper bound.
    return ofSeed[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(ofSeed.size())))];
}

std::vector<std::shared_ptr<GardeningPlantData>> GardeningActivityDatabaseManager::GetUnlockedPlants() const {
    std::vector<std::shared_ptr<GardeningPlantData>> owned;
    for (const auto& plant : plantDataList)
        if (plant && plant->ExistsInInventory()) owned.push_back(plant);
    return owned;
}

}  // namespace bm
