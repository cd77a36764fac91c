#pragma once

namespace bm {

// Adds the game's cheat class to the cheat registry and lets the cheat menu's template name the
// game's panels. Once at start-up; safe to call again.
void RegisterGameCheats();

}  // namespace bm
