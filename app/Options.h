#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bm::app {

// What the device was asked to do on its command line.
struct Options {
    std::filesystem::path saveDir;
    std::filesystem::path dataDir;
    double seconds = 60.0;
    std::string locale = "en-US";   // the phone's system language and region
    bool realtime = false;
    bool help = false;
    std::string backend;   // the cloud backend's address; empty: none, as on a device without network
    std::string googleAccount;   // the phone's Google account for the games service; empty: none
    bool qaDevice = false;   // this install is the testers' QA device, as the cheat menu's toggle makes it
    std::filesystem::path qaMailbox;   // the tester's mail, where the cheats server's keys arrive
    std::filesystem::path recordMacro;   // the built-in player's input is written there as an input macro
    std::filesystem::path replayMacro;   // the input macro played in place of the built-in player
    // How long analytics still on its way may take to reach the backend when the game stops; the stop
    // ends as soon as all of it has arrived.
    std::chrono::milliseconds analyticsFlush{2000};
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;   // set when options is empty
};

// argv[0] is the executable; defaults are resolved with the given environment and executable folder.
ParseResult ParseOptions(const std::vector<std::string>& args, const std::filesystem::path& exeDir);

// The game's folder under the user data folder, where its save lives unless --save-dir says otherwise.
inline constexpr const char* kSaveFolderName = "brackenmoor";

std::filesystem::path DefaultSaveDir();
std::filesystem::path DefaultDataDir(const std::filesystem::path& exeDir);
std::string UsageText();

}  // namespace bm::app
