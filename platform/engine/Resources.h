#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

namespace eng {

// Designer data by resource path under the data root: "SaveManager/CollectionsNew" is
// <root>/SaveManager/CollectionsNew.json. Loaded assets are cached and shared by reference.
// Failures give nothing and one error log line naming the path: a broken resource looked up again
// (every frame, say) is not reported again under the same data root. Thread-safe.
class Resources {
public:
    static void SetDataRoot(std::filesystem::path root);   // a new root drops the cache
    static std::filesystem::path DataRoot();                // "data" until set

    static std::shared_ptr<const Json> LoadJson(std::string_view path);   // cached; nullptr when missing or malformed

    // The record at `path` read with its from_json (found by ADL). The same path and type give the same
    // instance until UnloadAll. nullptr when missing, malformed, or of another kind (the conversion throws).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);

    // Every record of type T under `folder` and its sub-folders, in bytewise order of their paths.
    // Records of another kind are passed over without a word (the folder may mix kinds); malformed ones are logged.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder);

    static std::optional<std::string> LoadText(std::string_view path);   // <root>/<path>.txt, else <root>/<path>

    // Whether a record file (<root>/<path>.json) is there, without reading it.
    static bool HasRecord(std::string_view path);
    // Writes `text` as the one error line about the resource at `path` under this data root: a path
    // reported before (by the loader or by whoever names it) is not reported again. Answers whether it wrote.
    static bool ReportOnce(std::string_view path, std::string_view text);

    // The resource paths of every record under `folder` and its sub-folders, in LoadAll's order.
    static std::vector<std::string> RecordPaths(std::string_view folder);

    // Drops `asset` from the cache, under whatever path and type it was loaded; holders keep theirs
    // and the next Load reads the file again. An asset the cache does not hold is passed over.
    static void UnloadAsset(const std::shared_ptr<const void>& asset);
    static void UnloadAll();
    // Drops every cached asset that nothing but the cache holds; answers how many.
    static int UnloadUnusedAssets();

private:
    struct RecordFile {
        std::string path;             // resource path, as Load takes it
        std::filesystem::path file;
    };

    static std::optional<std::filesystem::path> ResolveFile(std::string_view path, std::string_view extension);
    static std::shared_ptr<void> Cached(const std::filesystem::path& file, std::type_index type);
    // Keeps `asset` unless another thread cached one first; returns the one kept.
    static std::shared_ptr<void> Remember(const std::filesystem::path& file, std::type_index type,
                                          std::shared_ptr<void> asset);
    static std::optional<Json> ReadJson(const std::filesystem::path& file, std::string_view path);
    static void LogWrongKind(std::string_view path, const std::type_info& type, const char* what);
    static std::vector<RecordFile> RecordFiles(std::string_view folder);

    template <class T>
    static std::shared_ptr<T> LoadFile(const std::filesystem::path& file, std::string_view path, bool logWrongKind);
};

template <class T>
std::shared_ptr<T> Resources::LoadFile(const std::filesystem::path& file, std::string_view path, bool logWrongKind) {
    if (auto hit = Cached(file, typeid(T))) return std::static_pointer_cast<T>(hit);
    std::optional<Json> json = ReadJson(file, path);
    if (!json) return nullptr;
    auto asset = std::make_shared<T>();
    try {
        json->get_to(*asset);
    } catch (const std::exception& e) {
        if (logWrongKind) LogWrongKind(path, typeid(T), e.what());
        return nullptr;
    } catch (...) {
        if (logWrongKind) LogWrongKind(path, typeid(T), "unknown error");
        return nullptr;
    }
    return std::static_pointer_cast<T>(Remember(file, typeid(T), std::move(asset)));
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    const std::optional<std::filesystem::path> file = ResolveFile(path, ".json");
    if (!file) return nullptr;
    return LoadFile<T>(*file, path, true);
}

template <class T>
std::vector<std::shared_ptr<T>> Resources::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const RecordFile& record : RecordFiles(folder))
        if (auto asset = LoadFile<T>(record.file, record.path, false)) out.push_back(std::move(asset));
    return out;
}

}  // namespace eng
