/*
 * Keeps a locked table from type names to factories and uses it to build records from JSON.
 * MakeAny picks the factory, a type named in the record going before the caller's fallback, then
 * runs it and turns a std::exception from it into Outcome::Failed.
 */
#include "platform/engine/DataAsset.h"

#include <map>
#include <mutex>

#include "platform/engine/Resources.h"

namespace eng {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, DataAssetTypes::Factory, std::less<>> factories;
};

Registry& TheRegistry() {
    // Built on first use, so a registration made by a static initialiser in another source file
    // finds the table ready.
    static Registry registry;
    return registry;
}

DataAssetTypes::Factory Find(std::string_view typeName) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    const auto it = r.factories.find(typeName);
    // Gives a copy, so the factory runs after the lock is released and may itself look up types.
    // An empty factory means the name is unknown.
    return it == r.factories.end() ? DataAssetTypes::Factory{} : it->second;
}

}  // namespace

void DataAssetTypes::Add(std::string typeName, Factory factory) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.factories.try_emplace(std::move(typeName), std::move(factory));
}

bool DataAssetTypes::IsRegistered(std::string_view typeName) { return static_cast<bool>(Find(typeName)); }

void DataAssetTypes::ResetForTests() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.factories.clear();
}

DataAssetTypes::Made DataAssetTypes::MakeAny(const Json& json, std::string_view where, const Factory& fallback) {
    if (!json.is_object()) {
        Resources::ReportOnce(where, "Resources: \"" + std::string(where) + "\" is not a record");
        return {nullptr, Outcome::Failed};
    }
    Factory factory = fallback;
    const auto type = json.find(TypeKey);
    if (type != json.end()) {
        if (!type->is_string()) {
            Resources::ReportOnce(where, "Resources: \"" + std::string(where) + "\" has a record type that is not a text");
            return {nullptr, Outcome::Failed};
        }
        const std::string typeName = type->get<std::string>();
        // The fallback is overwritten even when the lookup fails: a record with an unknown "$type"
        // is refused, not read as the caller's type.
        factory = Find(typeName);
        if (!factory) {
            Resources::ReportOnce(where, "Resources: \"" + std::string(where) + "\" names the unknown record type \"" + typeName + "\"");
            return {nullptr, Outcome::Failed};
        }
    }
    // Reached without a factory only when the JSON names no type and the caller's type cannot be
    // made, as with an abstract base. Nothing is logged here.
    if (!factory) return {nullptr, Outcome::OtherKind};
    try {
        return {factory(json), Outcome::Made};
    } catch (const std::exception& e) {
        Resources::ReportOnce(where, "Resources: \"" + std::string(where) + "\" does not read: " + e.what());
    }
    return {nullptr, Outcome::Failed};
}

}  // namespace eng
