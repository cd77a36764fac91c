/*
 * Turns the cloud save envelope into compact JSON and back, and prints the plain records as text.
 * The envelope stays a list, so entry order and repeated keys survive a round trip, while lookups
 * settle duplicates in favour of the first entry. Parsing is all or nothing: one malformed entry
 * refuses the whole text.
 */
#include "online/cloud/CloudRecords.h"

#include "platform/core/Json.h"

namespace bm {

std::string CloudItemsData::ToString() const {
    return "itemGUID: " + itemGUID + ", value: " + value + ", icon: " + icon + ", lingroveID: " + lingroveID;
}

std::string CloudAvatarItemData::ToString() const { return "itemGUID: " + itemGUID + ", value: " + value; }

std::string User::ToString() const {
    return "uid: " + uid + ", name: " + name + ", email: " + email + ", deviceId: " + deviceId + ", raw: " + raw +
           ", avatar: " + avatar + ", export: " + exportText;
}

CloudDictionary::CloudDictionary(const std::vector<std::pair<std::string, std::string>>& map) {
    for (const auto& [key, value] : map) keyValueList.push_back({key, value});
}

std::map<std::string, std::string> CloudDictionary::ToDictionary() const {
    std::map<std::string, std::string> map;
    // emplace leaves an existing key alone, so of the entries {A, 1} and {A, 2} the map keeps 1,
    // the same answer Find gives.
    for (const CloudKeyValue& kv : keyValueList) map.emplace(kv.Key, kv.Value);
    return map;
}

std::string CloudDictionary::ToJson() const {
    eng::OrderedJson list = eng::OrderedJson::array();
    for (const CloudKeyValue& kv : keyValueList) list.push_back({{"Key", kv.Key}, {"Value", kv.Value}});
    return eng::DumpCompact(eng::OrderedJson{{"keyValueList", list}});
}

std::optional<CloudDictionary> CloudDictionary::FromJson(const std::string& text) {
    const std::optional<eng::OrderedJson> json = eng::ParseOrderedJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    const auto list = json->find("keyValueList");
    if (list == json->end() || !list->is_array()) return std::nullopt;
    CloudDictionary dictionary;
    for (const eng::OrderedJson& entry : *list) {
        if (!entry.is_object()) return std::nullopt;
        const auto key = entry.find("Key");
        const auto value = entry.find("Value");
        // Key must be a text. A missing or null Value is accepted and read as an empty text, but a
        // number or an object there refuses the envelope.
        if (key == entry.end() || !key->is_string() || (value != entry.end() && !value->is_string() && !value->is_null()))
            return std::nullopt;
        dictionary.keyValueList.push_back(
            {key->get<std::string>(), value != entry.end() && value->is_string() ? value->get<std::string>() : ""});
    }
    return dictionary;
}

// The pointer refers into keyValueList, so it must not be used after the list changes or the
// dictionary is gone.
const std::string* CloudDictionary::Find(const std::string& key) const {
    for (const CloudKeyValue& kv : keyValueList)
        if (kv.Key == key) return &kv.Value;
    return nullptr;
}

}  // namespace bm
