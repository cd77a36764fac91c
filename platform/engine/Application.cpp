/*
 * Keeps process-wide facts about the running game in one state object behind static accessors.
 * Texts and the save folder are read and written under its mutex and handed out as copies, while
 * the flags and the platform are atomics read without it. With no save folder set, a per-user one
 * is worked out from the environment at each call.
 */
#include "platform/engine/Application.h"

#include <atomic>
#include <cerrno>   // program_invocation_short_name
#include <cstdlib>
#include <mutex>

#include "platform/core/ProcessState.h"

namespace eng {
namespace {

struct AppState {
    std::mutex mutex;
    std::filesystem::path persistentDataPath;   // empty: the default folder
    std::atomic<uint64_t> pathVersion{0};
    uint64_t lastPathVersion = 0;
    std::string version = "0.1.0";
    std::string identifier = "com.example.app";
    std::string productName = "App";
    std::atomic<bool> quitting{false};
    std::atomic<bool> playing{false};
    std::atomic<RuntimePlatform> platform{RuntimePlatform::Android};
#ifdef NDEBUG
    std::atomic<bool> development{false};
#else
    std::atomic<bool> development{true};
#endif
};

// Built on first use, so code that runs during static initialisation can already call the
// accessors.
AppState& State() {
    static AppState state;
    return state;
}

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset = ProcessState::AddReset("eng::Application", [] {
    AppState& s = State();
    // A default-built AppState supplies the starting values from its member initialisers. They are
    // copied one by one because a mutex and atomics cannot be assigned as a whole.
    const AppState fresh;
    std::lock_guard lock(s.mutex);
    s.persistentDataPath = fresh.persistentDataPath;
    s.version = fresh.version;
    s.identifier = fresh.identifier;
    s.productName = fresh.productName;
    s.quitting = fresh.quitting.load();
    s.playing = fresh.playing.load();
    s.development = fresh.development.load();
});

}  // namespace

std::filesystem::path Application::PersistentDataPath() {
    {
        std::lock_guard lock(State().mutex);
        if (!State().persistentDataPath.empty()) return State().persistentDataPath;
    }
    return UserDataFolder(program_invocation_short_name);
}

std::filesystem::path Application::UserDataFolder(const std::string& name) {
    // A relative XDG_DATA_HOME is invalid and ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset. For the name "game", XDG_DATA_HOME=/data gives
    // /data/game; a relative value falls through to HOME, where /home/u gives
    // /home/u/.local/share/game.
    if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / name;
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / name;
    return std::filesystem::current_path() / (name + "-save");
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    std::lock_guard lock(State().mutex);
    // Numbers are not reused after clearing: a first folder gives 1, an empty path 0 and the next
    // folder 2, so a caller who remembers 1 sees the change. Setting the same folder again also
    // raises the number.
    State().pathVersion = path.empty() ? 0 : ++State().lastPathVersion;
    State().persistentDataPath = std::move(path);
}

uint64_t Application::PersistentDataPathVersion() { return State().pathVersion.load(); }

std::string Application::Version() {
    std::lock_guard lock(State().mutex);
    return State().version;
}

void Application::SetVersion(std::string version) {
    std::lock_guard lock(State().mutex);
    State().version = std::move(version);
}

std::string Application::Identifier() {
    std::lock_guard lock(State().mutex);
    return State().identifier;
}

void Application::SetIdentifier(std::string identifier) {
    std::lock_guard lock(State().mutex);
    State().identifier = std::move(identifier);
}

std::string Application::ProductName() {
    std::lock_guard lock(State().mutex);
    return State().productName;
}

void Application::SetProductName(std::string name) {
    std::lock_guard lock(State().mutex);
    State().productName = std::move(name);
}

RuntimePlatform Application::Platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

// Quit only raises a flag, which stays up until ClearQuit or the reset lowers it.
void Application::Quit() { State().quitting = true; }
bool Application::IsQuitting() { return State().quitting; }
void Application::ClearQuit() { State().quitting = false; }

bool Application::IsPlaying() { return State().playing; }
void Application::SetPlaying(bool playing) { State().playing = playing; }
bool Application::IsDevelopmentBuild() { return State().development; }
void Application::SetDevelopmentBuild(bool development) { State().development = development; }

}  // namespace eng
