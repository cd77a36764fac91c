#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace bm {

// A map that designer data can hold: stored as two parallel lists ("keys", "values") and rebuilt
// from them after loading. Entries keep the order in which they were added, so a table written by
// a designer is walked in the designer's order.
template <class TKey, class TValue>
class QuarnSerializableDictionary {
public:
    using Entry = std::pair<TKey, TValue>;
    using KeyType = TKey;
    using ValueType = TValue;

    QuarnSerializableDictionary() = default;
    virtual ~QuarnSerializableDictionary() = default;

    // Only between a store and the next load; the map is the truth while the game runs.
    std::vector<TKey> keys;
    std::vector<TValue> values;

    // False (and an error line) when the key is there already; the map is left as it was.
    bool Add(const TKey& key, TValue value) {
        if (Find(key)) {
            eng::Log::Error("An item with the same key has already been added.");
            return false;
        }
        entries.emplace_back(key, std::move(value));
        return true;
    }
    // The value of the key, added with a default value when missing.
    TValue& operator[](const TKey& key) {
        if (TValue* found = Find(key)) return *found;
        entries.emplace_back(key, TValue{});
        return entries.back().second;
    }
    TValue* Find(const TKey& key) {
        for (Entry& e : entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const TValue* Find(const TKey& key) const {
        for (const Entry& e : entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const TValue* found = Find(key);
        if (!found) return false;
        value = *found;
        return true;
    }
    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
    bool Remove(const TKey& key) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->first == key) {
                entries.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { entries.clear(); }
    size_t Count() const { return entries.size(); }

    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    // Before the record is stored: the lists mirror the map, in the map's order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const Entry& e : entries) {
            keys.push_back(e.first);
            values.push_back(e.second);
        }
    }

    // After the record is loaded: the map is rebuilt from the lists. Lists of unequal length leave it
    // empty; a repeated key stops the rebuild there, as any insertion of a present key would.
    void OnAfterDeserialize() {
        entries.clear();
        if (keys.size() != values.size()) {
            eng::Log::Error(fmt::format("there are {} keys and {} values after deserialization. Make sure that "
                                        "both key and value types are serializable.",
                                        keys.size(), values.size()));
            return;
        }
        for (size_t i = 0; i < keys.size(); ++i)
            if (!Add(keys[i], values[i])) return;
    }

private:
    std::vector<Entry> entries;
};

}  // namespace bm

// The stored form, {"keys": [...], "values": [...]}, for the dictionary and every type derived from
// it (the JSON library would otherwise take a derived one for a plain list of pairs).
namespace nlohmann {
template <class D>
struct adl_serializer<D, std::enable_if_t<std::is_base_of_v<
                             bm::QuarnSerializableDictionary<typename D::KeyType, typename D::ValueType>, D>>> {
    template <class BasicJsonType>
    static void to_json(BasicJsonType& j, const D& dictionary) {
        D stored = dictionary;
        stored.OnBeforeSerialize();
        j = BasicJsonType{{"keys", stored.keys}, {"values", stored.values}};
    }
    template <class BasicJsonType>
    static void from_json(const BasicJsonType& j, D& dictionary) {
        dictionary.keys.clear();
        dictionary.values.clear();
        if (j.is_object()) {
            if (auto it = j.find("keys"); it != j.end() && it->is_array()) it->get_to(dictionary.keys);
            if (auto it = j.find("values"); it != j.end() && it->is_array()) it->get_to(dictionary.values);
        }
        dictionary.OnAfterDeserialize();
    }
};
}  // namespace nlohmann
