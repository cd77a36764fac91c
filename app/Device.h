#pragma once
#include <cstdint>

#include "app/Options.h"

namespace bm::app {

// Boots build index 0, runs frames for the asked game time, then pauses and quits the game.
// Returns the process exit code; problems with the folders are reported on stderr.
int RunDevice(const Options& options);

// Frames the stepped clock runs for `seconds` of game time (30 a second); a stretch too long to
// count runs as many frames as can be counted.
int64_t SteppedFrames(double seconds);

// The game's scenes, registered with the scene manager by name and build index.
void RegisterGameScenes();

}  // namespace bm::app
