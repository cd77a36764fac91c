/*
 * Finds photo-booth records by three kinds of key, counts the new ones and resolves the records
 * that stored pictures refer to. All nine getters go through one helper that pairs a list with a
 * matcher. On waking, the catalogue registers a resolver that sends wearable kinds to their own
 * catalogues through the hub and the remaining kinds back to the getters here.
 */
#include "activities/catalogues/ActivityCatalogues.h"

#include "partner/catalogues/CatalogueQueries.h"
#include "partner/wearables/AccessoriesControllerDatabaseManager.h"
#include "partner/wearables/ClothingDatabaseManager.h"
#include "partner/wearables/HairDatabaseManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/pictures/PictureRecordFinder.h"

namespace bm {
namespace {

// The empty text names no record, whatever a record without an entry would answer.
template <class T, class Find>
std::shared_ptr<T> Lookup(const std::vector<std::shared_ptr<T>>& list, std::string_view wanted, Find find) {
    // The matchers take a std::string, so the view is copied, and only when there is something to
    // look for.
    return wanted.empty() ? nullptr : find(list, std::string(wanted));
}

// Stored pictures find the records they were made of in the game's catalogues.
std::shared_ptr<SellablePartnerItemData> FindPictureRecord(PictureRecordFinder::Kind kind, std::string_view id) {
    // The hub is looked up on each call, so the resolver keeps no catalogue pointer that could
    // outlive its object.
    ItemDatabaseManager* hub = ItemDatabaseManager::Instance();
    if (hub == nullptr) return nullptr;
    const std::string text(id);
    switch (kind) {
        case PictureRecordFinder::Kind::Clothing:
            // The cast gives null both for an absent catalogue and for one of another type. Either
            // way the case returns nothing instead of running on into the next kind.
            if (auto* c = dynamic_cast<ClothingDatabaseManager*>(hub->Clothing())) return c->GetClothingByUniqueID(text);
            return nullptr;
        case PictureRecordFinder::Kind::Accessory:
            if (auto* c = dynamic_cast<AccessoriesControllerDatabaseManager*>(hub->Accessory())) return c->GetAccessoryByUniqueID(text);
            return nullptr;
        case PictureRecordFinder::Kind::Hair:
            if (auto* c = dynamic_cast<HairDatabaseManager*>(hub->Hair())) return c->GetHairDataByUniqueID(text);
            return nullptr;
        // Kinds that are not wearables leave the switch and are looked up in the booth's catalogue
        // below.
        default: break;
    }
    auto* booth = dynamic_cast<PhotoboothActivityDatabaseManager*>(hub->PhotoboothActivity());
    if (booth == nullptr) return nullptr;
    if (kind == PictureRecordFinder::Kind::Stage) return booth->GetStageByUniqueID(id);
    if (kind == PictureRecordFinder::Kind::Pose) return booth->GetPoseByUniqueID(id);
    // Whatever is neither a stage nor a pose is looked up as an expression, so a new kind needs
    // its own branch above this line.
    return booth->GetExpressionByUniqueID(id);
}

}  // namespace

// Only a plain function is registered, not this object; until this has run, the finder has no
// resolver from here.
void PhotoboothActivityDatabaseManager::Awake() { PictureRecordFinder::Register(&FindPictureRecord); }

std::shared_ptr<PhotoboothStageData> PhotoboothActivityDatabaseManager::GetStageByUniqueID(std::string_view id) const {
    return Lookup(stageDataList, id, catalogue::ByUniqueID<PhotoboothStageData>);
}
std::shared_ptr<PhotoboothTLPoseData> PhotoboothActivityDatabaseManager::GetPoseByUniqueID(std::string_view id) const {
    return Lookup(poseDataList, id, catalogue::ByUniqueID<PhotoboothTLPoseData>);
}
std::shared_ptr<PhotoboothTLExpressionData> PhotoboothActivityDatabaseManager::GetExpressionByUniqueID(std::string_view id) const {
    return Lookup(expressionDataList, id, catalogue::ByUniqueID<PhotoboothTLExpressionData>);
}
// A stage's asset name is also its scene's name, so a scene name can be passed here.
std::shared_ptr<PhotoboothStageData> PhotoboothActivityDatabaseManager::GetStageByName(std::string_view name) const {
    return Lookup(stageDataList, name, catalogue::ByName<PhotoboothStageData>);
}
std::shared_ptr<PhotoboothTLPoseData> PhotoboothActivityDatabaseManager::GetPoseByName(std::string_view name) const {
    return Lookup(poseDataList, name, catalogue::ByName<PhotoboothTLPoseData>);
}
std::shared_ptr<PhotoboothTLExpressionData> PhotoboothActivityDatabaseManager::GetExpressionByName(std::string_view name) const {
    return Lookup(expressionDataList, name, catalogue::ByName<PhotoboothTLExpressionData>);
}
// Matches the id of the record's inventory entry, which is a separate key from the record's own
// unique id.
std::shared_ptr<PhotoboothStageData> PhotoboothActivityDatabaseManager::GetStageByInventoryUniqueID(std::string_view id) const {
    return Lookup(stageDataList, id, catalogue::ByInventoryID<PhotoboothStageData>);
}
std::shared_ptr<PhotoboothTLPoseData> PhotoboothActivityDatabaseManager::GetPoseByInventoryUniqueID(std::string_view id) const {
    return Lookup(poseDataList, id, catalogue::ByInventoryID<PhotoboothTLPoseData>);
}
std::shared_ptr<PhotoboothTLExpressionData> PhotoboothActivityDatabaseManager::GetExpressionByInventoryUniqueID(
    std::string_view id) const {
    return Lookup(expressionDataList, id, catalogue::ByInventoryID<PhotoboothTLExpressionData>);
}

eng::Routine PhotoboothActivityDatabaseManager::RefreshRecentlyUnlocked() {
    // The counts are set afresh, not added to, so a repeated refresh does not double them and
    // replaces whatever the player's taps had lowered.
    NewStageCount = catalogue::CountRecentlyUnlocked(stageDataList);
    NewExpressionCount = catalogue::CountRecentlyUnlocked(expressionDataList);
    NewPoseCount = catalogue::CountRecentlyUnlocked(poseDataList);
    co_await ItemCatalogue::RefreshRecentlyUnlocked();
}

}  // namespace bm
