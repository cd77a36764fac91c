#pragma once

namespace bm::app {

// The game's scene names past the first one.
inline constexpr const char* kLoadingScene = "GameLoading";   // build index 1
inline constexpr const char* kMainScene = "GameMain";         // the global managers

// Registers the loading scene, the main scene and the game scenes over it.
void RegisterMainRoad();

// Builds the main scene's global objects: registry, navigation, curtain, sound cues, item
// catalogues, save-data keepers, the least level, tasks, conversations and partner managers.
void BuildMainScene();

}  // namespace bm::app
