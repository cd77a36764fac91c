/*
 * Reads the older save format and moves its values into the current store. Parsing is all or
 * nothing: the file-local readers check one JSON level each and answer false at the first
 * malformed member, which FromJson turns into an empty result. OnParse then walks the old save by
 * collection and variable name, finds the same pair in the definitions, takes the GUID given there
 * and hands the text to the current SaveController. The key and value lists are parallel, so the
 * length checks made while reading are what allow indexing one list by a position found in the
 * other.
 */
#include "framework/save/OldSave.h"

#include <stdexcept>

#include "framework/save/SaveController.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace bm {
namespace {

using eng::Json;

// Items are appended as they are checked, so after a false answer `out` may hold part of the
// array; the callers drop the whole record in that case.
bool ReadStrings(const Json* array, std::vector<std::string>& out) {
    if (!array || !array->is_array()) return false;
    for (const Json& item : *array) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

// A null or absent text leaves `out` as it is.
template <class Text>
bool ReadText(const Json& object, std::string_view key, Text& out) {
    // Three outcomes: absent or null counts as success without a value, a string is copied, and
    // any other JSON type fails the record. For defaultData this keeps "no value" apart from an
    // empty text.
    const Json* v = eng::FindCi(object, key);
    if (!v || v->is_null()) return true;
    if (!v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}

// A missing m_keys or m_values list is an error, while an empty one is fine. A missing or null
// Type leaves the code at 0, but a Type that is not an integer refuses the collection.
bool ReadCollection(const Json* json, OldSave::Collection& out) {
    if (!json || !json->is_object()) return false;
    if (!ReadStrings(eng::FindCi(*json, "m_keys"), out.m_keys)) return false;
    const Json* values = eng::FindCi(*json, "m_values");
    if (!values || !values->is_array()) return false;
    for (const Json& item : *values) {
        if (!item.is_object()) return false;
        OldSave::MValue2 value;
        if (const Json* type = eng::FindCi(item, "Type"); type && !type->is_null()) {
            if (!type->is_number_integer()) return false;
            value.Type = type->get<int32_t>();
        }
        if (!ReadText(item, "defaultData", value.defaultData) || !ReadText(item, "idData", value.idData)) return false;
        out.m_values.push_back(std::move(value));
    }
    // OnParse reads m_values[j] for each j below m_keys.size() without another check, so unequal
    // lengths must be refused here.
    return out.m_keys.size() == out.m_values.size();
}

}  // namespace

std::optional<OldSave> OldSave::Read(std::string_view text) {
    const std::optional<Json> json = eng::ParseJson(text);
    if (!json) return std::nullopt;
    return FromJson(*json);
}

// One bad entry refuses the whole record, so a caller never gets a partly read save.
std::optional<OldSave> OldSave::FromJson(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const Json* database = eng::FindCi(json, "DataBase");
    if (!database || !database->is_object()) return std::nullopt;
    OldSave out;
    if (!ReadStrings(eng::FindCi(*database, "m_keys"), out.DataBase.m_keys)) return std::nullopt;
    const Json* values = eng::FindCi(*database, "m_values");
    if (!values || !values->is_array()) return std::nullopt;
    for (const Json& item : *values) {
        if (!item.is_object()) return std::nullopt;
        MValue value;
        if (!ReadCollection(eng::FindCi(item, "Collection"), value.Collection)) return std::nullopt;
        out.DataBase.m_values.push_back(std::move(value));
    }
    // Same rule as inside a collection: name i belongs to value i, so two names with three values
    // cannot be matched up.
    if (out.DataBase.m_keys.size() != out.DataBase.m_values.size()) return std::nullopt;
    return out;
}

std::string OldSave::ToString() const {
    size_t variables = 0;
    for (const MValue& v : DataBase.m_values) variables += v.Collection.m_keys.size();
    return "OldSave (" + std::to_string(DataBase.m_keys.size()) + " collections, " + std::to_string(variables) +
           " variables)";
}

// The record is assigned after the check, so it keeps its former content when this throws.
void from_json(const Json& json, OldSave& record) {
    std::optional<OldSave> read = OldSave::FromJson(json);
    if (!read) throw std::invalid_argument("not an old save record");
    record = std::move(*read);
}

// Returns true once the text is readable and a controller exists, even if no variable could be
// matched. Unknown names, bad GUIDs and missing definitions skip that one variable and the loop
// goes on.
bool OldSaveParser::OnParse(std::string_view json, const OldSave& definitions) {
    const std::optional<OldSave> save = OldSave::Read(json);
    // The size only: old saves hold account ids.
    eng::Log::Info("JSON: " + std::to_string(json.size()) + " bytes");
    if (!save) {
        eng::Log::Error("The old save under \"Collection\" is not readable; it is kept as it is");
        return false;
    }
    eng::Log::Info("Save: " + save->ToString());
    const std::shared_ptr<SaveController> controller = SaveManager::SaveScritableFile();
    if (!controller) return false;
    // Linear search that gives the first match, or -1. When a name stands twice in the
    // definitions, the earlier entry supplies the GUID.
    const auto find = [](const std::vector<std::string>& keys, const std::string& name) -> int {
        for (size_t k = 0; k < keys.size(); ++k)
            if (keys[k] == name) return static_cast<int>(k);
        return -1;
    };
    const auto missing = [](const char* what, const std::string& collection, const std::string& variable) {
        eng::Log::Info(std::string(what) + "\"" + collection + ":" + variable +
                       "\" don't exist in NewCollection File (Or not parse Guid assigned)");
    };
    for (size_t i = 0; i < save->DataBase.m_keys.size(); ++i) {
        const std::string& collectionName = save->DataBase.m_keys[i];
        const OldSave::Collection& collection = save->DataBase.m_values[i].Collection;
        for (size_t j = 0; j < collection.m_keys.size(); ++j) {
            const std::string& variableName = collection.m_keys[j];
            const int c = find(definitions.DataBase.m_keys, collectionName);
            if (c < 0) {
                missing("The Collection ", collectionName, variableName);
                continue;
            }
            // Indexing by `c`, and by `v` below, relies on the parallel lists of `definitions`
            // having equal lengths. Definitions read through FromJson meet this; ones built by
            // hand must too.
            const OldSave::Collection& known = definitions.DataBase.m_values[c].Collection;
            const int v = find(known.m_keys, variableName);
            if (v < 0) {
                missing("The Variable ", collectionName, variableName);
                continue;
            }
            // In the definitions idData holds the GUID. An empty or malformed one does not parse,
            // and the variable is passed over without a log line.
            const std::optional<eng::Guid> id = eng::Guid::Parse(known.m_values[v].idData);
            if (!id || !SaveManager::ExistPersistentVariable(*id)) continue;
            // An old value that was never stored stays unstored, so the variable keeps its default.
            const std::optional<std::string>& value = collection.m_values[j].defaultData;
            if (!value) continue;
            // The text is passed on unconverted. If two old variables lead to the same GUID, the
            // later one in the save replaces the earlier.
            controller->SetVariableValue(*id, *value);
        }
    }
    return true;
}

}  // namespace bm
