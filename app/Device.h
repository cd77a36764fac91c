#pragma once
#include "app/Options.h"

namespace bm::app {

// Boots build index 0, runs frames for the asked game time, then pauses and quits the game.
// Returns the process exit code; problems with the folders are reported on stderr.
int RunDevice(const Options& options);

// The game's scenes, registered with the scene manager by name and build index.
void RegisterGameScenes();

}  // namespace bm::app
