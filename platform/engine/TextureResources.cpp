/*
 * Turns resource paths into pictures and shares each loaded one through a single process-wide
 * cache. Loading and dropping resolve a path with the same helper, so they agree on the map's key.
 * One mutex guards the map and the load counter together.
 */
#include "platform/engine/TextureResources.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SafePath.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::TextureResources", [] { eng::TextureResources::UnloadAll(); });

}  // namespace

namespace eng {
namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Texture>> textures;   // by resolved file
    int loads = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Empty when the path is refused. The extension is added here, so a caller passing "a.png" would
// ask for a.png.png.
std::optional<std::filesystem::path> FileOf(std::string_view path) {
    return SafePath::Resolve(Resources::DataRoot(), std::string(path) + ".png");
}

}  // namespace

std::shared_ptr<const Texture> TextureResources::Load(std::string_view path) {
    const std::optional<std::filesystem::path> file = FileOf(path);
    if (!file) {
        Log::Error("Resources: refused \"" + std::string(path) + "\", a path outside the data folder");
        return nullptr;
    }
    Cache& c = TheCache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.textures.find(file->string()); it != c.textures.end()) return it->second;
    }
    // Reading and decoding run without the lock, so a slow file does not hold up other threads;
    // two threads may therefore read the same file.
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    auto texture = std::make_shared<Texture>();
    // Failures are not cached: the next call for this path tries the disk again.
    if (!in || !texture->LoadImage(bytes.str())) {
        Log::Error("Resources: no picture at \"" + std::string(path) + "\"");
        return nullptr;
    }
    std::lock_guard lock(c.mutex);
    ++c.loads;
    // If another thread stored this file meanwhile, try_emplace keeps that texture and both
    // callers share it, though the counter went up for both reads.
    return c.textures.try_emplace(file->string(), std::move(texture)).first->second;
}

void TextureResources::Unload(std::string_view path) {
    const std::optional<std::filesystem::path> file = FileOf(path);
    if (!file) return;
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.textures.erase(file->string());
}

void TextureResources::UnloadAll() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.textures.clear();
    c.loads = 0;
}

int TextureResources::LoadCount() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return c.loads;
}

}  // namespace eng
