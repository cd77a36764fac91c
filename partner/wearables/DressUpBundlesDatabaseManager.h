#pragma once
#include <memory>
#include <string>
#include <vector>

#include "partner/wearables/DressUpBundleData.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {

// The dress-up bundles catalogue. Bundles take no part in the new-item counts, and the hub's own
// give-all and reset-all cheats leave them alone.
class DressUpBundlesDatabaseManager : public ItemCatalogue {
public:
    using List = std::vector<std::shared_ptr<DressUpBundleData>>;
    DressUpBundlesDatabaseManager();

    // The catalogue's own list, in the order the resources gave it.
    const List& DressUpBundlesList() const { return dressUpBundlesList; }
    const List& GetAllBundles() const { return dressUpBundlesList; }

    eng::Routine RefreshRecentlyUnlocked() override;
    void CheatGiveAll(bool marksAsRecentlyUnlocked) override;
    void CheatResetAll() override;
    std::vector<NamedRecord> NamedRecords() const override;

    // Whether some bundle is not owned yet and offers something the player lacks.
    bool HaveBundlesToSell() const;
    int TotalBundlesCount() const { return static_cast<int>(dressUpBundlesList.size()); }
    // A uniformly drawn unowned bundle (premium ones included) that offers something the player
    // lacks, minus the first occurrence of each bundle of `bundlesToRemove`; nullptr when none is left.
    std::shared_ptr<DressUpBundleData> GetRandomBundle(const List* bundlesToRemove = nullptr) const;
    // First match in list order; nullptr when none.
    std::shared_ptr<DressUpBundleData> GetBundleByUniqueID(const std::string& id) const;
    std::shared_ptr<DressUpBundleData> GetBundleByName(const std::string& name) const;
    std::shared_ptr<DressUpBundleData> GetBundleByInventoryID(const std::string& id) const;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/CharacterCustomization/DressUpBundles"; }
    NewItemCounter Counter() const override { return NewItemCounter::None; }

private:
    // A bundle whose every item the player already has is sold out, owned or not.
    List OnSale() const;

    List dressUpBundlesList;
};

}  // namespace bm
