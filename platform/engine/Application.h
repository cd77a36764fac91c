#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

// The kind of device the game runs on.
enum class RuntimePlatform { Android, IPhonePlayer };

// Process-wide facts about the running game. Thread-safe.
class Application {
public:
    // The save folder. Until set (or after setting an empty path) it is the user data folder of
    // the program's own name; the game sets its own.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    // A number that changes whenever a save folder is set, so a caller can tell the folder is the
    // one it saw without copying it; 0 while none is set (the default folder follows the environment).
    static uint64_t PersistentDataPathVersion();
    // The per-user data folder called `name`: $XDG_DATA_HOME/name (an absolute one only), else
    // $HOME/.local/share/name, else name-save in the working folder.
    static std::filesystem::path UserDataFolder(const std::string& name);

    static std::string Version();   // "0.1.0" until set
    static void SetVersion(std::string version);
    // The package name the app is published under, and the name the player sees.
    static std::string Identifier();   // "com.example.app" until set
    static void SetIdentifier(std::string identifier);
    static std::string ProductName();   // "App" until set
    static void SetProductName(std::string name);

    // The game is an Android game; a test may run it as another platform's build.
    static RuntimePlatform Platform();   // Android until set
    static void SetPlatform(RuntimePlatform platform);

    // A request to end the game; the engine reads the flag between frames.
    static void Quit();
    static bool IsQuitting();
    static void ClearQuit();   // the engine, when a new run starts

    // The frame rate the game asks for; -1 lets the platform choose. The headless host steps at its
    // own pace and only keeps the request.
    static inline int targetFrameRate = -1;

    static bool IsPlaying();   // true while an Engine runs
    static void SetPlaying(bool playing);

    // A development build carries the developers' shortcuts; a release build (NDEBUG) does not.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);
};

}  // namespace eng
