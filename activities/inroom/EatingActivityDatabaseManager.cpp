/*
 * Keeps the list of foods that the feeding offers and answers lookups and random picks from it.
 * LoadDataEnumerator refills the list from one asset folder, and the feeding's loading routine
 * waits for it before making any pools. Lookups, picks and the cheats work on whatever the list
 * holds at that moment, and a search that finds nothing answers null.
 */
#include "activities/inroom/EatingActivityDatabaseManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/DataAssets.h"
#include "shell/databases/MissingRecords.h"

namespace bm {
namespace {

// Skips null entries, so the condition can use its food without a check. If two foods match, the
// one earlier in the list wins.
template <class Matches>
std::shared_ptr<FoodConsumableData> FirstFood(const EatingActivityDatabaseManager::FoodList& foods, Matches matches) {
    const auto it = std::find_if(foods.begin(), foods.end(), [&](const auto& food) { return food && matches(*food); });
    return it != foods.end() ? *it : nullptr;
}

}  // namespace

eng::Routine EatingActivityDatabaseManager::LoadDataEnumerator() {
    foodConsumableDatas.clear();
    foodConsumableDatas = eng::DataAssets::LoadAll<FoodConsumableData>(scriptablePath());
    // The folder is loaded whole: a food whose file is gone or of another kind is named here.
    ReportMissingRecordsOf({foodConsumableDatas.begin(), foodConsumableDatas.end()});
    co_await eng::NextFrame{};
}

eng::Routine EatingActivityDatabaseManager::RefreshRecentlyUnlocked() {
    eng::Log::Warning("The food catalogue keeps no recently unlocked counts");
    co_return;
}

// Adds one unit of each food per call, so running it twice gives two of each.
void EatingActivityDatabaseManager::CheatGiveAll(bool marksAsRecentlyUnlocked) {
    for (const auto& food : foodConsumableDatas)
        if (food) food->AddItemToInventory(1, marksAsRecentlyUnlocked);
}

void EatingActivityDatabaseManager::CheatResetAll() {
    for (const auto& food : foodConsumableDatas)
        if (food) food->ResetItemFromInventory();
}

std::shared_ptr<FoodConsumableData> EatingActivityDatabaseManager::GetRandomFoodData(const FoodList* foodToRemove) const {
    // With the premium check ignored, the second argument has no effect.
    return GetRandomFoodData(true, false, foodToRemove);
}

std::shared_ptr<FoodConsumableData> EatingActivityDatabaseManager::GetRandomFoodData(bool isPremium, const FoodList* foodToRemove) const {
    return GetRandomFoodData(false, isPremium, foodToRemove);
}

std::shared_ptr<FoodConsumableData> EatingActivityDatabaseManager::GetRandomFoodData(bool ignoresPremium, bool isPremium,
                                                                                    const FoodList* foodToRemove) const {
    FoodList candidates;
    for (const auto& food : foodConsumableDatas)
        if (food && (ignoresPremium || food->IsPremium() == isPremium)) candidates.push_back(food);
    // Foods are compared by pointer, so another record object with the same name is not removed.
    // Taking B from A, B and C leaves A and C, and an entry that is not a candidate changes
    // nothing.
    if (foodToRemove != nullptr)
        for (const auto& removed : *foodToRemove)
            if (const auto it = std::find(candidates.begin(), candidates.end(), removed); it != candidates.end()) candidates.erase(it);
    if (candidates.empty()) return nullptr;
    // Three candidates give a range from 0 to 3, with the upper end left out, so the index is 0, 1
    // or 2. An empty list has to return earlier, as it has no valid index.
    return candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::shared_ptr<FoodConsumableData> EatingActivityDatabaseManager::GetFoodConsumableDataByUniqueID(std::string_view id) const {
    return FirstFood(foodConsumableDatas, [id](const FoodConsumableData& food) { return food.UniqueID() == id; });
}

std::shared_ptr<FoodConsumableData> EatingActivityDatabaseManager::GetFoodConsumableDataByName(std::string_view name) const {
    return FirstFood(foodConsumableDatas, [name](const FoodConsumableData& food) { return food.name == name; });
}

std::shared_ptr<FoodConsumableData> EatingActivityDatabaseManager::GetFoodConsumableDataByInventoryUniqueID(std::string_view id) const {
    return FirstFood(foodConsumableDatas, [id](const FoodConsumableData& food) { return food.InventoryUniqueID() == id; });
}

}  // namespace bm
