#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

// The save form of the older store, also the form of its definitions ("SaveManager/Collections"):
// values grouped by collection and variable name in parallel key and value lists.
struct OldSave {
    struct MValue2 {
        int32_t Type = 0;
        std::optional<std::string> defaultData;   // in a save: the value text; none when null or absent
        std::string idData;        // in the definitions: the GUID of the current variable
    };
    struct Collection {
        std::vector<std::string> m_keys;
        std::vector<MValue2> m_values;
    };
    struct MValue {
        OldSave::Collection Collection;
    };
    struct Database {
        std::vector<std::string> m_keys;
        std::vector<MValue> m_values;
    };

    Database DataBase;

    // Member names in any letter case, other members ignored; nothing when the text is not such a
    // record or its parallel lists differ in length.
    static std::optional<OldSave> Read(std::string_view text);
    static std::optional<OldSave> FromJson(const nlohmann::json& json);
    // Counts only: the values may hold account ids.
    std::string ToString() const;
};

// Throws when the record is not readable, so the resources refuse it.
void from_json(const nlohmann::json& json, OldSave& record);

class OldSaveParser {
public:
    // Stores the values of an old save text under the GUIDs the old definitions give. False, with
    // nothing stored, when the text is not readable.
    static bool OnParse(std::string_view json, const OldSave& definitions);
};

}  // namespace bm
