/*
 * Converts the furniture store's stock between the identities and date text that are saved and the
 * catalogue records that the stands use. SetSaveData fills only the saved side, so
 * ProcessSavedData must follow before the getters return the new items.
 */
#include "rooms/furniturestore/FurnitureStoreSave.h"

#include "framework/save/ValueText.h"
#include "rooms/decoration/RoomDecoratorDatabaseManager.h"

namespace bm {

FurnitureStoreSave::FurnitureStoreSave() : _reloadTime(ValueText::ToText(eng::DateTime::MinValue())) {}

eng::DateTime FurnitureStoreSave::ReloadTime() const {
    // Text that does not parse reads as the minimum date, which makes a restock due instead of
    // failing.
    return ValueText::ParseDateTime(_reloadTime).value_or(eng::DateTime::MinValue());
}

void FurnitureStoreSave::ReloadTime(eng::DateTime value) { _reloadTime = ValueText::ToText(value); }

DecorationStandIdentity FurnitureStoreSave::IdentityOf(const DecorationData& item) {
    DecorationStandIdentity identity;
    identity.saveIdentity = SaveIdentity(item.UniqueID(), item.name);
    // Whatever is neither a floor nor a background is recorded as furniture.
    if (dynamic_cast<const FloorData*>(&item) != nullptr) identity.decorationType = DecorationType::Floor;
    else if (dynamic_cast<const BackgroundData*>(&item) != nullptr) identity.decorationType = DecorationType::Background;
    else identity.decorationType = DecorationType::Furniture;
    return identity;
}

std::shared_ptr<DecorationData> FurnitureStoreSave::Resolve(const DecorationStandIdentity& identity,
                                                            const RoomDecoratorDatabaseManager* catalogue) {
    // An empty id is how a missing premium item is saved, so it resolves to none without a search.
    if (catalogue == nullptr || identity.saveIdentity.uniqueID.empty()) return nullptr;
    const std::string& id = identity.saveIdentity.uniqueID;
    // The kind picks the list to search, and only the id is matched; the saved name plays no part.
    switch (identity.decorationType) {
        case DecorationType::Furniture: return catalogue->GetFurnitureDataByUniqueID(id);
        case DecorationType::Floor: return catalogue->GetFloorDataByUniqueID(id);
        case DecorationType::Background: return catalogue->GetBackgroundsDataByUniqueID(id);
        case DecorationType::None: break;
    }
    return nullptr;
}

void FurnitureStoreSave::SetSaveData(const std::shared_ptr<DecorationData>& premiumItem,
                                     const std::vector<std::shared_ptr<DecorationData>>& regularItems,
                                     eng::DateTime reloadTime) {
    _reloadTime = ValueText::ToText(reloadTime);
    _premiumStand = premiumItem ? IdentityOf(*premiumItem) : DecorationStandIdentity{};
    _regularStands.clear();
    for (const auto& item : regularItems)
        if (item) _regularStands.push_back(IdentityOf(*item));
}

void FurnitureStoreSave::ProcessSavedData(const RoomDecoratorDatabaseManager* catalogue) {
    premiumStandData = Resolve(_premiumStand, catalogue);
    regularStandsData.clear();
    // Unresolved identities stay in the list as null, keeping it in step with _regularStands, so
    // readers must test each entry.
    for (const DecorationStandIdentity& identity : _regularStands) regularStandsData.push_back(Resolve(identity, catalogue));
}

}  // namespace bm
