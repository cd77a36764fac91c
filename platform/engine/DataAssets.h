#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DataAsset.h"
#include "platform/engine/Resources.h"

namespace eng {

// Designer records that may be of derived types (see DataAsset), loaded by resource path and cached:
// one path gives one instance, whatever type it is asked as, until UnloadAll or a new data root.
class DataAssets {
public:
    // The record at `path` as a T (a derived record when its "$type" says so). nullptr, with an error
    // log line, when it is missing, does not read, names an unknown type or is not a T.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        std::shared_ptr<DataAsset> record = LoadRecord(path, [](const Json& json, std::string_view where) {
            return DataAssetTypes::Make<T>(json, where);
        });
        auto typed = std::dynamic_pointer_cast<T>(record);
        if (record && !typed) LogOtherKind(path);
        return typed;
    }

    // Every record of kind T under `folder` and its sub-folders, in bytewise order of their paths.
    // Records of other kinds are passed over (a folder may hold several kinds); a record of an unknown
    // type, or one that does not read, is logged and passed over.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& path : Resources::RecordPaths(folder)) {
            std::shared_ptr<DataAsset> record = LoadRecord(path, [](const Json& json, std::string_view where) {
                return DataAssetTypes::Make<T>(json, where);
            }, true);
            if (auto typed = std::dynamic_pointer_cast<T>(record)) out.push_back(std::move(typed));
        }
        return out;
    }

    static void UnloadAll();

private:
    using Maker = DataAssetTypes::Made (*)(const Json&, std::string_view);
    // The cached record at `path`, else the one `make` gives (cached when made). `quietOtherKind` leaves
    // a record of another kind unlogged.
    static std::shared_ptr<DataAsset> LoadRecord(std::string_view path, Maker make, bool quietOtherKind = false);
    static void LogOtherKind(std::string_view path);
};

}  // namespace eng
