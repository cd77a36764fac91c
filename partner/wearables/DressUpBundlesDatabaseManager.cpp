/*
 * Serves the dress-up bundles and decides which can still be sold. Selling goes through two
 * filters: OnSale drops bundles that hold nothing new, then the shared pick helpers drop those
 * already owned. Lookups skip both filters and search the full list.
 */
#include "partner/wearables/DressUpBundlesDatabaseManager.h"

#include <algorithm>

#include "partner/wearables/WearablePicks.h"

namespace bm {

DressUpBundlesDatabaseManager::DressUpBundlesDatabaseManager() { AddList(dressUpBundlesList, ""); }

// Replaces the base refresh, yet still waits one frame so that it remains a routine callers can
// await.
eng::Routine DressUpBundlesDatabaseManager::RefreshRecentlyUnlocked() { co_await eng::NextFrame{}; }

void DressUpBundlesDatabaseManager::CheatGiveAll(bool) {
    // Two units each, never marked new: bundles have no new-item badge to light.
    for (const auto& bundle : dressUpBundlesList) {
        if (!bundle) continue;
        bundle->AddItemToInventory(1, false);
        bundle->AddItemToInventory(1, false);
    }
}

void DressUpBundlesDatabaseManager::CheatResetAll() {
    for (const auto& bundle : dressUpBundlesList)
        if (bundle) bundle->ResetItemFromInventory();
}

// Pairs each set path with a label naming its bundle. Paths are not resolved here, so one that
// finds no record is still listed.
std::vector<ItemCatalogue::NamedRecord> DressUpBundlesDatabaseManager::NamedRecords() const {
    std::vector<NamedRecord> named;
    for (const auto& bundle : dressUpBundlesList)
        if (bundle)
            for (const auto& item : bundle->bundleItems)
                if (item.IsSet()) named.push_back({"the bundle \"" + bundle->name + "\"", item.Path()});
    return named;
}

DressUpBundlesDatabaseManager::List DressUpBundlesDatabaseManager::OnSale() const {
    List onSale;
    for (const auto& bundle : dressUpBundlesList)
        if (bundle && bundle->OffersAnythingNew()) onSale.push_back(bundle);
    return onSale;
}

// Both filters matter: an owned bundle with a missing item passes OnSale but is not unowned, so it
// does not count. The true argument includes premium bundles.
bool DressUpBundlesDatabaseManager::HaveBundlesToSell() const { return AnyUnowned(OnSale(), true); }

std::shared_ptr<DressUpBundleData> DressUpBundlesDatabaseManager::GetRandomBundle(const List* bundlesToRemove) const {
    return RandomUnowned(OnSale(), true, bundlesToRemove);
}

std::shared_ptr<DressUpBundleData> DressUpBundlesDatabaseManager::GetBundleByUniqueID(const std::string& id) const {
    return ByUniqueID(dressUpBundlesList, id);
}

std::shared_ptr<DressUpBundleData> DressUpBundlesDatabaseManager::GetBundleByName(const std::string& name) const {
    return ByName(dressUpBundlesList, name);
}

std::shared_ptr<DressUpBundleData> DressUpBundlesDatabaseManager::GetBundleByInventoryID(const std::string& id) const {
    return ByInventoryID(dressUpBundlesList, id);
}

}  // namespace bm
