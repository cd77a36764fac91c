#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "activities/inroom/ConsumableRecords.h"
#include "shell/databases/BaseDatabaseManager.h"

namespace bm {

// The foods of the in-room feeding, loaded from their resource folder.
class EatingActivityDatabaseManager : public BaseDatabaseManager {
public:
    using FoodList = std::vector<std::shared_ptr<FoodConsumableData>>;

    const FoodList& Foods() const { return foodConsumableDatas; }

    eng::Routine LoadDataEnumerator() override;
    // The feeding keeps no new-item counts.
    eng::Routine RefreshRecentlyUnlocked() override;
    void CheatGiveAll(bool marksAsRecentlyUnlocked) override;
    void CheatResetAll() override;

    // A food picked uniformly among the candidates; none when no candidate is left. Candidates are
    // every food, or with the premium filter only those whose premium flag is `isPremium`; each
    // entry of `foodToRemove` takes one matching candidate out.
    std::shared_ptr<FoodConsumableData> GetRandomFoodData(const FoodList* foodToRemove = nullptr) const;
    std::shared_ptr<FoodConsumableData> GetRandomFoodData(bool isPremium, const FoodList* foodToRemove) const;
    std::shared_ptr<FoodConsumableData> GetRandomFoodData(bool ignoresPremium, bool isPremium, const FoodList* foodToRemove) const;

    std::shared_ptr<FoodConsumableData> GetFoodConsumableDataByUniqueID(std::string_view id) const;
    std::shared_ptr<FoodConsumableData> GetFoodConsumableDataByName(std::string_view name) const;
    std::shared_ptr<FoodConsumableData> GetFoodConsumableDataByInventoryUniqueID(std::string_view id) const;

    FoodList foodConsumableDatas;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/Food"; }
};

}  // namespace bm
