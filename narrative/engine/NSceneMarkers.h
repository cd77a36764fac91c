#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace bm {

// Marks a character standing in a narrative scene; it carries data only.
class NCharacter : public eng::Component {
public:
    int32_t characterId = 0;
    std::string characterName;
    std::string characterPortrait;   // sprite name
};

// Marks a spawn point of a narrative scene's background; the designers' tools label it by its name.
class NBackgroundSpawnPoint : public eng::Component {};

// Lets object templates name both ("NCharacter" with its three values, "NBackgroundSpawnPoint").
bool RegisterNarrativeSceneMarkers();
inline const bool narrativeSceneMarkersRegistered = RegisterNarrativeSceneMarkers();

}  // namespace bm
