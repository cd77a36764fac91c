#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bm {

// One shown saved variable: its GUID text, its value as last read, the picture beside it (a
// sprite's asset name: display only) and the localisation key of its label.
struct CloudItemsData {
    std::string itemGUID;
    std::string value;
    std::string icon;
    std::string lingroveID;
    std::string ToString() const;
};

struct CloudAvatarItemData {
    std::string itemGUID;
    std::string value;
    std::string ToString() const;
};

struct CloudKeyValue {
    std::string Key;
    std::string Value;
};

// The envelope: one entry per cloud component, in registration order.
struct CloudDictionary {
    std::vector<CloudKeyValue> keyValueList;

    CloudDictionary() = default;
    explicit CloudDictionary(const std::vector<std::pair<std::string, std::string>>& map);
    std::map<std::string, std::string> ToDictionary() const;
    // Compact JSON, members in order.
    std::string ToJson() const;
    // Nothing when the text is no envelope (not JSON, or no keyValueList of objects with texts).
    static std::optional<CloudDictionary> FromJson(const std::string& text);
    // The value of the first entry with the key.
    const std::string* Find(const std::string& key) const;
};

// The signed-in player as the cloud save knows them.
struct User {
    std::string uid, name, email, deviceId, raw, avatar, exportText;
    std::string ToString() const;
};

// A scene component that travels in the envelope under its type name.
class IDataCloud {
public:
    virtual ~IDataCloud() = default;
    virtual void Initialize() = 0;
    virtual std::pair<std::string, std::string> Serialize() const = 0;
    virtual void Deserialize(const std::string& json) = 0;
};

}  // namespace bm
