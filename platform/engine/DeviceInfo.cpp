#include "platform/engine/DeviceInfo.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Application.h"
#include "platform/engine/SafePath.h"

namespace eng {
namespace {

struct DeviceState {
    std::mutex mutex;
    std::string chosen;                  // set by SetUniqueIdentifier; wins when not empty
    std::filesystem::path cachedFolder;  // the save folder the cached identifier belongs to
    std::string cached;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Tests start from the state a new process has: no identifier chosen or read yet.
[[maybe_unused]] const bool processStateReset = ProcessState::AddReset("eng::DeviceInfo", [] {
    DeviceState& s = State();
    std::lock_guard lock(s.mutex);
    s.chosen.clear();
    s.cachedFolder.clear();
    s.cached.clear();
});

std::optional<std::string> ReadStored(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Only an identifier we wrote counts; anything else is replaced.
    const std::optional<Guid> id = Guid::Parse(text.str());
    if (!id || id->IsEmpty()) return std::nullopt;
    return id->ToString();
}

std::string LoadOrMake(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / DeviceInfo::IdentifierFileName;
    if (std::optional<std::string> stored = ReadStored(file)) return *stored;
    const std::string made = Guid::NewGuid().ToString();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Unwritable folder: the identifier still holds for this run.
    if (ec || !SafePath::WriteFileAtomic(file, made))
        Log::Warning("Device identifier could not be stored in " + folder.string());
    return made;
}

}  // namespace

std::string DeviceInfo::UniqueIdentifier() {
    DeviceState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.chosen.empty()) return s.chosen;
    const std::filesystem::path folder = Application::PersistentDataPath();
    if (s.cached.empty() || s.cachedFolder != folder) {
        s.cached = LoadOrMake(folder);
        s.cachedFolder = folder;
    }
    return s.cached;
}

void DeviceInfo::SetUniqueIdentifier(std::string identifier) {
    std::lock_guard lock(State().mutex);
    State().chosen = std::move(identifier);
}

}  // namespace eng
