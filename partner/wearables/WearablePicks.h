#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"

namespace bm {

// Lookups and random picks shared by the wearable catalogues.

// The first record of `list` whose key equals `value` (ordinal comparison); nullptr when none.
template <class T, class Key>
std::shared_ptr<T> FirstWhere(const std::vector<std::shared_ptr<T>>& list, const std::string& value, Key key) {
    for (const auto& record : list)
        if (record && key(*record) == value) return record;
    return nullptr;
}

template <class T>
std::shared_ptr<T> ByUniqueID(const std::vector<std::shared_ptr<T>>& list, const std::string& id) {
    return FirstWhere(list, id, [](const T& r) { return r.UniqueID(); });
}
template <class T>
std::shared_ptr<T> ByName(const std::vector<std::shared_ptr<T>>& list, const std::string& name) {
    return FirstWhere(list, name, [](const T& r) { return r.name; });
}
template <class T>
std::shared_ptr<T> ByInventoryID(const std::vector<std::shared_ptr<T>>& list, const std::string& id) {
    return FirstWhere(list, id, [](const T& r) { return r.InventoryUniqueID(); });
}

// The lists appended in the order given.
template <class T>
std::vector<std::shared_ptr<T>> Concatenated(std::initializer_list<const std::vector<std::shared_ptr<T>>*> lists) {
    std::vector<std::shared_ptr<T>> all;
    for (const auto* list : lists) all.insert(all.end(), list->begin(), list->end());
    return all;
}

// Whether some record is not owned and is not premium, or premium records count.
template <class T>
bool AnyUnowned(const std::vector<std::shared_ptr<T>>& records, bool countPremiumToo) {
    return std::any_of(records.begin(), records.end(), [countPremiumToo](const std::shared_ptr<T>& r) {
        return r && !r->ExistsInInventory() && (!r->IsPremium() || countPremiumToo);
    });
}

// A uniform pick among the unowned records (premium ones only when asked), minus the first
// occurrence of each record of `toRemove`; nullptr when none is left.
template <class T, class Removed>
std::shared_ptr<T> RandomUnowned(const std::vector<std::shared_ptr<T>>& source, bool includePremium,
                                 const std::vector<std::shared_ptr<Removed>>* toRemove) {
    std::vector<std::shared_ptr<T>> candidates;
    for (const auto& record : source)
        if (record && !record->ExistsInInventory() && (includePremium || !record->IsPremium())) candidates.push_back(record);
    if (toRemove != nullptr) {
        for (const auto& removed : *toRemove) {
            const auto it = std::find_if(candidates.begin(), candidates.end(),
                                         [&removed](const std::shared_ptr<T>& c) { return c.get() == removed.get(); });
            if (it != candidates.end()) candidates.erase(it);
        }
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace bm
