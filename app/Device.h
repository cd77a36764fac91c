#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/Options.h"
#include "platform/core/DateTime.h"

namespace bm::app {

// Boots build index 0, runs frames for the asked game time, then pauses and quits the game.
// Returns the process exit code; problems with the folders are reported on stderr.
int RunDevice(const Options& options);

// The file beside the save in which the stepped clock keeps the game time its runs reached.
inline constexpr const char* kDeviceClockFileName = "device_clock";
// The game time the save folder's last stepped run reached; none without a readable record of one.
std::optional<eng::DateTime> LastGameTime(const std::filesystem::path& saveDir);
// Where a stepped run on the folder starts its clock: at `wanted` (the real clock, or a recording's
// start), unless the folder's last run reached later, so that game time never runs back.
eng::DateTime SteppedClockStart(const std::filesystem::path& saveDir, eng::DateTime wanted);

// Frames the stepped clock runs for `seconds` of game time (30 a second); a stretch too long to
// count runs as many frames as can be counted.
int64_t SteppedFrames(double seconds);

// The game's scenes, registered with the scene manager by name and build index.
void RegisterGameScenes();

}  // namespace bm::app
