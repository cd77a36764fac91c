/*
 * Turns resource paths into files under the data root and keeps the parsed results in one
 * process-wide cache. A load resolves the path, looks in the cache, reads and parses on a miss,
 * then stores the result through Remember. The mutex guards the root and the asset map and is held
 * only inside the small helpers, not during file reads or parsing. Error lines about a resource go
 * through ReportOnce, which takes the lock itself through DataRoot, so it must not be called with
 * the mutex held.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/SafePath.h"

namespace eng {
namespace {

// The cache slot of LoadJson's documents, apart from any Load<Json>.
struct JsonDocument {};

// The key pairs the file with the type it was read as, so one file can be cached as several types.
// The stored pointers are untyped; the type in the key is what makes the cast back to the asset's
// type valid.
struct Cache {
    std::mutex mutex;
    std::filesystem::path root = "data";
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> assets;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Tests start from the state a new process has: nothing cached, the default data folder.
[[maybe_unused]] const bool processStateReset = ProcessState::AddReset("eng::Resources", [] {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.assets.clear();
    c.root = "data";
});

std::string Quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }

// The error_code overload makes a failed query read as "not a file" instead of throwing.
bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// The whole file in one read of its size (and on to its end, should it have grown meanwhile).
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    // Opening a directory for reading can succeed on Linux and fail only at the first read, so
    // anything but a regular file is turned away first.
    if (!IsRegularFile(file)) return std::nullopt;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    std::string text;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The size is only a first guess: if it can't be had, text stays empty and the chunk loop
    // below reads the whole file.
    if (!ec) text.resize(static_cast<size_t>(size));
    size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), in);
    // Cuts off the unread tail if the file shrank after its size was taken.
    text.resize(got);
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, n);
    // The error flag has to be read before fclose, which ends the stream's life. A read that broke
    // off gives nothing, not half a text.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return std::nullopt;
    return text;
}

// One spelling per folder, so every load of one file finds one cache slot.
std::filesystem::path Normalised(const std::filesystem::path& root) {
    // Works on the text alone, without touching the disk. "data/./x/../" becomes "data/", then
    // "data" once the trailing slash goes; "/" has no relative part and stays; an empty path
    // becomes ".".
    std::filesystem::path out = root.lexically_normal();
    if (out.has_relative_path() && !out.has_filename()) out = out.parent_path();
    return out.empty() ? std::filesystem::path(".") : out;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, so it is copied into a string and then released
    // with free, which accepts null. If demangling fails, the raw name is used.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return out;
}

}  // namespace

void Resources::SetDataRoot(std::filesystem::path root) {
    Cache& c = TheCache();
    root = Normalised(root);
    std::lock_guard lock(c.mutex);
    // Roots are compared in normalised form, so setting "data/" over "data" keeps the cache.
    if (root != c.root) c.assets.clear();
    c.root = std::move(root);
}

std::filesystem::path Resources::DataRoot() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return c.root;
}

void Resources::UnloadAsset(const std::shared_ptr<const void>& asset) {
    if (!asset) return;
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // Compares addresses, so an asset is dropped from each slot that holds it, without knowing its
    // path or type.
    std::erase_if(c.assets, [&](const auto& entry) { return entry.second.get() == asset.get(); });
}

void Resources::UnloadAll() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.assets.clear();
}

int Resources::UnloadUnusedAssets() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // A count of 1 means the cache's own pointer is the last. New holders get theirs from the
    // cache under this same mutex, so the count can't rise from there between test and erase.
    return static_cast<int>(std::erase_if(c.assets, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

std::optional<std::filesystem::path> Resources::ResolveFile(std::string_view path, std::string_view extension) {
    // The extension is joined on before resolving, so the check sees the very path that will be
    // opened.
    std::optional<std::filesystem::path> file = SafePath::Resolve(DataRoot(), std::string(path) + std::string(extension));
    if (!file) ReportOnce(path, "Resources: refused " + Quoted(path) + ", a path outside the data folder");
    return file;
}

std::shared_ptr<void> Resources::Cached(const std::filesystem::path& file, std::type_index type) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    const auto it = c.assets.find({file.string(), type});
    // The returned pointer is a copy made under the lock; an unload right afterwards can't destroy
    // the asset under the caller.
    return it == c.assets.end() ? nullptr : it->second;
}

std::shared_ptr<void> Resources::Remember(const std::filesystem::path& file, std::type_index type,
                                          std::shared_ptr<void> asset) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // Two threads may miss and parse the same file at once. try_emplace keeps the first result,
    // and the later thread gets that one back, so both share one instance.
    const auto [it, inserted] = c.assets.try_emplace({file.string(), type}, std::move(asset));
    return it->second;
}

std::optional<Json> Resources::ReadJson(const std::filesystem::path& file, std::string_view path) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) {
        ReportOnce(path, "Resources: no resource at " + Quoted(path));
        return std::nullopt;
    }
    std::optional<Json> json = ParseJson(*text);
    if (!json) ReportOnce(path, "Resources: " + Quoted(path) + " is not valid JSON");
    return json;
}

void Resources::LogWrongKind(std::string_view path, const std::type_info& type, const char* what) {
    ReportOnce(path, "Resources: " + Quoted(path) + " is not a " + TypeName(type) + " (" + what + ")");
}

std::shared_ptr<const Json> Resources::LoadJson(std::string_view path) {
    const std::optional<std::filesystem::path> file = ResolveFile(path, ".json");
    if (!file) return nullptr;
    if (auto hit = Cached(*file, typeid(JsonDocument))) return std::static_pointer_cast<const Json>(hit);
    std::optional<Json> json = ReadJson(*file, path);
    // Failures are not cached: the next call tries the file again, and a resource that has since
    // appeared will load.
    if (!json) return nullptr;
    auto doc = std::make_shared<Json>(std::move(*json));
    return std::static_pointer_cast<const Json>(Remember(*file, typeid(JsonDocument), std::move(doc)));
}

// Tries "notes.txt" before "notes" for the path "notes". Texts are not cached, so each call reads
// the disk. An empty file gives an empty string, not nullopt.
std::optional<std::string> Resources::LoadText(std::string_view path) {
    for (std::string_view extension : {std::string_view(".txt"), std::string_view()}) {
        const std::optional<std::filesystem::path> file = ResolveFile(path, extension);
        if (!file) return std::nullopt;
        if (auto text = ReadFile(*file)) return text;
    }
    ReportOnce(path, "Resources: no text resource at " + Quoted(path));
    return std::nullopt;
}

bool Resources::HasRecord(std::string_view path) {
    // Resolves directly instead of through ResolveFile, so a refused path answers false and logs
    // nothing.
    const std::optional<std::filesystem::path> file = SafePath::Resolve(DataRoot(), std::string(path) + ".json");
    return file && IsRegularFile(*file);
}

bool Resources::ReportOnce(std::string_view path, std::string_view text) {
    // The root is part of the subject, so a path can be reported again under another root.
    // Normalising makes "a/./b" and "a/b" one subject, and the text plays no part in it: the first
    // message about a path wins.
    const std::string subject = "resource\n" + DataRoot().string() + "\n" + Normalised(std::string(path)).generic_string();
    return Log::ErrorOnce(subject, text);
}

std::vector<std::string> Resources::RecordPaths(std::string_view folder) {
    std::vector<std::string> out;
    for (RecordFile& record : RecordFiles(folder)) out.push_back(std::move(record.path));
    return out;
}

std::vector<Resources::RecordFile> Resources::RecordFiles(std::string_view folder) {
    std::vector<RecordFile> out;
    const std::filesystem::path root = DataRoot();
    const std::optional<std::filesystem::path> dir = SafePath::Resolve(root, folder);
    if (!dir) {
        ReportOnce(folder, "Resources: refused " + Quoted(folder) + ", a path outside the data folder");
        return out;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(*dir, ec)) return out;   // nothing found under a folder that is not there
    for (auto it = std::filesystem::recursive_directory_iterator(*dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".json" || !IsRegularFile(file)) continue;
        std::filesystem::path rel = file.lexically_relative(root);
        // Removes only the last extension: <root>/Cards/Fire.v2.json gives "Cards/Fire.v2", and
        // adding ".json" when loading leads back to the same file.
        rel.replace_extension();
        out.push_back({rel.generic_string(), file});
    }
    if (ec) Log::Error("Resources: could not list " + Quoted(folder) + ": " + ec.message());
    // Directory iteration has no specified order; sorting makes the result the same on every
    // machine.
    std::sort(out.begin(), out.end(), [](const RecordFile& a, const RecordFile& b) { return a.path < b.path; });
    return out;
}

}  // namespace eng
