/*
 * Keeps the furniture, background and floor lists and answers questions about them: which unowned
 * record to offer at random, which record matches an id or name, how many are flagged as new, and
 * whether everything is owned. The constructor registers the lists with the base catalogue, whose
 * load has to finish before the stock check means anything. The out-of-stock flag and the new-item
 * counts are stored results, so they keep their values until the routines here run again. Lookups
 * and draws read the lists afresh on every call and hand out shared pointers to the catalogue's
 * own records.
 */
#include "rooms/decoration/RoomDecoratorDatabaseManager.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {

namespace {

// Scans from the front, so when two records share a key the earlier one wins. Null entries are
// skipped before key dereferences them.
template <class T, class Key>
std::shared_ptr<T> FirstWhere(const std::vector<std::shared_ptr<T>>& list, const std::string& wanted, Key key) {
    for (const auto& record : list)
        if (record && key(*record) == wanted) return record;
    return nullptr;
}

const std::string& UniqueIdOf(const SellablePartnerItemData& r) { return r.UniqueID(); }
const std::string& NameOf(const SellablePartnerItemData& r) { return r.name; }
std::string InventoryIdOf(const SellablePartnerItemData& r) { return r.InventoryUniqueID(); }

// Upcasts each pointer to the common base and keeps the order. Null entries are copied too, so
// whoever reads the pool has to test for them.
template <class T>
void AppendTo(std::vector<std::shared_ptr<DecorationData>>& pool, const std::vector<std::shared_ptr<T>>& list) {
    pool.insert(pool.end(), list.begin(), list.end());
}

}  // namespace

eng::Routine RoomDecoratorDatabaseManager::LoadDataEnumerator() {
    co_await ItemCatalogue::LoadDataEnumerator();
    // Has to follow the awaited base load: run on lists that are still empty, it would report out
    // of stock.
    CalculateOutOfStock();
    co_await eng::NextFrame{};
}

eng::Routine RoomDecoratorDatabaseManager::RefreshRecentlyUnlocked() {
    // The per-kind counts include records that are flagged but not owned; the hub's counter only
    // owned ones (the base adds those at the end of the frame).
    auto flagged = [](const auto& list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& r) { return r && r->GetRecentlyUnlocked(); }));
    };
    // These three are written before the base routine is awaited, so HasNewFurniture() and its
    // siblings are current even while that routine is still going.
    NewFurnitureCount = flagged(furniture);
    NewBackgroundCount = flagged(backgrounds);
    NewFloorCount = flagged(floors);
    co_await ItemCatalogue::RefreshRecentlyUnlocked();
}

bool RoomDecoratorDatabaseManager::CalculateOutOfStock() {
    // Starts from true and lets one unowned record overturn it: with ten records and nine owned,
    // the tenth makes it false. Null entries count neither way. OutOfStock() only returns this
    // stored value and does not look at the records again.
    outOfStock = true;
    for (const auto& record : AllRecords())
        if (record && !record->ExistsInInventory()) {
            outOfStock = false;
            break;
        }
    return outOfStock;
}

std::shared_ptr<DecorationData> RoomDecoratorDatabaseManager::GetRandomDecorationData(
    bool, DecorationType type, bool isPremium, const std::vector<std::shared_ptr<DecorationData>>* decorationToRemove) {
    // The three lists hold different record types, so the chosen ones are first copied into one
    // vector of base pointers. Working on a copy also leaves the catalogue's lists untouched.
    std::vector<std::shared_ptr<DecorationData>> pool;
    switch (type) {
        case DecorationType::Background: AppendTo(pool, backgrounds); break;
        case DecorationType::Floor: AppendTo(pool, floors); break;
        case DecorationType::Furniture: AppendTo(pool, furniture); break;
        // None means no restriction on the kind, so the draw runs over all three lists together,
        // and a kind with more candidates comes up more often.
        case DecorationType::None:
            AppendTo(pool, furniture);
            AppendTo(pool, backgrounds);
            AppendTo(pool, floors);
            break;
    }
    std::vector<std::shared_ptr<DecorationData>> candidates;
    // For example, of five floors with two owned and one of the rest premium, isPremium false
    // leaves two candidates. Excluding one of those leaves a single record, which is then certain
    // to be drawn.
    for (const auto& record : pool)
        if (record && !record->ExistsInInventory() && record->IsPremium() == isPremium) candidates.push_back(record);
    if (decorationToRemove != nullptr)
        for (const auto& removed : *decorationToRemove) {
            // Matches by pointer, not by id, so the caller must pass the catalogue's own record
            // objects. A null entry finds nothing, as candidates holds no nulls.
            auto it = std::find(candidates.begin(), candidates.end(), removed);
            if (it != candidates.end()) candidates.erase(it);
        }
    // Must come before the draw, because an empty list has no valid index.
    if (candidates.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: three candidates have the indexes 0 to 2.
    return candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::shared_ptr<DecorationData> RoomDecoratorDatabaseManager::GetRandomDecorationData(
    DecorationType type, bool isPremium, const std::vector<std::shared_ptr<DecorationData>>* decorationToRemove) {
    return GetRandomDecorationData(false, type, isPremium, decorationToRemove);
}

std::shared_ptr<DecorationData> RoomDecoratorDatabaseManager::GetRandomDecorationData(
    DecorationType type, const std::vector<std::shared_ptr<DecorationData>>* decorationToRemove) {
    // Ordinary records are never a fallback here: once the premium ones are owned or excluded the
    // result is nullptr, even if others remain.
    return GetRandomDecorationData(false, type, true, decorationToRemove);
}

// Searches the furniture list only, so the id of a floor or background gives nullptr. The other
// lookups are bound to their own list in the same way.
std::shared_ptr<FurnitureData> RoomDecoratorDatabaseManager::GetFurnitureDataByUniqueID(const std::string& id) const {
    return FirstWhere(furniture, id, UniqueIdOf);
}
std::shared_ptr<BackgroundData> RoomDecoratorDatabaseManager::GetBackgroundsDataByUniqueID(const std::string& id) const {
    return FirstWhere(backgrounds, id, UniqueIdOf);
}
std::shared_ptr<FloorData> RoomDecoratorDatabaseManager::GetFloorDataByUniqueID(const std::string& id) const {
    return FirstWhere(floors, id, UniqueIdOf);
}
std::shared_ptr<FurnitureData> RoomDecoratorDatabaseManager::GetFurnitureDataByName(const std::string& name) const {
    return FirstWhere(furniture, name, NameOf);
}
std::shared_ptr<BackgroundData> RoomDecoratorDatabaseManager::GetBackgroundDataByName(const std::string& name) const {
    return FirstWhere(backgrounds, name, NameOf);
}
std::shared_ptr<FloorData> RoomDecoratorDatabaseManager::GetFloorDataByName(const std::string& name) const {
    return FirstWhere(floors, name, NameOf);
}
std::shared_ptr<FurnitureData> RoomDecoratorDatabaseManager::GetFurnitureDataByInventoryUniqueID(const std::string& id) const {
    return FirstWhere(furniture, id, InventoryIdOf);
}
std::shared_ptr<BackgroundData> RoomDecoratorDatabaseManager::GetBackgroundDataByInventoryUniqueID(const std::string& id) const {
    return FirstWhere(backgrounds, id, InventoryIdOf);
}
std::shared_ptr<FloorData> RoomDecoratorDatabaseManager::GetFloorDataByInventoryUniqueID(const std::string& id) const {
    return FirstWhere(floors, id, InventoryIdOf);
}

}  // namespace bm

namespace bm {

// Walks from the global state to the hub on every call and caches nothing, so the result follows
// the current hub. Each link may be missing, and a catalogue of another type fails the cast; both
// give nullptr, which callers have to test for. The pointer does not pass ownership.
RoomDecoratorDatabaseManager* DecorationCatalogue() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    ItemDatabaseManager* hub = refs != nullptr ? refs->Databases() : nullptr;
    return hub != nullptr ? dynamic_cast<RoomDecoratorDatabaseManager*>(hub->RoomDecorator()) : nullptr;
}

}  // namespace bm
