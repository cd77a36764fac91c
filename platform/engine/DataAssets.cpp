/*
 * Loads records through one shared cache, so that repeated loads give the same instance.
 * LoadRecord normalises the path and looks in the cache; on a miss it reads the JSON, has the
 * caller's `make` build the record and stores it. Failures are not stored, so a later call tries
 * again.
 */
#include "platform/engine/DataAssets.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::DataAssets", [] { eng::DataAssets::UnloadAll(); });

}  // namespace

namespace eng {
namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<DataAsset>> records;   // by data root and normalised path
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::string NormalisedPath(std::string_view path) {
    std::filesystem::path p = std::filesystem::path(std::string(path)).lexically_normal();
    // A trailing slash leaves no file name: "Tops/./Striped/" normalises to "Tops/Striped/", and
    // taking the parent path drops the slash, so both spellings share one entry.
    if (p.has_relative_path() && !p.has_filename()) p = p.parent_path();
    return p.generic_string();
}

// With the data root in the key, the same path under another root is a separate entry.
std::string Key(const std::string& normalised) { return Resources::DataRoot().string() + "\n" + normalised; }

}  // namespace

std::shared_ptr<DataAsset> DataAssets::LoadRecord(std::string_view path, Maker make, bool quietOtherKind) {
    const std::string normalised = NormalisedPath(path);
    const std::string key = Key(normalised);
    Cache& c = TheCache();
    {
        // The lock is not held while reading and making, since a maker that loads another record
        // would come back here and lock the same mutex.
        std::lock_guard lock(c.mutex);
        if (auto it = c.records.find(key); it != c.records.end()) return it->second;
    }
    const std::shared_ptr<const Json> json = Resources::LoadJson(normalised);
    if (!json) return nullptr;
    DataAssetTypes::Made made = make(*json, normalised);
    if (made.outcome == DataAssetTypes::Outcome::OtherKind) {
        if (!quietOtherKind) LogOtherKind(path);
        return nullptr;
    }
    if (!made.record) return nullptr;
    made.record->path = normalised;
    made.record->name = std::filesystem::path(normalised).filename().string();
    std::lock_guard lock(c.mutex);
    // If two threads made the same record, the first one stored wins and both get it. Path and
    // name are set before this, as other threads can see the record from here on.
    return c.records.try_emplace(key, std::move(made.record)).first->second;
}

void DataAssets::LogOtherKind(std::string_view path) {
    Resources::ReportOnce(path, "Resources: \"" + std::string(path) + "\" is a record of another kind");
}

void DataAssets::UnloadAll() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.records.clear();
}

}  // namespace eng
