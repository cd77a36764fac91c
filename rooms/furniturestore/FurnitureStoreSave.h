#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"
#include "rooms/decoration/DecorationRecords.h"
#include "shell/items/SaveIdentity.h"

namespace bm {

class RoomDecoratorDatabaseManager;

// How the furniture store's record names the item of one stand.
struct DecorationStandIdentity {
    SaveIdentity saveIdentity;
    bm::DecorationType decorationType = bm::DecorationType::Background;   // written as its number
};
ENG_RECORD(DecorationStandIdentity, saveIdentity, decorationType);

// The furniture store's saved state: the next restock and the items on the stands.
struct FurnitureStoreSave {
    std::string version = "1.0";
    std::string _reloadTime;   // the save system's date-time text; a new record holds the minimum date
    DecorationStandIdentity _premiumStand;
    std::vector<DecorationStandIdentity> _regularStands;

    FurnitureStoreSave();

    // Run-time parts, resolved against the catalogue by ProcessSavedData.
    const std::shared_ptr<DecorationData>& PremiumStand() const { return premiumStandData; }
    const std::vector<std::shared_ptr<DecorationData>>& RegularStands() const { return regularStandsData; }
    eng::DateTime ReloadTime() const;
    void ReloadTime(eng::DateTime value);

    // Items that are none are left out of the regular list; no premium item is an empty identity.
    void SetSaveData(const std::shared_ptr<DecorationData>& premiumItem,
                     const std::vector<std::shared_ptr<DecorationData>>& regularItems, eng::DateTime reloadTime);
    void ProcessSavedData(const RoomDecoratorDatabaseManager* catalogue);

    // The identity of a record: its unique id, its name and its kind.
    static DecorationStandIdentity IdentityOf(const DecorationData& item);
    // The record an identity names in the catalogue list of its kind, or none.
    static std::shared_ptr<DecorationData> Resolve(const DecorationStandIdentity& identity,
                                                   const RoomDecoratorDatabaseManager* catalogue);

private:
    std::shared_ptr<DecorationData> premiumStandData;
    std::vector<std::shared_ptr<DecorationData>> regularStandsData;
};
ENG_RECORD(FurnitureStoreSave, version, _reloadTime, _premiumStand, _regularStands);

}  // namespace bm
