/*
 * Searches, counts and draws from a list of shared records by linear scan, skipping null entries
 * throughout. The templates work with any record type that has the members they use, and they
 * return shared pointers to the listed records, not copies.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm::catalogue {

// Lookups and random picks over one list of a catalogue. Comparisons are ordinal; the first match in
// list order wins; none is nullptr.

template <class T>
std::shared_ptr<T> ByUniqueID(const std::vector<std::shared_ptr<T>>& list, const std::string& id) {
    for (const auto& record : list)
        if (record && record->uniqueID == id) return record;
    return nullptr;
}

template <class T>
std::shared_ptr<T> ByName(const std::vector<std::shared_ptr<T>>& list, const std::string& name) {
    for (const auto& record : list)
        if (record && record->name == name) return record;
    return nullptr;
}

// Matches the id the record reports for its inventory entry, which is looked up separately from
// the uniqueID field used by ByUniqueID.
template <class T>
std::shared_ptr<T> ByInventoryID(const std::vector<std::shared_ptr<T>>& list, const std::string& id) {
    for (const auto& record : list)
        if (record && record->InventoryUniqueID() == id) return record;
    return nullptr;
}

// An unowned record (premium ones only when asked), none of `toRemove`, drawn uniformly.
template <class T>
std::shared_ptr<T> RandomUnowned(const std::vector<std::shared_ptr<T>>& list, bool includePremium,
                                 const std::vector<std::shared_ptr<T>>* toRemove) {
    std::vector<std::shared_ptr<T>> candidates;
    for (const auto& record : list) {
        if (!record || record->ExistsInInventory()) continue;
        if (!includePremium && record->IsPremium()) continue;
        candidates.push_back(record);
    }
    // Exclusion compares pointers, not ids, so a different object with the same id stays in the
    // draw. Each entry removes at most one occurrence, and a null entry removes nothing because
    // candidates holds no nulls.
    if (toRemove != nullptr) {
        for (const auto& excluded : *toRemove) {
            const auto it = std::find(candidates.begin(), candidates.end(), excluded);
            if (it != candidates.end()) candidates.erase(it);
        }
    }
    // Must come before the draw, since an empty list has no valid index. With three candidates the
    // call is Range(0, 3) and the index has to be 0, 1 or 2.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
}

template <class T>
int CountRecentlyUnlocked(const std::vector<std::shared_ptr<T>>& list) {
    int count = 0;
    for (const auto& record : list)
        if (record && record->IsRecentlyUnlocked()) ++count;
    return count;
}

}  // namespace bm::catalogue
