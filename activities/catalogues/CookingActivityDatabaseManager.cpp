/*
 * Loads the kitchen's ingredients and creations, finds what a pair of ingredients makes and counts
 * the new entries. Loading must finish before lookups, because it also removes the creations whose
 * ingredients are not both in the loaded list. Lookups and pruning compare record pointers, not
 * names, so callers must pass the catalogue's own records.
 */
#include "activities/catalogues/ActivityCatalogues.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "partner/catalogues/CatalogueQueries.h"

namespace bm {

eng::Routine CookingActivityDatabaseManager::LoadDataEnumerator() {
    // The base load fills both lists; pruning before it ends would judge creations against missing
    // ingredients.
    co_await ItemCatalogue::LoadDataEnumerator();
    // A recipe whose ingredient is not in the kitchen could never be cooked: it is left out.
    std::erase_if(creationsDataList, [this](const std::shared_ptr<FoodCreationData>& creation) {
        const auto known = [this](const std::shared_ptr<FoodIngredientData>& ingredient) {
            return ingredient && std::find(ingredientsDataList.begin(), ingredientsDataList.end(), ingredient) != ingredientsDataList.end();
        };
        // An empty creation entry fails this test too and is removed, logged as "?".
        if (creation && known(creation->ingredientData1.Get()) && known(creation->ingredientData2.Get())) return false;
        eng::Log::Warning("<color=red>[COOK ACTIVITY] The creation " + (creation ? creation->name : std::string("?")) +
                        " names an ingredient the kitchen does not have; it is left out</color>");
        return true;
    });
}

std::shared_ptr<FoodCreationData> CookingActivityDatabaseManager::FindCreation(const std::shared_ptr<FoodIngredientData>& a,
                                                                               const std::shared_ptr<FoodIngredientData>& b) const {
    for (const auto& creation : creationsDataList) {
        if (!creation) continue;
        // Whichever slot holds the first ingredient, the other slot must hold the second. For a
        // creation of A and B, asking for B and A matches the second slot, leaves A as partner and
        // succeeds; asking for A twice leaves B and moves on.
        std::shared_ptr<FoodIngredientData> partner;
        if (creation->ingredientData1.Get() == a) partner = creation->ingredientData2.Get();
        else if (creation->ingredientData2.Get() == a) partner = creation->ingredientData1.Get();
        else continue;
        if (partner == b) return creation;
    }
    eng::Log::Warning("<color=red>[COOK ACTIVITY] Creation not found with: " + (a ? a->name : std::string()) + " and " +
                   (b ? b->name : std::string()) + "</color");
    return nullptr;
}

eng::Routine CookingActivityDatabaseManager::RefreshRecentlyUnlocked() {
    NewIngredientsCount = catalogue::CountRecentlyUnlocked(ingredientsDataList);
    NewCreationsCount = catalogue::CountRecentlyUnlocked(creationsDataList);
    co_await ItemCatalogue::RefreshRecentlyUnlocked();
}

}  // namespace bm
